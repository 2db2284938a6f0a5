// The graphics side of the screen: the two pages, the palette, the pen and the line, box and
// pixel primitives, each cut to the screen.
#include "platform/screen.h"

#include <algorithm>
#include <cstdlib>

#include "platform/errors.h"

namespace qv {

namespace {

// Draws palette numbers, one byte per pixel, into the page that drawPixels() gives. Lines, boxes
// and single pixels come down to a plotted point or a horizontal or vertical run, and these do the
// clipping. They also raise `changes_`, but only when a pixel of the shown page takes a new value,
// so repainting the same picture counts as no change. The drawing calls leave the pen at their
// last point, unclipped, and the relative line calls start from there.
constexpr Rgb fourBit(int r, int g, int b) {
  // Times 17 spreads 0 to 15 over 0 to 255: 15 gives 255, 10 gives 170.
  return Rgb{static_cast<uint8_t>(r * 17), static_cast<uint8_t>(g * 17),
             static_cast<uint8_t>(b * 17)};
}

// Bit 0 blue, bit 1 green, bit 2 red; a present component is 15, or 10 with bit 3; 8 is grey 7.
constexpr Rgb paletteEntry(int number) {
  // Without this case 8 would come out black, as its three colour bits are clear.
  if (number == 8) return fourBit(7, 7, 7);
  // For example, 12 is 8 + 4: red alone, at 10.
  const int on = (number & 8) ? 10 : 15;
  return fourBit((number & 4) ? on : 0, (number & 2) ? on : 0, (number & 1) ? on : 0);
}

constexpr std::array<Rgb, 16> makePalette() {
  std::array<Rgb, 16> palette{};
  for (int i = 0; i < 16; ++i) palette[i] = paletteEntry(i);
  return palette;
}

bool onScreen(int x, int y) {
  return x >= 0 && x < kScreenWidth && y >= 0 && y < kScreenHeight;
}

}  // namespace

const std::array<Rgb, 16> DefaultPalette = makePalette();

// Uses the same bit order as palette numbers 0 to 7: blue 1, green 2, red 4.
const std::array<Rgb, 8> TextColours = {
    fourBit(0, 0, 0),  fourBit(0, 0, 15),  fourBit(0, 15, 0),  fourBit(0, 15, 15),
    fourBit(15, 0, 0), fourBit(15, 0, 15), fourBit(15, 15, 0), fourBit(15, 15, 15),
};

// Both pages lie in one block, and both start as colour 0.
Screen::Screen() : pages_(2 * static_cast<size_t>(kPagePixels), 0) {}

void Screen::clearScreen() {
  uint8_t* pixels = drawPixels();
  // Must look before the fill, which wipes out the evidence of a change.
  if (drawPageShown() &&
      std::any_of(pixels, pixels + kPagePixels, [](uint8_t p) { return p != 0; }))
    ++changes_;
  std::fill(pixels, pixels + kPagePixels, uint8_t{0});
  const TextCell blank{' ', static_cast<uint8_t>(textColour_), TextCell::Half};
  // Only the rows of the text window are blanked, whereas the whole graphics page is cleared.
  for (int row = windowTop_; row <= windowBottom_; ++row)
    for (int column = 1; column <= kTextColumns; ++column) writeCell(row, column, blank);
  cursorRow_ = windowTop_;
  cursorColumn_ = 1;
  pen_ = {320, 200};
}

void Screen::resetTextWindow() {
  windowTop_ = 1;
  windowBottom_ = kTextRows;
  cursorRow_ = 1;
  cursorColumn_ = 1;
}

void Screen::showPage(int page) {
  // Checked first, so a refused page leaves the state as it was.
  if (page != 0 && page != 1) throw FatalError{kArgumentOutOfRange};
  if (page != displayPage_) ++changes_;
  displayPage_ = page;
}

void Screen::setTextColour(int colour) {
  if (colour < 0 || colour > 7) throw FatalError{kArgumentOutOfRange};
  textColour_ = colour;
}

void Screen::plot(int x, int y, int colour) {
  if (!onScreen(x, y)) return;
  uint8_t& p = drawPixels()[y * kScreenWidth + x];
  // Only the low four bits count: colour 17 paints as 1.
  const auto c = static_cast<uint8_t>(colour & 15);
  if (p == c) return;
  p = c;
  if (drawPageShown()) ++changes_;
}

void Screen::horizontalRun(int x1, int x2, int y, int colour) {
  if (y < 0 || y >= kScreenHeight) return;
  if (x1 > x2) std::swap(x1, x2);
  x1 = std::max(x1, 0);
  x2 = std::min(x2, kScreenWidth - 1);
  // A run wholly off one side ends up reversed by the clipping: 700 to 800 becomes 700 to 639.
  if (x1 > x2) return;
  uint8_t* p = drawPixels() + y * kScreenWidth;
  const auto c = static_cast<uint8_t>(colour & 15);
  bool changed = false;
  for (int x = x1; x <= x2; ++x) {
    changed |= p[x] != c;
    p[x] = c;
  }
  // The whole run counts as one change, however many pixels differ.
  if (changed && drawPageShown()) ++changes_;
}

void Screen::verticalRun(int x, int y1, int y2, int colour) {
  if (x < 0 || x >= kScreenWidth) return;
  if (y1 > y2) std::swap(y1, y2);
  y1 = std::max(y1, 0);
  y2 = std::min(y2, kScreenHeight - 1);
  if (y1 > y2) return;
  // Points at the top of column x; each row further down is kScreenWidth bytes on.
  uint8_t* p = drawPixels() + x;
  const auto c = static_cast<uint8_t>(colour & 15);
  bool changed = false;
  for (int y = y1; y <= y2; ++y) {
    changed |= p[y * kScreenWidth] != c;
    p[y * kScreenWidth] = c;
  }
  if (changed && drawPageShown()) ++changes_;
}

void Screen::drawLine(Point first, Point second, int colour) {
  if (first.y == second.y) {
    horizontalRun(first.x, second.x, first.y, colour);
  } else if (first.x == second.x) {
    verticalRun(first.x, first.y, second.y, colour);
  } else {
    // Bresenham; the game draws no slanted line, so clipping is pixel by pixel.
    long x = first.x, y = first.y;
    const long dx = std::labs(static_cast<long>(second.x) - first.x);
    // Kept negative, so that `error` can hold the balance of both axes in one sum.
    const long dy = -std::labs(static_cast<long>(second.y) - first.y);
    const int sx = first.x < second.x ? 1 : -1;
    const int sy = first.y < second.y ? 1 : -1;
    long error = dx + dy;
    for (;;) {
      plot(static_cast<int>(x), static_cast<int>(y), colour);
      // Tested after plotting, so both end points are painted.
      if (x == second.x && y == second.y) break;
      // Taken once, so both tests see the error as it was before either step. From (0,0) to (2,1)
      // the points are (0,0), (1,1), (2,1).
      const long e2 = 2 * error;
      if (e2 >= dy) {
        error += dy;
        x += sx;
      }
      if (e2 <= dx) {
        error += dx;
        y += sy;
      }
    }
  }
  pen_ = second;
}

void Screen::drawLineTo(Point second, int colour) {
  drawLine(pen_, second, colour);
}

void Screen::drawLineBy(int dx, int dy, int colour) {
  drawLine(pen_, Point{pen_.x + dx, pen_.y + dy}, colour);
}

void Screen::drawBox(Point first, Point second, int colour) {
  horizontalRun(first.x, second.x, first.y, colour);
  verticalRun(second.x, first.y, second.y, colour);
  horizontalRun(first.x, second.x, second.y, colour);
  // The corners are painted twice, which does no harm: the second time they already have the
  // colour.
  verticalRun(first.x, first.y, second.y, colour);
  pen_ = second;
}

void Screen::fillBox(Point first, Point second, int colour) {
  const int x1 = std::max(std::min(first.x, second.x), 0);
  const int x2 = std::min(std::max(first.x, second.x), kScreenWidth - 1);
  const int y1 = std::max(std::min(first.y, second.y), 0);
  const int y2 = std::min(std::max(first.y, second.y), kScreenHeight - 1);
  // Set before the early return, so a box entirely off the screen still moves the pen.
  pen_ = second;
  if (x1 > x2 || y1 > y2) return;
  for (int y = y1; y <= y2; ++y) horizontalRun(x1, x2, y, colour);
}

void Screen::setPixel(Point point, int colour) {
  plot(point.x, point.y, colour);
  // The pen moves even when the point is off the screen and nothing is plotted.
  pen_ = point;
}

}  // namespace qv
