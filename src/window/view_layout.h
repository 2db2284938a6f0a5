// Where the 640 x 400 picture stands in the window and how window positions map back to screen
// pixels: whole-number scales, black bars, the 4:3 option and the display's pixel density.
#pragma once

#include "platform/screen.h"

namespace qv {

struct PictureLayout {
  int x = 0, y = 0;          // top-left corner in output pixels (negative when cut off)
  int width = kScreenWidth;  // size in output pixels
  int height = kScreenHeight;
  int scale = 1;     // whole-number scale of the width
  int prescale = 1;  // 4:3 only: the whole-number height scale before the linear step
};

// The largest whole-number scale (at least 1) that fits the output, centred. With `aspect` the
// height is 1.2 times the width's scale (a 4:3 picture).
PictureLayout layoutPicture(int outputWidth, int outputHeight, bool aspect);

// Output pixels per window unit (2 on a high-density display that counts in points).
struct Density {
  double x = 1;
  double y = 1;
};

// A window position (as mouse events give it) as a screen pixel, clamped to 0..639, 0..399.
Point windowToScreen(const PictureLayout& layout, Density density, double windowX, double windowY);

struct WindowRect {
  int x = 0, y = 0, w = 0, h = 0;
};
// A rectangle of screen pixels in window units (for the input method's candidate window).
WindowRect screenToWindow(const PictureLayout& layout, Density density, int x, int y, int w, int h);

// The scale a new window opens at: the largest of 1..3 whose picture fits the usable desktop.
int openingScale(int usableWidth, int usableHeight, bool aspect);

}  // namespace qv
