// The hardware cursor as the X server shows it (XFixes), made by the window's PointerCursor for
// the picture's layouts: at scale 3, then with --aspect (the height scaled 3.6, shown 4) where
// only the height scale changes, then on a display of two output pixels per window unit.
//   pointer_cursor_check   (on an X display; exits 1 with what differed)
#include <SDL.h>
#include <SDL_syswm.h>
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>

#include <cstdio>

#include "platform/overlay.h"
#include "window/desktop.h"
#include "window/pointer_cursor.h"
#include "window/view_layout.h"

namespace {

// The cursor the server shows now, once it has had the window's requests.
bool shownCursor(Display* display, int& width, int& height) {
  for (int i = 0; i < 20; ++i) {
    SDL_PumpEvents();
    XSync(display, False);
    SDL_Delay(10);
  }
  XFixesCursorImage* image = XFixesGetCursorImage(display);
  if (!image) return false;
  width = image->width;
  height = image->height;
  XFree(image);
  return true;
}

}  // namespace

int main() {
  const qv::IgnoreSystemLeaks ignore;  // the desktop's libraries keep what they load
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    std::fprintf(stderr, "pointer_cursor_check: no display: %s\n", SDL_GetError());
    return 1;
  }
  SDL_Window* window = SDL_CreateWindow("cursor", 0, 0, 400, 300, SDL_WINDOW_SHOWN);
  Display* display = XOpenDisplay(nullptr);
  if (!window || !display) {
    std::fprintf(stderr, "pointer_cursor_check: no window\n");
    return 1;
  }
  SDL_WarpMouseInWindow(window, 200, 150);
  struct Step {
    const char* what;
    qv::PictureLayout layout;
    qv::Density density;
    int width, height;
  };
  const Step steps[] = {
      {"scale 3", qv::layoutPicture(1920, 1200, false), {1, 1}, 3 * qv::kPointerWidth,
       3 * qv::kPointerHeight},
      {"scale 3 at 4:3 (only the height scale changes)", qv::layoutPicture(1920, 1440, true),
       {1, 1}, 3 * qv::kPointerWidth, 4 * qv::kPointerHeight},
      {"the same on two output pixels per unit", qv::layoutPicture(1920, 1440, true), {2, 2},
       2 * qv::kPointerWidth, 2 * qv::kPointerHeight},
  };
  int failed = 0;
  {
    qv::PointerCursor cursor;
    for (const Step& step : steps) {
      cursor.fit(step.layout, step.density);
      int width = 0, height = 0;
      if (!shownCursor(display, width, height)) {
        std::fprintf(stderr, "pointer_cursor_check: the server tells no cursor\n");
        return 1;
      }
      const bool ok = width == step.width && height == step.height;
      std::fprintf(stderr, "pointer_cursor_check: %s: %d x %d%s\n", step.what, width, height,
                   ok ? "" : " (wrong)");
      if (!ok) failed = 1;
    }
  }
  XCloseDisplay(display);
  SDL_DestroyWindow(window);
  SDL_Quit();
  return failed;
}
