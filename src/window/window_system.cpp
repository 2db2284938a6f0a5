// Asks the X server directly where SDL's own view can be wrong (no window manager); other
// window systems keep SDL's answers.
#include "window/window_system.h"

#include <SDL_syswm.h>

#include <filesystem>
#include <string>
#include <system_error>

#ifdef QV_HAVE_X11
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#endif

namespace qv {

namespace {

#ifdef QV_HAVE_X11
struct X11Window {
  Display* display = nullptr;
  Window window = 0;
};

// Nothing comes back when SDL's query fails or SDL runs on another window system, such as Wayland;
// each caller then gives its own "cannot tell" answer.
std::optional<X11Window> x11Of(SDL_Window* window) {
  SDL_SysWMinfo info;
  // SDL reads this version to learn the struct's layout, so it must be set before the query, which
  // otherwise fails.
  SDL_VERSION(&info.version);
  if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return std::nullopt;
  return X11Window{info.info.x11.display, info.info.x11.window};
}
#endif

}  // namespace

bool windowManagerRunning(SDL_Window* window) {
#ifdef QV_HAVE_X11
  const std::optional<X11Window> x = x11Of(window);
  if (!x) return true;
  // A compliant window manager names its check window on the root window.
  const Atom check = XInternAtom(x->display, "_NET_SUPPORTING_WM_CHECK", True);
  // The lookup above only finds an existing atom. None means that no client has ever used the name
  // on this server, so no manager can have set the property.
  if (check == None) return false;
  Atom type = None;
  int format = 0;
  unsigned long count = 0, after = 0;
  unsigned char* data = nullptr;
  // The length of 1 counts 32-bit units, enough for one window id. A missing property still
  // returns Success, but with type None and count 0, hence the three tests below.
  const int status = XGetWindowProperty(x->display, DefaultRootWindow(x->display), check, 0, 1,
                                        False, XA_WINDOW, &type, &format, &count, &after, &data);
  const bool found = status == Success && type == XA_WINDOW && count == 1;
  if (data) XFree(data);
  return found;
#else
  (void)window;
  return true;
#endif
}

std::optional<PixelSize> actualWindowSize(SDL_Window* window) {
#ifdef QV_HAVE_X11
  const std::optional<X11Window> x = x11Of(window);
  if (!x) return std::nullopt;
  // Waits until the server has handled the requests sent so far on this connection, so a resize
  // just asked for counts in the answer. False keeps the queued events for SDL.
  XSync(x->display, False);
  Window root = 0;
  int left = 0, top = 0;
  unsigned width = 0, height = 0, border = 0, depth = 0;
  if (!XGetGeometry(x->display, x->window, &root, &left, &top, &width, &height, &border, &depth)) {
    return std::nullopt;
  }
  return PixelSize{static_cast<int>(width), static_cast<int>(height)};
#else
  (void)window;
  return std::nullopt;
#endif
}

bool graphicsDevicePresent() {
#ifdef __linux__
  std::error_code error;
  if (std::filesystem::exists("/dev/nvidia0", error)) return true;
  // With the error code given, a missing /dev/dri yields an empty range instead of an exception,
  // and the answer falls through to false.
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
    const std::string name = entry.path().filename().string();
    if (name.starts_with("renderD") || name.starts_with("card")) return true;
  }
  return false;
#else
  return true;
#endif
}

}  // namespace qv
