// A window manager for the window tests that maps every window and grants no change of size or
// place, and does not announce itself: a window that covers the display by itself, as it does
// with no window manager, asks and finds that nothing happened. Prints "ready" once it holds
// the display, then a line for each size asked for ("size W H"), and runs until killed.
#include <X11/Xlib.h>

#include <cstdio>

namespace {

bool refused = false;

int noteError(Display*, XErrorEvent*) {
  refused = true;  // only one client may redirect the root window's children
  return 0;
}

}  // namespace

int main() {
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "refusing_window_manager: no display\n");
    return 1;
  }
  XSetErrorHandler(noteError);
  XSelectInput(display, DefaultRootWindow(display), SubstructureRedirectMask);
  XSync(display, False);
  if (refused) {
    std::fprintf(stderr, "refusing_window_manager: another window manager runs\n");
    return 1;
  }
  std::printf("ready\n");
  std::fflush(stdout);
  for (;;) {
    XEvent event;
    XNextEvent(display, &event);
    if (event.type == MapRequest) XMapWindow(display, event.xmaprequest.window);
    // A request to move or resize is left unanswered: refused.
    if (event.type == ConfigureRequest && (event.xconfigurerequest.value_mask & CWWidth)) {
      std::printf("size %d %d\n", event.xconfigurerequest.width, event.xconfigurerequest.height);
      std::fflush(stdout);
    }
  }
}
