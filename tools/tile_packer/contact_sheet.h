// Review pictures of the tile art: the contact sheet of all 34 tiles, and a mock city of grown
// zones, roads and rails laid out in the map view, to see how neighbours read together.
#pragma once

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>
#include <vector>

#include "tile_packer/tile_text.h"

namespace qv {

// An RGB picture of any size, pixels 0xFFRRGGBB row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;

  Picture(int width, int height, uint32_t background);
  uint32_t at(int x, int y) const { return pixels[static_cast<size_t>(y) * width + x]; }
  void fill(int x, int y, int w, int h, uint32_t colour);
};

// Colour number 0..15 through the game's palette, as 0xFFRRGGBB.
uint32_t paletteArgb(int colour);

// Geometry of the sheet, so that a reader (or a test) finds a tile's enlarged picture.
constexpr int kSheetScale = 4;
constexpr int kSheetColumns = 2;
constexpr int kSheetEntryWidth = 560;
constexpr int kSheetEntryHeight = 80;
constexpr int kSheetMargin = 8;

// Top-left pixel of the plain enlarged picture of `type`; the same picture under the cell
// highlight follows 72 pixels to the right, then a 3 x 3 repeat of the tile at its real size.
struct SheetSpot {
  int x, y;
};
SheetSpot sheetSpot(int type);

// Every tile from the packed buffer (drawn as the game draws it), with its number and label.
Picture renderContactSheet(const TileSet& tiles, std::span<const uint16_t> patterns);

// A 27 x 23 cell mock city in the map view, drawn with the packed buffer, two cells under the
// highlight, enlarged twice.
Picture renderMockCity(std::span<const uint16_t> patterns);

bool writePicture(const std::filesystem::path& path, const Picture& picture);

}  // namespace qv
