// The review pictures. Every tile is read back from the packed buffer through the screen's image
// reader, so what is reviewed is what the game will draw, not the text it came from.
#include "tile_packer/contact_sheet.h"

#include <algorithm>
#include <array>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/font.h"
#include "platform/screen.h"
#include "platform/sjis.h"
#include "tile_packer/tile_patterns.h"

namespace qv {

namespace {

constexpr uint32_t kBackground = 0xFF1C2430;
constexpr uint32_t kFrame = 0xFF5A6878;
constexpr uint32_t kInk = 0xFFFFFFFF;
constexpr int kHighlightColour = 4;  // the cell highlight is a block of this colour drawn with XOR
// Rounded up, so an uneven count still fits: 34 types over 2 columns give 17 rows, and 35 would
// give 18.
constexpr int kEntriesPerColumn = (kTypeCount + kSheetColumns - 1) / kSheetColumns;

using TilePixels = std::array<uint8_t, kTileSize * kTileSize>;

// The mask is applied to the colour number before the palette lookup, as an XOR draw on the screen
// would do: under mask 4, colour 7 shows as colour 3. Mask 0 leaves the tile plain.
void drawTile(Picture& picture, const TilePixels& tile, int x0, int y0, int scale, int xorMask) {
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x)
      picture.fill(x0 + x * scale, y0 + y * scale, scale, scale,
                   paletteArgb(tile[y * kTileSize + x] ^ xorMask));
}

// The frame is a ring one pixel wide just outside the w x h area, so the picture inside loses
// nothing. The top and bottom strips are two pixels longer to cover the corners.
void drawFrame(Picture& picture, int x, int y, int w, int h) {
  picture.fill(x - 1, y - 1, w + 2, 1, kFrame);
  picture.fill(x - 1, y + h, w + 2, 1, kFrame);
  picture.fill(x - 1, y, 1, h, kFrame);
  picture.fill(x + w, y, 1, h, kFrame);
}

// Shift-JIS text in the game's own 8 x 16 and 16 x 16 glyphs.
void drawText(Picture& picture, int x, int y, std::string_view sjis) {
  // Only a lead byte with a byte after it makes a pair, and the inner ++i takes that second byte.
  // A lead byte at the very end is looked up as a half-width character instead of reading past the
  // text.
  for (size_t i = 0; i < sjis.size(); ++i) {
    const auto byte = static_cast<uint8_t>(sjis[i]);
    if (isLeadByte(byte) && i + 1 < sjis.size()) {
      const auto code = static_cast<uint16_t>(byte << 8 | static_cast<uint8_t>(sjis[++i]));
      if (const uint16_t* glyph = fullWidthGlyph(code))
        for (int r = 0; r < 16; ++r)
          for (int c = 0; c < 16; ++c)
            if (glyph[r] & (0x8000 >> c)) picture.fill(x + c, y + r, 1, 1, kInk);
      // The position advances even when the font has no glyph, so a missing character leaves a gap
      // and the rest keep their places.
      x += 16;
    } else {
      if (const uint8_t* glyph = halfWidthGlyph(byte))
        for (int r = 0; r < 16; ++r)
          for (int c = 0; c < 8; ++c)
            if (glyph[r] & (0x80 >> c)) picture.fill(x + c, y + r, 1, 1, kInk);
      x += 8;
    }
  }
}

// The mock city, one character per cell; the legend's position of a character is its type.
constexpr std::string_view kLegend = "~.=#rcihHaAvsSDfFmMeu+pxkotnTw$b@P";
// clang-format off
constexpr std::array<std::string_view, 23> kMockCity = {
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~",
    "~~~TTT....k=.....=..ooo.#.~",
    "~~TThhHH..k=.wwww=..ooo.#.~",
    "~~.ThHaAH.k=.wwPw=..ttn.#.~",
    "~~..hHaAa..b.....=..ttn.#.~",
    "~~..rrHHa..=.eu+.=..P...#.~",
    "~~=========b=====b=====.#.~",
    "~~..vsSD.ii=.fFmM=.MMmm.#.~",
    "~~..sSDD.ii=.FmMM=.MMmm.#.~",
    "~~..ccSS.cc=.ffii=.iiii.#.~",
    "~~..pxkk...=.....=......#.~",
    "~~.........=.....=..@...#.~",
    "~~=========b=====b=====.#.~",
    "~~..hhaaA..=.kkk.=.sSD..#.~",
    "~~..hHaAA..=.kwk.=.vSD..#.~",
    "~~..rrhHa..=.kkk.=.ccc..#.~",
    "~~.TT......=.....=......#.~",
    "~~.TTT.....=.....=......#.~",
    "~~.........=.....=......#.~",
    "~~.........=.....=......#.~",
    "~~#########=####$=#######.~",
    "~~~~.......=.....=.......~~",
    "~~~~~~~~~~~~~~~~~~~~~~~~~~~",
};
// clang-format on
constexpr std::array<Point, 2> kHighlightedCells = {Point{6, 3}, Point{11, 6}};

// The order of kLegend must follow the type numbers: '~' is 0, 'r' is 4. A character outside the
// legend throws, so that a typing slip in the map cannot pass as some other tile.
int mockType(char c) {
  const size_t type = kLegend.find(c);
  if (type == std::string_view::npos) throw std::logic_error("mock city: unknown cell");
  return static_cast<int>(type);
}

}  // namespace

// The mask keeps the index within 16 palette entries whatever the XOR in drawTile yields. The top
// byte is always 0xFF, fully opaque.
uint32_t paletteArgb(int colour) {
  const Rgb& c = DefaultPalette[colour & 15];
  return 0xFF000000u | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}

Picture::Picture(int width, int height, uint32_t background)
    : width(width), height(height), pixels(static_cast<size_t>(width) * height, background) {}

// The rectangle is clipped to the picture, so callers may pass one that hangs over an edge: x = -1
// with w = 3 paints columns 0 and 1. A zero or negative size paints nothing.
void Picture::fill(int x, int y, int w, int h, uint32_t colour) {
  for (int row = std::max(y, 0); row < std::min(y + h, height); ++row)
    for (int column = std::max(x, 0); column < std::min(x + w, width); ++column)
      pixels[static_cast<size_t>(row) * width + column] = colour;
}

// Types run down the first column, then the second. Type 20 is column 1, row 3, which puts its
// picture at x = 8 + 560 + 8 = 576 and y = 8 + 240 + 8 = 256.
SheetSpot sheetSpot(int type) {
  const int column = type / kEntriesPerColumn;
  const int row = type % kEntriesPerColumn;
  return {kSheetMargin + column * kSheetEntryWidth + 8, kSheetMargin + row * kSheetEntryHeight + 8};
}

Picture renderContactSheet(const TileSet& tiles, std::span<const uint16_t> patterns) {
  Picture sheet(2 * kSheetMargin + kSheetColumns * kSheetEntryWidth,
                2 * kSheetMargin + kEntriesPerColumn * kSheetEntryHeight, kBackground);
  constexpr int big = kTileSize * kSheetScale;
  for (int type = 0; type < kTypeCount; ++type) {
    // The pixels come from the packed patterns alone; `tiles` supplies nothing but the label.
    const TilePixels tile = decodeTile(patterns, type);
    const SheetSpot spot = sheetSpot(type);
    drawFrame(sheet, spot.x, spot.y, big, big);
    drawTile(sheet, tile, spot.x, spot.y, kSheetScale, 0);
    // Enlarged pictures are 64 pixels wide with a gap of 8, which leaves room for both one-pixel
    // frames. The 72-pixel step promised in the header comes from here.
    const int lit = spot.x + big + 8;
    drawFrame(sheet, lit, spot.y, big, big);
    drawTile(sheet, tile, lit, spot.y, kSheetScale, kHighlightColour);
    const int repeat = lit + big + 8;
    drawFrame(sheet, repeat, spot.y, 3 * kTileSize, 3 * kTileSize);
    // The nine copies touch without a gap, so a seam at the tile's edges shows.
    for (int r = 0; r < 3; ++r)
      for (int c = 0; c < 3; ++c)
        drawTile(sheet, tile, repeat + c * kTileSize, spot.y + r * kTileSize, 1, 0);
    const int text = repeat + 3 * kTileSize + 12;
    drawText(sheet, text, spot.y, std::to_string(type));
    // A label that cannot be written in Shift-JIS is left out, and the entry keeps its number. The
    // 20 pixels clear the 16-pixel line above.
    if (std::optional<std::string> label = tryToSjis(tiles[type].label))
      drawText(sheet, text, spot.y + 20, *label);
  }
  return sheet;
}

Picture renderMockCity(std::span<const uint16_t> patterns) {
  constexpr int columns = 27, rows = 23, left = 64, top = 16, scale = 2;
  auto screen = std::make_unique<Screen>();
  // The highlight is made the way the game makes it: a filled block captured off the screen.
  std::array<uint16_t, kTileWords> highlight{};
  // This block stays on the screen after the capture. It covers rows 0 to 15 while the city starts
  // at row 16, so it never enters the cropped picture; a smaller `top` would need that checked
  // again.
  screen->fillBox({0, 0}, {kTileSize - 1, kTileSize - 1}, kHighlightColour);
  screen->captureImage({0, 0}, {kTileSize - 1, kTileSize - 1}, highlight, 0);
  for (int r = 0; r < rows; ++r) {
    // Checked before the row is indexed, since the loop below reads exactly 27 characters.
    if (kMockCity[r].size() != columns) throw std::logic_error("mock city: ragged row");
    for (int c = 0; c < columns; ++c)
      screen->drawImage({left + kTileSize * c, top + kTileSize * r}, patterns,
                        static_cast<size_t>(kTileWords) * mockType(kMockCity[r][c]),
                        DrawMode::Opaque);
  }
  // The highlights must come after the opaque tiles, because XOR changes what is already drawn.
  // Cell {6, 3} is column 6 of row 3, drawn at x = 64 + 96 = 160, y = 16 + 48 = 64.
  for (Point cell : kHighlightedCells)
    screen->drawImage({left + kTileSize * cell.x, top + kTileSize * cell.y}, highlight, 0,
                      DrawMode::Xor);

  std::vector<uint32_t> frame(static_cast<size_t>(kScreenWidth) * kScreenHeight);
  composeFrame(*screen, frame);
  Picture city(columns * kTileSize * scale, rows * kTileSize * scale, kBackground);
  // Each screen pixel becomes a 2 x 2 block through the integer division: city pixel (101, 41) is
  // read from frame column 64 + 50 = 114, row 16 + 20 = 36.
  for (int y = 0; y < city.height; ++y)
    for (int x = 0; x < city.width; ++x)
      city.pixels[static_cast<size_t>(y) * city.width + x] =
          frame[static_cast<size_t>(top + y / scale) * kScreenWidth + left + x / scale];
  return city;
}

// The result must be tested by the caller, as nothing is reported here; icon_maker prints the path
// and exits with 1 on false.
bool writePicture(const std::filesystem::path& path, const Picture& picture) {
  return writePng(path.string(), picture.pixels, picture.width, picture.height);
}

}  // namespace qv
