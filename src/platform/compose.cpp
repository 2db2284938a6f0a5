// The shown picture: the displayed page through the palette, the text layer's glyphs on top.
#include <algorithm>
#include <array>
#include <cstring>

#include "platform/font.h"
#include "platform/screen.h"

namespace qv {

namespace {

// Packs as 0xAARRGGBB with alpha fixed at opaque: r 0x12, g 0x34, b 0x56 gives 0xFF123456.
constexpr uint32_t argb(const Rgb& c) {
  return 0xFF000000u | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}

template <size_t N>
std::array<uint32_t, N> toArgb(const std::array<Rgb, N>& colours) {
  std::array<uint32_t, N> out{};
  for (size_t i = 0; i < N; ++i) out[i] = argb(colours[i]);
  return out;
}

}  // namespace

// Works in two passes whose order matters: the page overwrites every pixel, then glyphs set only
// their ink bits, so the page shows through around them. A buffer shorter than one page is left
// untouched.
void composeFrame(const Screen& screen, std::span<uint32_t> pixels) {
  if (pixels.size() < static_cast<size_t>(kPagePixels)) return;
  const auto paletteArgb = toArgb(DefaultPalette);
  const auto textArgb = toArgb(TextColours);

  // Eight pixels at a time: the screen is mostly runs of one colour, which become one fill.
  const uint8_t* page = screen.page(screen.displayPage()).data();
  uint32_t* out = pixels.data();
  // Each step reads and writes eight pixels, so a remainder would run past the last one.
  static_assert(kPagePixels % 8 == 0);
  for (int i = 0; i < kPagePixels; i += 8) {
    uint64_t eight;
    std::memcpy(&eight, page + i, sizeof eight);
    // The multiplication copies the low byte into all eight: 0x05 becomes 0x0505050505050505.
    // Equality therefore means one colour, whatever the byte order.
    if (eight == (eight & 0xFF) * 0x0101010101010101ull) {
      std::fill(out + i, out + i + 8, paletteArgb[eight & 15]);
    } else {
      for (int k = 0; k < 8; ++k) out[i + k] = paletteArgb[page[i + k] & 15];
    }
  }

  for (int row = 1; row <= kTextRows; ++row) {
    // Rows and columns count from 1 in 8 x 16 cells: row 2, column 3 starts at x 16, y 16.
    uint32_t* top = pixels.data() + (row - 1) * 16 * kScreenWidth;
    for (int column = 1; column <= kTextColumns; ++column) {
      const TextCell& cell = screen.cell(row, column);
      if (cell.kind == TextCell::FullRight) continue;  // drawn with its left half
      if (cell.kind == TextCell::Half && cell.code == ' ') continue;
      const uint32_t ink = textArgb[cell.colour & 7];
      uint32_t* origin = top + (column - 1) * 8;
      if (cell.kind == TextCell::Half) {
        const uint8_t* glyph = halfWidthGlyph(static_cast<uint8_t>(cell.code));
        // Without a glyph the cell stays as the page pass left it.
        if (!glyph) continue;
        for (int y = 0; y < 16; ++y) {
          const uint8_t bits = glyph[y];
          if (!bits) continue;
          uint32_t* line = origin + y * kScreenWidth;
          for (int x = 0; x < 8; ++x)
            if (bits & (0x80 >> x)) line[x] = ink;
        }
      } else {
        const uint16_t* glyph = fullWidthGlyph(cell.code);
        if (!glyph) continue;
        for (int y = 0; y < 16; ++y) {
          const uint16_t bits = glyph[y];
          if (!bits) continue;
          uint32_t* line = origin + y * kScreenWidth;
          // Sixteen pixels also cover the next cell, whose own turn is skipped as FullRight.
          for (int x = 0; x < 16; ++x)
            if (bits & (0x8000 >> x)) line[x] = ink;
        }
      }
    }
  }
}

}  // namespace qv
