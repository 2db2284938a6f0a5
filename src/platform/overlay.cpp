// The pointer arrow, the input method's composition, the help pages, the pause and fast-forward
// marks and the notices, painted on a copy of the frame (or, for the arrow, into the cursor's
// own picture).
#include "platform/overlay.h"

#include <algorithm>
#include <array>
#include <optional>
#include <string>

#include "platform/font.h"
#include "platform/sjis.h"

namespace qv {

namespace {

// All three colours carry an alpha byte of 0xFF, so black is opaque and stays distinct from the 0
// that pointerImage leaves in its transparent pixels.
constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGrey = 0xFF777777;

// B outline, W fill, . transparent; hot spot top-left.
constexpr std::array<std::string_view, kPointerHeight> kArrow = {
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

// The pause mark's box (inside the map view's top-right corner) and its two bars.
constexpr int kMarkLeft = 464, kMarkTop = 24, kMarkSize = 24;

// Clipping is done here for each pixel, so callers may pass shapes that hang over an edge. Without
// the test on x, a pixel just past the right edge would land at the start of the next row. The
// frame must hold the whole screen; its size is not checked.
void put(std::span<uint32_t> frame, int x, int y, uint32_t colour) {
  if (x < 0 || y < 0 || x >= kScreenWidth || y >= kScreenHeight) return;
  frame[static_cast<size_t>(y) * kScreenWidth + x] = colour;
}

// Both corners are included, and a rectangle whose end lies before its start paints nothing.
void fill(std::span<uint32_t> frame, int x0, int y0, int x1, int y1, uint32_t colour) {
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) put(frame, x, y, colour);
}

// One UTF-8 character from the front of `text`.
std::string_view takeCharacter(std::string_view& text) {
  // The text must not be empty here; the loops that call this test for that first.
  const auto lead = static_cast<unsigned char>(text.front());
  // A stray continuation byte (0x80 to 0xBF) counts as a character of one byte, so malformed text
  // still moves forward. A lead byte of 0xE3, for example, takes three bytes.
  size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC0 ? 2 : 1;
  // A sequence broken off at the end of the text gives what is left, which keeps remove_prefix
  // within bounds.
  length = std::min(length, text.size());
  std::string_view character = text.substr(0, length);
  text.remove_prefix(length);
  return character;
}

// A character as the text layer would hold it: its Shift-JIS code and its width in cells.
struct Glyph {
  uint16_t code = 0;  // 0: none, shown as a blank cell
  int cells = 1;
};

// Whatever has no form of one or two Shift-JIS bytes comes back as the default glyph: code 0, one
// blank cell. The bytes 0x82 0xA0 become code 0x82A0 with two cells.
Glyph glyphOf(std::string_view utf8Character) {
  const std::optional<std::string> sjis = tryToSjis(utf8Character);
  if (!sjis || sjis->empty() || sjis->size() > 2) return {};
  const auto first = static_cast<unsigned char>((*sjis)[0]);
  if (sjis->size() == 2) {
    return {static_cast<uint16_t>(first << 8 | static_cast<unsigned char>((*sjis)[1])), 2};
  }
  return {first, 1};
}

// Paints the cells of one character at (left, top) from its glyph rows; `underline` paints the
// bottom row in the ink.
void paintGlyph(std::span<uint32_t> frame, int left, int top, Glyph glyph, uint32_t ink,
                uint32_t ground, bool underline) {
  // At most one of the two row tables is set. With neither, the cells are still painted in the
  // ground colour, and underlined if asked, so a blank covers what was there.
  const uint16_t* full = glyph.cells == 2 ? fullWidthGlyph(glyph.code) : nullptr;
  const uint8_t* half =
      glyph.cells == 1 && glyph.code ? halfWidthGlyph(static_cast<uint8_t>(glyph.code)) : nullptr;
  const int width = 8 * glyph.cells;
  for (int r = 0; r < 16; ++r) {
    for (int c = 0; c < width; ++c) {
      // The highest bit is the leftmost pixel: bit 15 of a full-width row, bit 7 of a half-width
      // one.
      const bool on = full ? ((full[r] >> (15 - c)) & 1) : half ? ((half[r] >> (7 - c)) & 1) : 0;
      put(frame, left + c, top + r, on || (underline && r == 15) ? ink : ground);
    }
  }
}

// Shift-JIS bytes from text cell (row, column), cut at `lastColumn`.
void paintSjis(std::span<uint32_t> frame, int row, int column, std::string_view sjis,
               int lastColumn) {
  for (size_t i = 0; i < sjis.size() && column <= lastColumn;) {
    const auto lead = static_cast<uint8_t>(sjis[i]);
    Glyph glyph{lead, 1};
    // A lead byte with nothing after it is painted as a one-byte code, so the read never passes
    // the end.
    if (isLeadByte(lead) && i + 1 < sjis.size()) {
      glyph = {static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(sjis[i + 1])), 2};
      // A full-width character that would straddle the last column is left out whole, not painted
      // by half.
      if (column + 1 > lastColumn) break;
    }
    paintGlyph(frame, 8 * (column - 1), 16 * (row - 1), glyph, kWhite, kBlack, false);
    // The cell count serves as the byte count too: one byte fills one cell, two bytes fill two.
    i += static_cast<size_t>(glyph.cells);
    column += glyph.cells;
  }
}

}  // namespace

std::vector<uint32_t> pointerImage(int scaleX, int scaleY) {
  // A scale below 1 would give an empty image or a division by zero in the loop.
  scaleX = std::max(1, scaleX);
  scaleY = std::max(1, scaleY);
  const int width = kPointerWidth * scaleX;
  std::vector<uint32_t> image(static_cast<size_t>(width) * kPointerHeight * scaleY, 0);
  for (int y = 0; y < kPointerHeight * scaleY; ++y) {
    for (int x = 0; x < width; ++x) {
      // Whole-number division repeats each arrow pixel over a block: at scaleX 2, x 6 and 7 both
      // read column 3.
      const char c = kArrow[y / scaleY][x / scaleX];
      if (c != '.') image[static_cast<size_t>(y) * width + x] = c == 'B' ? kBlack : kWhite;
    }
  }
  return image;
}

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

void drawComposition(std::span<uint32_t> frame, int row, int column, std::string_view utf8,
                     int segmentStart, int segmentLength, int lastColumn) {
  const int top = 16 * (row - 1);
  lastColumn = std::min(lastColumn, kTextColumns);
  // The index counts characters, not bytes or cells, because the segment is given in characters.
  for (int index = 0; !utf8.empty() && column <= lastColumn; ++index) {
    const Glyph glyph = glyphOf(takeCharacter(utf8));
    if (column + glyph.cells - 1 > lastColumn) break;
    // The end is exclusive, so a segment of length 0 makes no character active and the whole
    // composition is underlined.
    const bool active = index >= segmentStart && index < segmentStart + segmentLength;
    paintGlyph(frame, 8 * (column - 1), top, glyph, active ? kBlack : kWhite,
               active ? kWhite : kBlack, !active);
    column += glyph.cells;
  }
}

void drawTextCursor(std::span<uint32_t> frame, int row, int column) {
  const int left = 8 * (column - 1), bottom = 16 * row - 1;
  fill(frame, left, bottom - 1, left + 7, bottom, kWhite);
}

// Measures with the same glyphOf that drawComposition advances by, so a position worked out from
// this count agrees with the painted text. It stops early when the text runs out.
int compositionCells(std::string_view utf8, int characters) {
  int cells = 0;
  for (int index = 0; index < characters && !utf8.empty(); ++index) {
    cells += glyphOf(takeCharacter(utf8)).cells;
  }
  return cells;
}

void drawTextPage(std::span<uint32_t> frame, const TextPage& page, int index, int count) {
  fill(frame, 0, 0, kScreenWidth - 1, kScreenHeight - 1, kBlack);
  const int rows = std::min(static_cast<int>(page.rows.size()), kTextPageRows);
  for (int r = 0; r < rows; ++r) paintSjis(frame, r + 1, 1, page.rows[r], kTextPageColumns);
  if (count > 1) {
    const std::string number = std::to_string(index + 1) + "/" + std::to_string(count);
    // Right-aligned: a number of three characters starts two columns before the last. It is
    // painted after the rows and covers any text beneath it.
    const int column = kTextPageColumns - static_cast<int>(number.size()) + 1;
    paintSjis(frame, kTextPageRows, column, number, kTextPageColumns);
  }
}

void drawPauseMark(std::span<uint32_t> frame) {
  const int right = kMarkLeft + kMarkSize - 1, bottom = kMarkTop + kMarkSize - 1;
  fill(frame, kMarkLeft, kMarkTop, right, bottom, kGrey);
  // Painted one pixel inside the grey box, leaving a grey line as the frame; the order matters.
  fill(frame, kMarkLeft + 1, kMarkTop + 1, right - 1, bottom - 1, kBlack);
  // The bars cover x 471 to 473 and 478 to 480, leaving seven pixels of the box on either side.
  fill(frame, kMarkLeft + 7, kMarkTop + 6, kMarkLeft + 9, bottom - 6, kWhite);
  fill(frame, right - 9, kMarkTop + 6, right - 7, bottom - 6, kWhite);
}

// Unlike paintSjis this has no last column: only the screen's edges cut the text, so a caller with
// a narrower box must shorten it first.
void drawTextAt(std::span<uint32_t> frame, int left, int top, std::string_view sjis, uint32_t ink,
                uint32_t ground) {
  for (size_t i = 0; i < sjis.size();) {
    const auto lead = static_cast<uint8_t>(sjis[i]);
    Glyph glyph{lead, 1};
    if (isLeadByte(lead) && i + 1 < sjis.size()) {
      glyph = {static_cast<uint16_t>(lead << 8 | static_cast<uint8_t>(sjis[i + 1])), 2};
    }
    paintGlyph(frame, left, top, glyph, ink, ground, false);
    i += static_cast<size_t>(glyph.cells);
    left += 8 * glyph.cells;
  }
}

void drawProgress(std::span<uint32_t> frame, std::string_view sjisLabel, double fraction) {
  constexpr int kBarLeft = 120, kBarRight = 519, kBarTop = 208, kBarBottom = 223;
  fill(frame, 0, 0, kScreenWidth - 1, kScreenHeight - 1, kBlack);
  // Each Shift-JIS byte is 8 pixels wide, so the byte count gives the width: on a 640-pixel screen
  // a label of 10 bytes starts at 280.
  const int labelLeft = (kScreenWidth - 8 * static_cast<int>(sjisLabel.size())) / 2;
  drawTextAt(frame, std::max(0, labelLeft), kBarTop - 32, sjisLabel, kWhite, kBlack);
  fill(frame, kBarLeft, kBarTop, kBarRight, kBarBottom, kGrey);
  fill(frame, kBarLeft + 1, kBarTop + 1, kBarRight - 1, kBarBottom - 1, kBlack);
  const double part = std::clamp(fraction, 0.0, 1.0);
  // The bar has 396 pixels to fill, from x 122 to 517, which keeps a black line between it and the
  // frame. Half done fills 198, up to x 319.
  const int filled = static_cast<int>(part * (kBarRight - kBarLeft - 3));
  if (filled > 0)
    fill(frame, kBarLeft + 2, kBarTop + 2, kBarLeft + 1 + filled, kBarBottom - 2, kWhite);
}

void drawFastForwardMark(std::span<uint32_t> frame, int factor) {
  // The box spans x 404 to 459, so four pixels stay free before the pause mark at 464.
  const int left = kFastForwardMarkLeft, right = left + kFastForwardMarkWidth - 1;
  const int bottom = kMarkTop + kMarkSize - 1;
  fill(frame, left, kMarkTop, right, bottom, kGrey);
  fill(frame, left + 1, kMarkTop + 1, right - 1, bottom - 1, kBlack);
  // Two arrowheads pointing right, each 7 pixels wide and 13 high.
  for (int head : {left + 5, left + 12}) {
    for (int dx = 0; dx < 7; ++dx) {
      fill(frame, head + dx, kMarkTop + 6 + dx, head + dx, bottom - 6 - dx, kWhite);
    }
  }
  // The text starts at x 426; an "x" and three digits end at 457, still inside the frame.
  drawTextAt(frame, left + 22, kMarkTop + 4, "x" + std::to_string(factor), kWhite, kBlack);
}

void drawQuestion(std::span<uint32_t> frame, std::string_view sjis) {
  const int cells = std::min(static_cast<int>(sjis.size()), kNoticeColumns);
  constexpr int kMiddle = 280, kTop = 184;  // the map view's middle, pixels 64..495 and 16..383
  // Half of each 8-pixel cell goes to either side of the middle: 10 cells give text from x 240 to
  // 319 and a frame from 228 to 331.
  const int left = kMiddle - 4 * cells;
  fill(frame, left - 12, kTop - 12, left + 8 * cells + 11, kTop + 27, kGrey);
  fill(frame, left - 11, kTop - 11, left + 8 * cells + 10, kTop + 26, kBlack);
  // Finds the longest run of whole characters within the cells, since drawTextAt does not cut and
  // a plain cut could split a two-byte character. One starting at byte 51 of a long line is
  // dropped, leaving 51 bytes.
  size_t fit = 0;
  for (size_t i = 0; i < sjis.size();) {
    const size_t size = isLeadByte(static_cast<uint8_t>(sjis[i])) ? 2 : 1;
    if (static_cast<int>(i + size) > cells) break;
    i += size;
    fit = i;
  }
  drawTextAt(frame, left, kTop, sjis.substr(0, fit), kWhite, kBlack);
}

void drawNotice(std::span<uint32_t> frame, std::string_view sjis) {
  // Without text not even the frame is painted.
  if (sjis.empty()) return;
  const int cells = std::min(static_cast<int>(sjis.size()), kNoticeColumns);
  const int left = 8 * (kNoticeColumn - 1) - 4, top = 16 * (kNoticeRow - 1) - 4;
  // The longest notice, 52 cells, puts the right edge at x 491.
  const int right = 8 * (kNoticeColumn - 1 + cells) + 3, bottom = 16 * kNoticeRow + 3;
  fill(frame, left, top, right, bottom, kGrey);
  fill(frame, left + 1, top + 1, right - 1, bottom - 1, kBlack);
  paintSjis(frame, kNoticeRow, kNoticeColumn, sjis, kNoticeColumn + kNoticeColumns - 1);
}

}  // namespace qv
