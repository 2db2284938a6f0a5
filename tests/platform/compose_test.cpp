// The composed frame: the shown page through the palette with the glyphs of the text layer on
// top, the baked font behind it, and the PNG written of it.
#include <gtest/gtest.h>

#include <png.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/font.h"
#include "platform/screen.h"
#include "platform/sjis.h"

namespace qv {
namespace {

// Draws on a Screen, composes it into 0xAARRGGBB pixels and works out for itself what each pixel
// should be: the text colour where the glyph has a bit set, otherwise the palette colour of the
// page. The expected bits come from the font functions, so the font tests check separately that
// the glyphs have ink and differ from each other; an empty font would otherwise agree with itself.
// The last tests take a composed frame through writePng and back.
uint32_t argb(const Rgb& c) {
  return 0xFF000000u | c.r << 16 | c.g << 8 | c.b;
}

std::vector<uint32_t> compose(const Screen& s) {
  // The buffer starts with alpha 0 while every expected colour has alpha 0xFF, so a pixel that
  // composeFrame leaves out cannot pass as black.
  std::vector<uint32_t> pixels(kPagePixels, 0);
  composeFrame(s, pixels);
  return pixels;
}

// Bits of glyph row y, leftmost pixel first, for a cell of `width` pixels.
bool glyphBit(const Screen& s, int row, int column, int x, int y) {
  const TextCell& c = s.cell(row, column);
  // Half-width rows are bytes with the leftmost pixel in the top bit, so x = 3 tests 0x10;
  // full-width rows are 16-bit words read the same way from 0x8000. A character without a glyph
  // counts as having no ink.
  if (c.kind == TextCell::Half) {
    const uint8_t* g = halfWidthGlyph(static_cast<uint8_t>(c.code));
    return g && (g[y] & (0x80 >> x));
  }
  const uint16_t* g = fullWidthGlyph(c.code);
  return g && (g[y] & (0x8000 >> x));
}

// Fits half-width glyphs only, with one byte to a row. Full-width ones have 16-bit rows and are
// counted where they are used.
int inkedPixels(const uint8_t* glyph) {
  int n = 0;
  for (int y = 0; y < 16; ++y) n += __builtin_popcount(glyph[y]);
  return n;
}

TEST(FontTest, ShiftJisMapsToJisRowAndCell) {
  struct Case {
    uint16_t sjis;
    int row, cell;  // 0 when not a JIS X 0208 character
  };
  // One lead byte covers two rows of 94 cells, the second starting at trail byte 0x9F. Trail byte
  // 0x7F is unused, so 0x817E is cell 63 and 0x8180 is cell 64. Lead bytes jump from 0x9F to 0xE0
  // with no gap in the rows: 62, then 63.
  const Case cases[] = {
      {0x8140, 1, 1},   {0x817E, 1, 63}, {0x8180, 1, 64},  {0x819E, 1, 94}, {0x819F, 2, 1},
      {0x81FC, 2, 94},  {0x889F, 16, 1}, {0x9FFC, 62, 94}, {0xE040, 63, 1}, {0xEAA4, 84, 6},
      {0xEFFC, 94, 94}, {0x817F, 0, 0},  {0x813F, 0, 0},   {0x81FD, 0, 0},  {0xF040, 0, 0},
      {0x4141, 0, 0},   {0xA0A0, 0, 0},
  };
  for (const Case& c : cases) {
    // The index runs through the rows from 0: 0x889F is row 16, cell 1, so 15 * 94 + 0 = 1410.
    const int expected = c.row == 0 ? -1 : (c.row - 1) * 94 + (c.cell - 1);
    EXPECT_EQ(sjisToJisIndex(c.sjis), expected) << std::hex << c.sjis;
  }
}

TEST(FontTest, GlyphsOfTheGamesCharacters) {
  // Half-width: letters, digits and katakana have ink; the blank has none; 0x80 has no glyph.
  const int codes[] = {'A', 'z', '0', '(', '=', 0xB1, 0xDF, 0xA5};
  for (int code : codes) {
    ASSERT_NE(halfWidthGlyph(static_cast<uint8_t>(code)), nullptr) << code;
    EXPECT_GT(inkedPixels(halfWidthGlyph(static_cast<uint8_t>(code))), 3) << code;
  }
  ASSERT_NE(halfWidthGlyph(' '), nullptr);
  EXPECT_EQ(inkedPixels(halfWidthGlyph(' ')), 0);
  EXPECT_EQ(halfWidthGlyph(0x80), nullptr);
  EXPECT_NE(std::vector<uint8_t>(halfWidthGlyph('A'), halfWidthGlyph('A') + 16),
            std::vector<uint8_t>(halfWidthGlyph('B'), halfWidthGlyph('B') + 16));

  // Full-width: every character of the title line has a glyph; a blank one is empty.
  const std::string title = toSjis("ＱＵＥＬＶＡＲＩＯＮＢｙぺるもん資金人口亜熙");
  // Steps by two bytes, so the title may hold full-width characters only; a single one-byte
  // character would shift every pair after it.
  for (size_t i = 0; i < title.size(); i += 2) {
    // The casts come before the shift because char may be signed: a byte such as 0x82 would turn
    // negative and spoil the upper bits of the code.
    const auto code = static_cast<uint16_t>(static_cast<uint8_t>(title[i]) << 8 |
                                            static_cast<uint8_t>(title[i + 1]));
    const uint16_t* g = fullWidthGlyph(code);
    ASSERT_NE(g, nullptr) << std::hex << code;
    int ink = 0;
    for (int y = 0; y < 16; ++y) ink += __builtin_popcount(g[y]);
    EXPECT_GT(ink, 10) << std::hex << code;
  }
  const uint16_t* blank = fullWidthGlyph(0x8140);
  ASSERT_NE(blank, nullptr);
  for (int y = 0; y < 16; ++y) EXPECT_EQ(blank[y], 0);
  EXPECT_EQ(fullWidthGlyph(0x85A0), nullptr);  // row 9 is empty in JIS X 0208
  EXPECT_EQ(fullWidthGlyph(0xF040), nullptr);
  // Different characters have different pictures.
  EXPECT_NE(std::vector<uint16_t>(fullWidthGlyph(0x889F), fullWidthGlyph(0x889F) + 16),
            std::vector<uint16_t>(fullWidthGlyph(0x88A0), fullWidthGlyph(0x88A0) + 16));
}

TEST(ComposeTest, GraphicsThroughThePaletteAndGlyphsInTheirTextColour) {
  Screen s;
  // Sixteen stripes of 40 pixels, with both corners included, so the colour at any x is x / 40.
  // The check of the blank cells at the end relies on that.
  for (int c = 0; c < 16; ++c) s.fillBox({40 * c, 0}, {40 * c + 39, 399}, c);
  s.moveCursor(2, 3);
  s.printText(toSjis("Aｱ亜"), false);
  s.setTextColour(2);
  s.moveCursor(5, 10);
  s.printText(toSjis("緑g"), false);
  const std::vector<uint32_t> frame = compose(s);

  struct Cell {
    int row, column, width, colour;
  };
  // A full-width character takes two columns: 緑 at column 10 fills 10 and 11, so g stands at 12.
  // The first line is printed before any colour is set and has the default, 7.
  const Cell cells[] = {{2, 3, 8, 7}, {2, 4, 8, 7}, {2, 5, 16, 7}, {5, 10, 16, 2}, {5, 12, 8, 2}};
  for (const Cell& c : cells) {
    int ink = 0;
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < c.width; ++x) {
        // Text rows and columns count from 1 and cells are 8 by 16 pixels, so row 5, column 10
        // starts at x = 72, y = 64.
        const int px = 8 * (c.column - 1) + x;
        const int py = 16 * (c.row - 1) + y;
        const bool on = glyphBit(s, c.row, c.column, x, y);
        ink += on;
        const uint32_t expected =
            on ? argb(TextColours[c.colour]) : argb(DefaultPalette[s.pixel(px, py)]);
        ASSERT_EQ(frame[py * kScreenWidth + px], expected)
            << c.row << "," << c.column << " " << x << "," << y;
      }
    // Without this the test would also pass if no glyph were found, since every pixel would then
    // be expected to show the graphics.
    EXPECT_GT(ink, 0) << c.row << "," << c.column;
  }
  // Blank cells show the graphics only.
  for (int x = 0; x < kScreenWidth; ++x)
    ASSERT_EQ(frame[300 * kScreenWidth + x], argb(DefaultPalette[x / 40]));
}

TEST(ComposeTest, ShownPageIsTheOneComposed) {
  Screen s;
  s.fillBox({0, 0}, {639, 399}, 14);
  // No cursor move comes first, so the W lands in the top left cell, which is the 8 by 16 block
  // counted below. The text belongs to no page: it must still show after the switch to page 1.
  s.printText("W", false);
  s.showPage(1);  // page 1 is never drawn on: black under the text
  std::vector<uint32_t> frame = compose(s);
  EXPECT_EQ(frame[200 * kScreenWidth + 320], argb(DefaultPalette[0]));
  int white = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 8; ++x) white += frame[y * kScreenWidth + x] == argb(TextColours[7]);
  EXPECT_GT(white, 5);
  s.showPage(0);
  frame = compose(s);
  EXPECT_EQ(frame[200 * kScreenWidth + 320], argb(DefaultPalette[14]));
}

// Reads an RGB PNG back into 0xFFRRGGBB pixels.
bool readPng(const std::string& path, std::vector<uint32_t>& pixels, int& width, int& height) {
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  // The format has to be set before PNG_IMAGE_SIZE, which works out the buffer from it: three
  // bytes to a pixel here. Alpha is not read, and the loop below fills it in as 0xFF.
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  pixels.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < pixels.size(); ++i)
    pixels[i] = 0xFF000000u | rgb[3 * i] << 16 | rgb[3 * i + 1] << 8 | rgb[3 * i + 2];
  return true;
}

TEST(ComposeTest, SampleScreenWrittenAsPng) {
  Screen s;
  s.fillBox({0, 0}, {639, 399}, 8);
  for (int c = 0; c < 16; ++c) {
    // Boxes are 32 wide at steps of 38, which leaves two clear pixels between neighbouring frames.
    // The last one starts at 586 and its frame ends at 619, inside the 640.
    const int x = 16 + 38 * c;
    s.fillBox({x, 96}, {x + 31, 159}, c);
    s.drawBox({x - 2, 94}, {x + 33, 161}, 7);
  }
  s.moveCursor(1, 13);
  s.printText(toSjis("ＱＵＥＬＶＡＲＩＯＮ Version 2.1 Ｂｙ ぺるもん"), false);
  s.moveCursor(3, 1);
  s.printText(toSjis("ｱｲｳｴｵ ｶﾞｷﾞｸﾞ ﾊﾟﾋﾟﾌﾟ ｰ･｢｣ 0123456789 資金：  5000 人口：  120"), false);
  for (int c = 0; c < 8; ++c) {
    s.setTextColour(c);
    // Each label takes three columns, two for the character and one for the digit. At steps of
    // nine the last one fills columns 66 to 68 of 80.
    s.moveCursor(12, 3 + 9 * c);
    s.printText(toSjis("色") + std::to_string(c), false);
  }
  s.setTextColour(7);
  s.moveCursor(25, 1);
  s.printText(toSjis("ファイル名･ファイル番号が不適切です(ERR=52)"), false);

  const std::vector<uint32_t> frame = compose(s);
  const std::string path = std::string(QV_BINARY_DIR) + "/compose-sample.png";
  ASSERT_TRUE(writePng(path, frame, kScreenWidth, kScreenHeight));
  std::vector<uint32_t> back;
  int w = 0, h = 0;
  ASSERT_TRUE(readPng(path, back, w, h));
  EXPECT_EQ(w, kScreenWidth);
  EXPECT_EQ(h, kScreenHeight);
  // PNG loses nothing, so the pixels must match exactly. Alpha proves nothing here, as readPng
  // sets it itself.
  EXPECT_EQ(back, frame);
}

TEST(ComposeTest, PngToAnUnwritablePlaceFails) {
  const std::vector<uint32_t> frame(kPagePixels, 0xFF000000u);
  EXPECT_FALSE(writePng("/nonexistent-dir/x.png", frame, kScreenWidth, kScreenHeight));
  // The frame has pixels for 400 rows. Asking for 401 must be refused, because writing the extra
  // row would read past the end of the buffer.
  EXPECT_FALSE(writePng(std::string(QV_BINARY_DIR) + "/short.png", frame, kScreenWidth, 401));
}

}  // namespace
}  // namespace qv
