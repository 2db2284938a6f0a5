// The Wayland client library prints "XDG_RUNTIME_DIR is invalid" when it is asked to connect
// without a runtime directory, and ALSA prints a dozen lines when there is no sound card: both
// are asked to do nothing they cannot do, so that a normal run leaves standard error clean.
#include "platform/sdl/desktop.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

#ifdef QV_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include "platform/sdl/window_icon.h"

namespace qv {

namespace {

bool absolutePath(const char* value) {
  return value && value[0] == '/';
}

// As the client library decides: a socket handed over, an absolute display path, or a
// display name under an absolute runtime directory.
bool waylandReachable() {
  return SDL_getenv("WAYLAND_SOCKET") || absolutePath(SDL_getenv("WAYLAND_DISPLAY")) ||
         absolutePath(SDL_getenv("XDG_RUNTIME_DIR"));
}

// Drivers that show nothing; the host refuses them unless asked for by name.
bool showsNothing(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

#ifdef QV_HAVE_ALSA
void dropAlsaLine(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

bool startVideo() {
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", QV_APP_ID, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", QV_APP_ID, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "QUELVARION");
  if (SDL_getenv("SDL_VIDEODRIVER") || waylandReachable()) {
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  // SDL's own order, less Wayland and the drivers that show nothing.
  bool started = false;
  for (int i = 0; i < SDL_GetNumVideoDrivers() && !started; ++i) {
    const std::string_view driver = SDL_GetVideoDriver(i);
    if (driver == "wayland" || showsNothing(driver)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.data());
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!started) SDL_SetError("none was found");
  return started;
}

void quietenSoundLibrary() {
#ifdef QV_HAVE_ALSA
  snd_lib_error_set_handler(dropAlsaLine);
#endif
}

void sayNoSound() {
  std::fprintf(stderr, "quelvarion: no sound (%s); the game runs silently\n", SDL_GetError());
}

void setWindowIcon(SDL_Window* window) {
  // SDL only reads the pixels: it copies them into the window system's own icon.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(kWindowIconPixels), kWindowIconSide, kWindowIconSide, 32,
      kWindowIconSide * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace qv
