// The cursor's picture is the overlay's arrow, scaled by whole numbers like the picture.
#include "window/pointer_cursor.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/overlay.h"

namespace qv {

PointerCursor::~PointerCursor() {
  if (cursor_) SDL_FreeCursor(cursor_);
}

void PointerCursor::fit(const PictureLayout& layout, Density density) {
  // The cursor is drawn in window units, the picture in output pixels.
  const int sx =
      std::max(1, static_cast<int>(std::lround(layout.width / kScreenWidth / density.x)));
  const int sy = std::max(1, static_cast<int>(std::lround(static_cast<double>(layout.height) /
                                                          kScreenHeight / density.y)));
  if (cursor_ && sx == scaleX_ && sy == scaleY_) return;
  std::vector<uint32_t> image = pointerImage(sx, sy);
  SDL_Surface* surface =
      SDL_CreateRGBSurfaceWithFormatFrom(image.data(), kPointerWidth * sx, kPointerHeight * sy, 32,
                                         kPointerWidth * sx * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!surface) return;
  SDL_Cursor* made = SDL_CreateColorCursor(surface, 0, 0);
  SDL_FreeSurface(surface);
  if (!made) return;
  SDL_SetCursor(made);
  if (cursor_) SDL_FreeCursor(cursor_);
  cursor_ = made;
  scaleX_ = sx;
  scaleY_ = sy;
}

}  // namespace qv
