// The game state as JSON: totals, calendar, view and tool state, counters and both maps.
#include "model/state_dump.h"

#include <cmath>
#include <cstdio>
#include <string_view>

#include "model/game.h"
#include "platform/portable.h"
#include "platform/sjis.h"

namespace qv {

namespace {

// Builds the game state as one JSON object by appending to a single string. dumpState hands the
// values over in a fixed order to a JsonWriter, which puts the separators, sends reals through
// realText and strings through appendJsonString, and gives the finished string away in finish.
// Keys are written unescaped and must be plain names, while string values must already be UTF-8.
// The city's name is held in Shift-JIS, so it is converted first and its raw bytes are written
// beside it in hex.
void appendJsonString(std::string& out, std::string_view utf8) {
  out += '"';
  for (unsigned char c : utf8) {
    switch (c) {
      case '"':
        out += "\\\"";
        break;
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        if (c < 0x20) {
          char buffer[8];
          std::snprintf(buffer, sizeof buffer, "\\u%04x", c);
          out += buffer;
        } else {
          out += static_cast<char>(c);
        }
    }
  }
  out += '"';
}

// Two lower-case digits a byte, high half first: 0x8A gives "8a". The unsigned loop variable keeps
// the shifted index within 0..15.
std::string hexBytes(std::string_view bytes) {
  static constexpr char kDigits[] = "0123456789abcdef";
  std::string hex;
  for (unsigned char c : bytes) {
    hex += kDigits[c >> 4];
    hex += kDigits[c & 15];
  }
  return hex;
}

// The totals hold whole numbers in practice and are written as such; anything else is written
// in the shortest form that reads back to the same single-precision value.
std::string realText(float value) {
  // JSON has no form for NaN or infinity. This stands before the cast below, which is undefined
  // for them.
  if (!std::isfinite(value)) return "null";
  // The limit keeps the cast well within long long. 1500.0 is written as 1500, while 0.5 goes on
  // to shortestText.
  if (value == std::trunc(value) && std::fabs(value) < 1e15f) {
    return std::to_string(static_cast<long long>(value));
  }
  return shortestText(value);
}

class JsonWriter {
 public:
  void key(std::string_view name) {
    // The comma goes before each key but the first, so none trails the last value. The opening
    // brace comes from here too, so finish relies on at least one key before it.
    out_ += first_ ? "{\n  \"" : ",\n  \"";
    first_ = false;
    out_ += name;
    out_ += "\": ";
  }
  void field(std::string_view name, long long value) {
    key(name);
    out_ += std::to_string(value);
  }
  void real(std::string_view name, float value) {
    key(name);
    out_ += realText(value);
  }
  void text(std::string_view name, std::string_view utf8) {
    key(name);
    appendJsonString(out_, utf8);
  }
  // One inner array for each of the two planes: word i of plane p is words[p * kPlaneWords + i].
  void grid(std::string_view name, const Grid& grid) {
    key(name);
    out_ += "[\n    [";
    for (int plane = 0; plane < 2; ++plane) {
      if (plane > 0) out_ += "],\n    [";
      for (int i = 0; i < kPlaneWords; ++i) {
        if (i > 0) out_ += ',';
        out_ += std::to_string(grid.words[plane * kPlaneWords + i]);
      }
    }
    out_ += "]\n  ]";
  }
  std::string finish() {
    out_ += "\n}\n";
    // out_ is a member, so a plain return would copy it. The writer must not be used afterwards.
    return std::move(out_);
  }

 private:
  std::string out_;
  bool first_ = true;
};

}  // namespace

std::string dumpState(const Game& game) {
  const City& city = game.city;
  const ViewState& view = game.view;
  JsonWriter json;
  json.text("cityName", sjisToUtf8(city.cityName));
  json.text("cityNameSjis", hexBytes(city.cityName));
  json.real("funds", city.funds);
  json.real("population", city.population);
  json.real("powerBalance", city.powerBalance);
  json.real("waterBalance", city.waterBalance);
  json.real("monthlyIncome", city.monthlyIncome);
  json.field("year", city.year);
  json.field("month", city.month);
  json.field("day", city.day);
  json.field("tickCounter", city.tickCounter);
  json.field("waitFactor", city.waitFactor);
  json.field("randomState", city.randomState);
  json.field("viewX", view.viewX);
  json.field("viewY", view.viewY);
  json.field("frameX", view.frameX);
  json.field("frameY", view.frameY);
  json.field("hoverX", view.hoverX);
  json.field("hoverY", view.hoverY);
  json.field("hoverShown", view.hoverShown);
  json.field("toolActive", view.toolActive);
  json.field("selectedType", view.selectedType);
  json.field("selectedRow", view.selectedRow);
  json.field("hiCol", view.hiCol);
  json.field("hiRow", view.hiRow);
  json.field("hiShown", view.hiShown);
  json.field("newCityPending", game.newCityPending);
  json.field("passes", game.passes);
  json.field("beeps", game.platform.beeps);
  json.grid("cityMap", city.cityMap);
  json.grid("fieldMap", city.fieldMap);
  return json.finish();
}

}  // namespace qv
