// Drawing the history chart: four bands, one a series, each scaled to its own lowest and
// highest value, the value at the top and bottom on the left and a zero line where it falls.
#include "screen/history_chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "platform/overlay.h"
#include "platform/screen.h"
#include "platform/sjis.h"

namespace qv {

namespace {

using namespace palette;
// The plot is 528 pixels wide. The space on its left holds the values: 12 characters of 8 pixels
// take 96, clear of the axis at 103.
constexpr int kPlotLeft = 104, kPlotRight = 631;
// The bands start at rows 24, 112, 200 and 288, and the last one ends at 371.
constexpr int kBandTop = 24, kBandHeight = 84, kBandGap = 4;

// The pointer to a member lets one drawing routine read whichever value of a month the series
// stands for.
struct Series {
  float HistoryMonth::*value;
  TextId name;
  int colour;
};
constexpr Series kSeries[] = {
    {&HistoryMonth::population, TextId::historyPopulation, kGreen},
    {&HistoryMonth::funds, TextId::historyFunds, kYellow},
    {&HistoryMonth::powerBalance, TextId::historyPower, kRed},
    {&HistoryMonth::waterBalance, TextId::historyWater, kCyan},
};

// Both corners belong to the rectangle, so equal coordinates draw a line one pixel thick. What
// lies off the screen is clipped; the frame must hold the whole screen.
void fill(std::span<uint32_t> frame, int x0, int y0, int x1, int y1, uint32_t colour) {
  for (int y = std::max(0, y0); y <= std::min(kScreenHeight - 1, y1); ++y)
    for (int x = std::max(0, x0); x <= std::min(kScreenWidth - 1, x1); ++x)
      frame[static_cast<size_t>(y) * kScreenWidth + x] = colour;
}

void text(std::span<uint32_t> frame, int x, int y, const std::string& sjis, int colour) {
  drawTextAt(frame, x, y, sjis, paletteColour(colour), paletteColour(kBlack));
}

std::string number(double value) {
  char out[32];
  std::snprintf(out, sizeof out, "%.0f", value);
  // More characters would run into the plot.
  return std::string(out).substr(0, 12);
}

std::string date(const HistoryMonth& month) {
  char out[24];
  std::snprintf(out, sizeof out, "%d/%02d", month.year, month.month);
  return out;
}

void drawBand(std::span<uint32_t> frame, std::span<const HistoryMonth> months, const Series& series,
              const TextSet& texts, int top) {
  const int bottom = top + kBandHeight - 1;
  fill(frame, kPlotLeft - 1, top, kPlotLeft - 1, bottom, paletteColour(kLightGrey));
  fill(frame, kPlotLeft - 1, bottom, kPlotRight, bottom, paletteColour(kLightGrey));
  text(frame, kPlotLeft + 8, top, toSjis(texts[series.name]), series.colour);
  // Both start at 0, so zero is always within the scale: values from 200 to 500 are drawn on a
  // scale from 0 to 500.
  double low = 0, high = 0;
  for (const HistoryMonth& m : months) {
    low = std::min(low, static_cast<double>(m.*series.value));
    high = std::max(high, static_cast<double>(m.*series.value));
  }
  // Happens only when all values are 0; without it rowOf would divide by zero.
  if (high <= low) high = low + 1;
  text(frame, 0, top + 16, number(high), kWhite);
  text(frame, 0, bottom - 16, number(low), kWhite);
  // The curve stays below the series name and above the bottom line. In the band at 24 it has rows
  // 42 to 105; on a scale of -100 to 300, zero is a quarter of the way up, at row 89.
  const int plotTop = top + 18, plotBottom = bottom - 2;
  auto rowOf = [&](double value) {
    const double part = (value - low) / (high - low);
    return plotBottom - static_cast<int>(std::lround(part * (plotBottom - plotTop)));
  };
  // Drawn before the curve, so that the curve covers it. Without negative values zero is the foot
  // of the plot and needs no line.
  if (low < 0) fill(frame, kPlotLeft, rowOf(0), kPlotRight, rowOf(0), paletteColour(kGrey));
  const int width = kPlotRight - kPlotLeft + 1;
  const size_t n = months.size();
  int previous = -1;
  for (int x = 0; x < width; ++x) {
    // Spreads the months over the width, the first at the left edge and the last at the right.
    // With 120 months columns 0 to 4 show month 0 and column 5 month 1; with more months than
    // columns some are passed over.
    const size_t index = n == 1 ? 0 : static_cast<size_t>(x) * (n - 1) / (width - 1);
    // A single month is one dot, not a line across the band.
    if (n == 1 && x > 0) break;
    const int row = rowOf(months[index].*series.value);
    // Each column is filled from the previous row to its own, which keeps steep steps joined; the
    // first column has no previous row.
    const int from = previous < 0 ? row : previous;
    fill(frame, kPlotLeft + x, std::min(from, row), kPlotLeft + x, std::max(from, row),
         paletteColour(series.colour));
    previous = row;
  }
}

}  // namespace

uint32_t paletteColour(int index) {
  // The mask keeps the index within the 16 colours.
  const Rgb c = DefaultPalette[static_cast<size_t>(index) & 15];
  // Opaque alpha on top, then red, green and blue: pure red is 0xFFFF0000.
  return 0xFF000000u | uint32_t{c.r} << 16 | uint32_t{c.g} << 8 | c.b;
}

int historyPageCount(const History& history) {
  const size_t n = history.months.size();
  if (n <= kHistoryDecadeMonths) return 1;
  // Page 0 shows the whole history and the others one decade each, the last perhaps in part. One
  // month more than a decade thus makes 3 pages: the whole, a full decade and a single month.
  return 1 + static_cast<int>((n + kHistoryDecadeMonths - 1) / kHistoryDecadeMonths);
}

void drawHistoryChart(std::span<uint32_t> frame, const History& history, const TextSet& texts,
                      const std::string& cityName, int page, bool keys) {
  fill(frame, 0, 0, kScreenWidth - 1, kScreenHeight - 1, paletteColour(kBlack));
  const int count = historyPageCount(history);
  // The count is at least 1, so the range is valid and a page number out of range shows the
  // nearest page.
  page = std::clamp(page, 0, count - 1);
  std::span<const HistoryMonth> months(history.months);
  if (page > 0) {
    const size_t first = static_cast<size_t>(page - 1) * kHistoryDecadeMonths;
    // The last decade may be shorter, so its length is cut to the months that are left.
    months = months.subspan(first, std::min<size_t>(kHistoryDecadeMonths, months.size() - first));
  }
  text(frame, 8, 0, toSjis(texts[TextId::historyTitle]) + "  " + cityName, kWhite);
  if (keys && count > 1) {
    const std::string where = std::to_string(page + 1) + "/" + std::to_string(count);
    // Set to the right by 8 pixels a character, with a margin of 8.
    text(frame, kScreenWidth - 8 * static_cast<int>(where.size()) - 8, 0, where, kWhite);
  }
  if (keys) text(frame, 8, kScreenHeight - 16, toSjis(texts[TextId::historyKeys]), kGrey);
  // Must come before the dates and bands, which need at least one month.
  if (months.empty()) {
    text(frame, 8, 192, toSjis(texts[TextId::historyEmpty]), kWhite);
    return;
  }
  const std::string span = date(months.front()) + " - " + date(months.back());
  text(frame, kScreenWidth - 8 * static_cast<int>(span.size()) - 8, kScreenHeight - 16, span,
       kWhite);
  for (size_t i = 0; i < std::size(kSeries); ++i) {
    drawBand(frame, months, kSeries[i], texts,
             kBandTop + static_cast<int>(i) * (kBandHeight + kBandGap));
  }
}

}  // namespace qv
