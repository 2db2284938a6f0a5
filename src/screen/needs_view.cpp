// The needs view: each visible zone's or building's first unmet need as the growth test reads
// it, painted over a copy of the frame.
#include "screen/needs_view.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "model/game.h"
#include "model/type_table.h"
#include "platform/overlay.h"
#include "platform/sjis.h"

namespace qv {

namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr int kLegendTop = kViewTop + kCellPixels * (kViewRows - 1);  // the view's last row
constexpr int kViewRight = kViewLeft + kCellPixels * kViewColumns - 1;

bool canGrow(int type) {
  return type >= kResidentialZone && type < kTopIndustrial && !isTopLevel(type);
}

void fill(std::span<uint32_t> frame, int x0, int y0, int x1, int y1, uint32_t colour) {
  for (int y = std::max(0, y0); y <= std::min(kScreenHeight - 1, y1); ++y) {
    for (int x = std::max(0, x0); x <= std::min(kScreenWidth - 1, x1); ++x) {
      frame[static_cast<size_t>(y) * kScreenWidth + x] = colour;
    }
  }
}

// A frame of the tint's own colour, two pixels wide, so that it reads the same over any tile,
// and inside it half the pixel's colour, half the tint's, the tile still readable under it. On
// a transparent layer laid over the picture (the page's), the inside is the tint at half alpha.
void tint(std::span<uint32_t> frame, int left, int top, uint32_t colour) {
  for (int y = 0; y < kCellPixels; ++y) {
    for (int x = 0; x < kCellPixels; ++x) {
      uint32_t& p = frame[static_cast<size_t>(top + y) * kScreenWidth + left + x];
      const bool edge = x < 2 || y < 2 || x >= kCellPixels - 2 || y >= kCellPixels - 2;
      if (edge) {
        p = 0xFF000000 | colour;
      } else if ((p >> 24) == 0) {
        p = 0x80000000 | colour;
      } else {
        p = 0xFF000000 | (((p & 0xFEFEFE) >> 1) + ((colour & 0xFEFEFE) >> 1));
      }
    }
  }
}

// The text with "{0}", "{1}"... replaced by the values.
std::string filled(std::string_view text, std::span<const std::string> values) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '{' && i + 2 < text.size() && text[i + 2] == '}' && text[i + 1] >= '0' &&
        static_cast<size_t>(text[i + 1] - '0') < values.size()) {
      out += values[static_cast<size_t>(text[i + 1] - '0')];
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// One line in white on black, its band as wide as the text, from pixel (left, top).
void line(std::span<uint32_t> frame, int left, int top, std::string_view sjis) {
  if (sjis.empty()) return;
  const int width = std::min(8 * static_cast<int>(sjis.size()), kViewRight - left + 1);
  fill(frame, left - 2, top, left + width + 1, top + 15, kBlack);
  size_t fit = 0;
  for (size_t i = 0; i < sjis.size();) {
    const size_t size = isLeadByte(static_cast<uint8_t>(sjis[i])) ? 2 : 1;
    if (8 * static_cast<int>(i + size) > width) break;
    i += size;
    fit = i;
  }
  drawTextAt(frame, left, top, sjis.substr(0, fit), kWhite, kBlack);
}

}  // namespace

Lack lackOfCell(const Game& game, int x, int y) {
  const int type = game.city.cityMap.at(x, y, 0);
  if (isTopLevel(type)) return Lack::TopLevel;
  if (!canGrow(type)) return Lack::None;
  const TypeTable& t = game.table;
  const int target = t.integer(type, growsTo);
  if (game.city.cityMap.at(x, y, 1) < t.integer(target, minLandValue)) return Lack::LandValue;
  if (game.city.fieldMap.at(x, y, 1) < t.integer(target, minJobs)) return Lack::Jobs;
  if (game.city.fieldMap.at(x, y, 0) < t.integer(target, minTransport)) return Lack::Transport;
  if (game.city.powerBalance < static_cast<float>(t.integer(target, minPower))) return Lack::Power;
  if (game.city.waterBalance < static_cast<float>(t.integer(target, minWater))) return Lack::Water;
  return Lack::Ready;
}

std::array<std::string, 2> needsLines(const Game& game, int x, int y) {
  const TypeTable& t = game.table;
  const int type = game.city.cityMap.at(x, y, 0);
  const bool grows = canGrow(type);
  const int target = grows ? t.integer(type, growsTo) : 0;
  const auto need = [&](int column) {
    return grows ? std::to_string(t.integer(target, column)) : std::string("-");
  };
  const auto whole = [](float value) { return std::to_string(std::lround(value)); };
  const std::string cell[] = {std::to_string(game.city.cityMap.at(x, y, 1)),  need(minLandValue),
                              std::to_string(game.city.fieldMap.at(x, y, 1)), need(minJobs),
                              std::to_string(game.city.fieldMap.at(x, y, 0)), need(minTransport)};
  const std::string city[] = {whole(game.city.powerBalance), need(minPower),
                              whole(game.city.waterBalance), need(minWater)};
  return {filled(game.texts[TextId::needsCellLine], cell),
          filled(game.texts[TextId::needsCityLine], city)};
}

void drawNeedsView(std::span<uint32_t> frame, const Game& game, std::optional<Point> pointer) {
  for (int r = 0; r < kViewRows; ++r) {
    for (int c = 0; c < kViewColumns; ++c) {
      const Lack need = lackOfCell(game, game.view.viewX + c, game.view.viewY + r);
      if (need == Lack::None) continue;
      tint(frame, kViewLeft + kCellPixels * c, kViewTop + kCellPixels * r,
           kLackColours[static_cast<size_t>(need) - 1]);
    }
  }
  // The legend: a square of each colour before its name, over the view's last row.
  fill(frame, kViewLeft, kLegendTop, kViewRight, kLegendTop + kCellPixels - 1, kBlack);
  constexpr TextId kNames[kLackKinds] = {
      TextId::needLandValue, TextId::needJobs,     TextId::needTransport, TextId::needPower,
      TextId::needWater,     TextId::needTopLevel, TextId::needReady};
  int x = kViewLeft + 4;
  for (int k = 0; k < kLackKinds; ++k) {
    const std::string& name = game.texts[kNames[k]];
    if (x + 12 + 8 * static_cast<int>(name.size()) > kViewRight) break;
    fill(frame, x, kLegendTop + 3, x + 9, kLegendTop + 12, kWhite);
    fill(frame, x + 1, kLegendTop + 4, x + 8, kLegendTop + 11, 0xFF000000 | kLackColours[k]);
    drawTextAt(frame, x + 12, kLegendTop, name, kWhite, kBlack);
    x += 12 + 8 * static_cast<int>(name.size()) + 8;
  }
  if (!pointer || pointer->x < kViewLeft || pointer->x > kViewRight || pointer->y < kViewTop ||
      pointer->y >= kViewTop + kCellPixels * kViewRows) {
    return;
  }
  const int c = (pointer->x - kViewLeft) / kCellPixels, r = (pointer->y - kViewTop) / kCellPixels;
  const std::array<std::string, 2> lines =
      needsLines(game, game.view.viewX + c, game.view.viewY + r);
  // Above the legend, unless the pointer is down there: then at the view's top.
  const int top = r >= kViewRows - 4 ? kViewTop : kLegendTop - 2 * kCellPixels;
  line(frame, kViewLeft + 4, top, lines[0]);
  line(frame, kViewLeft + 4, top + kCellPixels, lines[1]);
}

}  // namespace qv
