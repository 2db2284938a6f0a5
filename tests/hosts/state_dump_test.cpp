// The state dump that replays write: every key in order, the name in both encodings, numbers
// as a reader expects them, and both maps plane by plane with x fastest.
#include "model/state_dump.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "model/game.h"
#include "platform/platform.h"
#include "platform/sjis.h"
#include "support/fake_host.h"

namespace qv {
namespace {

// Fixture and tests that check the dump as text, not by parsing it as JSON. Each test sets fields
// on a fresh game over a fake host, then dumps it through lines(), either directly or through
// value(), which finds one key's line. The matching relies on the layout: keys are indented by two
// spaces, map rows by four and an opening bracket. Fields must be set before the dump is taken.
struct StateDumpTest : ::testing::Test {
  test::FakeHost host;
  Platform platform{host, "."};
  Game game{platform};

  std::vector<std::string> lines() {
    std::vector<std::string> result;
    // The game is dumped anew on every call, so value() sees the fields as they are at that
    // moment.
    std::istringstream in(dumpState(game));
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
  }
  // The text after "key": on its line, without the trailing comma.
  std::string value(const std::string& key) {
    for (const std::string& line : lines()) {
      // The closing quote and colon are part of the match, so "cityName" does not also find the
      // "cityNameSjis" line.
      const std::string head = "  \"" + key + "\": ";
      if (line.rfind(head, 0) == 0) {
        std::string v = line.substr(head.size());
        if (!v.empty() && v.back() == ',') v.pop_back();
        return v;
      }
    }
    return "<missing>";
  }
};

TEST_F(StateDumpTest, HasEveryKeyInOrder) {
  const char* keys[] = {"cityName",     "cityNameSjis", "funds",          "population",
                        "powerBalance", "waterBalance", "monthlyIncome",  "year",
                        "month",        "day",          "tickCounter",    "waitFactor",
                        "randomState",  "viewX",        "viewY",          "frameX",
                        "frameY",       "hoverX",       "hoverY",         "hoverShown",
                        "toolActive",   "selectedType", "selectedRow",    "hiCol",
                        "hiRow",        "hiShown",      "newCityPending", "passes",
                        "beeps",        "cityMap",      "fieldMap"};
  const std::vector<std::string> text = lines();
  ASSERT_EQ(text.front(), "{");
  ASSERT_EQ(text.back(), "}");
  size_t at = 1;
  // The index only moves forward, so a key out of order fails, and so does an unlisted key ahead
  // of a listed one.
  for (const char* key : keys) {
    SCOPED_TRACE(key);
    while (at < text.size() && text[at].rfind("  \"", 0) != 0) ++at;  // map rows
    ASSERT_LT(at, text.size());
    // The 5 counts two spaces, two quotes and the colon; for "funds" that compares 10 characters.
    EXPECT_EQ(text[at].substr(0, 5 + std::string(key).size()), "  \"" + std::string(key) + "\":");
    ++at;
  }
}

TEST_F(StateDumpTest, NameInUtf8AndAsShiftJisBytes) {
  // ソ has the backslash byte 0x5C as its second Shift-JIS byte; the UTF-8 text needs no escape.
  game.city.cityName = toSjis("ソ\"A");
  EXPECT_EQ(value("cityName"), "\"ソ\\\"A\"");
  // The bytes are 83 5c for ソ, 22 for the quote and 41 for A.
  EXPECT_EQ(value("cityNameSjis"), "\"835c2241\"");
}

TEST_F(StateDumpTest, NumbersAsTheGameHoldsThem) {
  game.city.funds = 3000;
  game.city.monthlyIncome = -125;
  game.city.population = 0.5f;
  game.city.powerBalance = 1e20f;
  game.city.randomState = 16777215;
  game.view.viewX = 85;
  // Too large for 32 bits, so a narrowed counter would show here.
  game.passes = 1234567890123;
  platform.beeps = 7;
  EXPECT_EQ(value("funds"), "3000");
  EXPECT_EQ(value("monthlyIncome"), "-125");
  EXPECT_EQ(value("population"), "0.5");
  EXPECT_EQ(value("powerBalance"), "1e+20");
  EXPECT_EQ(value("randomState"), "16777215");
  EXPECT_EQ(value("viewX"), "85");
  EXPECT_EQ(value("passes"), "1234567890123");
  EXPECT_EQ(value("beeps"), "7");
}

TEST_F(StateDumpTest, MapsAreTwoPlanesOfEveryCellXFastest) {
  game.city.cityMap.at(3, 0, 0) = 21;
  game.city.cityMap.at(0, 1, 1) = -40;
  game.city.fieldMap.at(111, 111, 1) = 32767;
  const std::vector<std::string> text = lines();
  std::vector<std::vector<std::string>> planes;
  for (const std::string& line : text) {
    if (line.rfind("    [", 0) != 0) continue;
    std::string row = line.substr(5);
    // Cuts the closing bracket and any comma after it, which would otherwise add to the last
    // value.
    row.erase(row.find(']'));
    std::vector<std::string> values;
    std::istringstream in(row);
    for (std::string v; std::getline(in, v, ',');) values.push_back(v);
    planes.push_back(values);
  }
  ASSERT_EQ(planes.size(), 4u);  // cityMap's two planes, then fieldMap's
  // 12544 is 112 * 112. Asserting it first keeps the indexing below in range.
  for (const auto& plane : planes) ASSERT_EQ(plane.size(), 12544u);
  EXPECT_EQ(planes[0][3], "21");
  // Cell x 0, y 1 lies at 1 * 112 + 0 in the second plane.
  EXPECT_EQ(planes[1][112], "-40");
  EXPECT_EQ(planes[3][111 * 112 + 111], "32767");
  // The same cell in the other plane stays 0, so the planes are not mixed up.
  EXPECT_EQ(planes[2][111 * 112 + 111], "0");
}

// Each 16-bit field of the calendar, the view and the tool under its own key: given values that
// all differ, no key may show another field's value.
TEST_F(StateDumpTest, EachFieldUnderItsOwnKey) {
  struct Field {
    const char* key;
    int16_t& value;
  };
  City& c = game.city;
  ViewState& v = game.view;
  const Field fields[] = {
      {"year", c.year},
      {"month", c.month},
      {"day", c.day},
      {"tickCounter", c.tickCounter},
      {"waitFactor", c.waitFactor},
      {"viewX", v.viewX},
      {"viewY", v.viewY},
      {"frameX", v.frameX},
      {"frameY", v.frameY},
      {"hoverX", v.hoverX},
      {"hoverY", v.hoverY},
      {"hoverShown", v.hoverShown},
      {"toolActive", v.toolActive},
      {"selectedType", v.selectedType},
      {"selectedRow", v.selectedRow},
      {"hiCol", v.hiCol},
      {"hiRow", v.hiRow},
      {"hiShown", v.hiShown},
      {"newCityPending", game.newCityPending},
  };
  int16_t next = 101;
  for (const Field& f : fields) f.value = next++;
  next = 101;
  for (const Field& f : fields) EXPECT_EQ(value(f.key), std::to_string(next++)) << f.key;
}

}  // namespace
}  // namespace qv
