// The window's icon, made at build time from the tile art by tools/icon_maker: the same picture
// as the desktop's icon of the game.
#pragma once

#include <cstdint>

namespace qv {

extern const int kWindowIconSide;
extern const uint32_t kWindowIconPixels[];  // 0xAARRGGBB, row by row, side x side

}  // namespace qv
