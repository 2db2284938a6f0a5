// The picture's place in the window and the mapping of pointer positions onto the screen.
#include "window/view_layout.h"

#include <algorithm>
#include <cmath>

namespace qv {

namespace {

// The 4:3 picture is 480 rows high per width scale.
constexpr int kAspectHeight = kScreenHeight * 6 / 5;
// Room left for the window's title bar and frame when choosing the opening size.
constexpr int kDecorationAllowance = 32;
constexpr int kLargestOpeningScale = 3;

}  // namespace

PictureLayout layoutPicture(int outputWidth, int outputHeight, bool aspect) {
  const int unitHeight = aspect ? kAspectHeight : kScreenHeight;
  PictureLayout layout;
  layout.scale = std::max(1, std::min(outputWidth / kScreenWidth, outputHeight / unitHeight));
  layout.width = kScreenWidth * layout.scale;
  layout.height = unitHeight * layout.scale;
  // Sharp bilinear: nearest-neighbour up to the largest whole height scale below the target,
  // then linear for the rest, so that edges blur by at most one output pixel.
  layout.prescale = aspect ? std::max(1, layout.height / kScreenHeight) : layout.scale;
  // Odd leftovers put the extra pixel of bar on the right and at the bottom.
  layout.x = (outputWidth - layout.width) / 2;
  layout.y = (outputHeight - layout.height) / 2;
  return layout;
}

Point windowToScreen(const PictureLayout& layout, Density density, double windowX, double windowY) {
  const double px = windowX * density.x - layout.x;
  const double py = windowY * density.y - layout.y;
  const int x = static_cast<int>(std::floor(px * kScreenWidth / layout.width));
  const int y = static_cast<int>(std::floor(py * kScreenHeight / layout.height));
  return {std::clamp(x, 0, kScreenWidth - 1), std::clamp(y, 0, kScreenHeight - 1)};
}

WindowRect screenToWindow(const PictureLayout& layout, Density density, int x, int y, int w,
                          int h) {
  const double sx = static_cast<double>(layout.width) / kScreenWidth;
  const double sy = static_cast<double>(layout.height) / kScreenHeight;
  const double left = (layout.x + x * sx) / density.x;
  const double top = (layout.y + y * sy) / density.y;
  const double right = (layout.x + (x + w) * sx) / density.x;
  const double bottom = (layout.y + (y + h) * sy) / density.y;
  WindowRect rect;
  rect.x = static_cast<int>(std::lround(left));
  rect.y = static_cast<int>(std::lround(top));
  rect.w = static_cast<int>(std::lround(right)) - rect.x;
  rect.h = static_cast<int>(std::lround(bottom)) - rect.y;
  return rect;
}

int openingScale(int usableWidth, int usableHeight, bool aspect) {
  const int unitHeight = aspect ? kAspectHeight : kScreenHeight;
  const int fits =
      std::min(usableWidth / kScreenWidth, (usableHeight - kDecorationAllowance) / unitHeight);
  return std::clamp(fits, 1, kLargestOpeningScale);
}

}  // namespace qv
