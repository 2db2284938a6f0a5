// The pointer arrow and the input method's composition, painted on a copy of the frame.
#include "platform/sdl/overlay.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/font.h"
#include "platform/sjis.h"

namespace qv {

namespace {

// Both drawing functions write opaque pixels straight into the caller's frame through put, which
// clips at the screen's edges. The arrow comes from a character picture; the composition is taken
// apart one UTF-8 character at a time, and its Shift-JIS form chooses the glyph and the cell's
// width. No state is kept between calls, so whatever is painted last lies on top.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;

// B outline, W fill, . transparent; hot spot top-left.
constexpr std::array<std::string_view, 19> kArrow = {
    "B...........",  //
    "BB..........",  //
    "BWB.........",  //
    "BWWB........",  //
    "BWWWB.......",  //
    "BWWWWB......",  //
    "BWWWWWB.....",  //
    "BWWWWWWB....",  //
    "BWWWWWWWB...",  //
    "BWWWWWWWWB..",  //
    "BWWWWWWWWWB.",  //
    "BWWWWWWBBBBB",  //
    "BWWWBWWB....",  //
    "BWWBBWWB....",  //
    "BWB..BWWB...",  //
    "BB...BWWB...",  //
    "B.....BWWB..",  //
    "......BWWB..",  //
    ".......BB...",  //
};

void put(std::span<uint32_t> frame, int x, int y, uint32_t colour) {
  // Tested before the index is formed: x = 640 on row 0 would otherwise land on the first pixel of
  // row 1.
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  frame[static_cast<size_t>(y) * kScreenWidth + x] = colour;
}

// One UTF-8 character from the front of `text`.
std::string_view takeCharacter(std::string_view& text) {
  const auto lead = static_cast<unsigned char>(text.front());
  // The lead byte gives the length, so 0xE3 takes 3 bytes. A stray continuation byte counts as 1,
  // which keeps the caller's loop moving. The text must not be empty.
  size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  length = std::min(length, text.size());
  std::string_view character = text.substr(0, length);
  text.remove_prefix(length);
  return character;
}

// Paints one cell of 8 x 16 pixels from its glyph rows (leftmost pixel in the top bit).
template <typename Row>
void paintCells(std::span<uint32_t> frame, int left, int top, const Row* rows, int width) {
  constexpr int kBits = sizeof(Row) * 8;
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < width; ++c) {
      const bool ink = rows && ((rows[r] >> (kBits - 1 - c)) & 1);
      // Row 15 is white whatever the glyph, so neighbouring cells join into the underline; null
      // rows leave the rest black.
      put(frame, left + c, top + r, ink || r == 15 ? kWhite : kBlack);
    }
  }
}

}  // namespace

void drawPointer(std::span<uint32_t> frame, Point at) {
  for (size_t row = 0; row < kArrow.size(); ++row) {
    for (size_t column = 0; column < kArrow[row].size(); ++column) {
      const char c = kArrow[row][column];
      if (c == '.') continue;
      put(frame, at.x + static_cast<int>(column), at.y + static_cast<int>(row),
          c == 'B' ? kBlack : kWhite);
    }
  }
}

void drawComposition(std::span<uint32_t> frame, int row, int column, std::string_view utf8) {
  // Rows and columns count from 1: row 25 starts at y = 384.
  const int top = 16 * (row - 1);
  while (!utf8.empty() && column <= kTextColumns) {
    const std::optional<std::string> sjis = tryToSjis(takeCharacter(utf8));
    const int left = 8 * (column - 1);
    if (sjis && sjis->size() == 2) {
      // A full-width character at column 80 would be cut in half, so drawing ends there.
      if (column + 1 > kTextColumns) break;
      // The casts stop a signed char from spreading its sign into the code.
      const uint16_t code = static_cast<uint16_t>(static_cast<unsigned char>((*sjis)[0]) << 8 |
                                                  static_cast<unsigned char>((*sjis)[1]));
      paintCells(frame, left, top, fullWidthGlyph(code), 16);
      column += 2;
    } else {
      const uint8_t* glyph = sjis && sjis->size() == 1
                                 ? halfWidthGlyph(static_cast<unsigned char>((*sjis)[0]))
                                 : nullptr;
      paintCells(frame, left, top, glyph, 8);
      column += 1;
    }
  }
}

}  // namespace qv
