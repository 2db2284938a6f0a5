// The game's icon: one tile picture, as the map view draws it, enlarged by a whole number, for
// the desktop's icon theme and for the window.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "tile_packer/contact_sheet.h"

namespace qv {

// The sizes of the desktop's icon theme (hicolor); each is a whole number of tile widths.
constexpr std::array<int, 6> kIconSizes = {16, 32, 48, 64, 128, 256};
// The size given to the window.
constexpr int kWindowIconSize = 64;

// Picture `type` from the packed buffer at `size` x `size` pixels (a multiple of 16).
Picture tileIcon(std::span<const uint16_t> patterns, int type, int size);

// A C++ source defining qv::kWindowIconPixels (0xAARRGGBB, row by row) from the picture, for
// the window host to compile in.
std::string windowIconSource(const Picture& icon, std::string_view madeFrom);

}  // namespace qv
