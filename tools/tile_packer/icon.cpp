// Whole-number enlargement only, so that every pixel of the tile stays a crisp square.
#include "tile_packer/icon.h"

#include <cstdio>
#include <stdexcept>

#include "tile_packer/tile_patterns.h"

namespace qv {

Picture tileIcon(std::span<const uint16_t> patterns, int type, int size) {
  // Zero is tested on its own because it would pass the remainder test.
  if (size <= 0 || size % kTileSize != 0)
    throw std::invalid_argument("icon size not a multiple of 16");
  const int scale = size / kTileSize;
  const auto tile = decodeTile(patterns, type);
  Picture icon(size, size, 0);
  // At size 48 the scale is 3, and tile pixel (15, 15) fills columns and rows 45 to 47. The
  // squares cover the whole icon, so none of the zero background remains.
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x)
      icon.fill(x * scale, y * scale, scale, scale, paletteArgb(tile[y * kTileSize + x]));
  return icon;
}

std::string windowIconSource(const Picture& icon, std::string_view madeFrom) {
  // `madeFrom` must be a single line, since it lands in a // comment.
  std::string text =
      "// Made by icon_maker from " + std::string(madeFrom) + "; not edited by hand.\n";
  text += "#include <cstdint>\n\n#include \"window/window_icon.h\"\n\nnamespace qv {\n\n";
  text += "const int kWindowIconSide = " + std::to_string(icon.width) + ";\n";
  text += "const uint32_t kWindowIconPixels[" + std::to_string(icon.pixels.size()) + "] = {\n";
  char word[16];
  for (size_t i = 0; i < icon.pixels.size(); ++i) {
    // Each word takes 11 characters and a terminator, within the 16 available.
    std::snprintf(word, sizeof word, "0x%08X,", static_cast<unsigned>(icon.pixels[i]));
    text += i % 8 == 0 ? "    " : " ";
    text += word;
    // A 64 x 64 icon gives 512 lines of eight.
    if (i % 8 == 7) text += '\n';
  }
  text += "};\n\n}  // namespace qv\n";
  return text;
}

}  // namespace qv
