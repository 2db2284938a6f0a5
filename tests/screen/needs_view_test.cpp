// The needs view: each zone's or building's first unmet need, as the growth test reads it,
// the tint of each kind over the frame's copy, the legend and the lines about the pointer's
// cell; the game's own picture and state stay as they were.
#include "screen/needs_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "model/state_dump.h"
#include "platform/overlay.h"
#include "screen/dispatch_test_city.h"
#include "support/golden.h"

namespace qv {
namespace {

using test::RunningCity;

class NeedsViewTest : public RunningCity {
 protected:
  // Puts `type` at map cell (x, y) with its own land value, jobs and transport.
  void put(int x, int y, int type, int land, int jobs, int transport) {
    game.city.cityMap.at(x, y, 0) = static_cast<int16_t>(type);
    game.city.cityMap.at(x, y, 1) = static_cast<int16_t>(land);
    game.city.fieldMap.at(x, y, 1) = static_cast<int16_t>(jobs);
    game.city.fieldMap.at(x, y, 0) = static_cast<int16_t>(transport);
  }
};

// The growth test's order: land value, jobs, transport, power, water; all met is ready; the tops
// of the chains are shown as such; anything else is no zone.
TEST_F(NeedsViewTest, EachCellShowsWhatItsNextLevelLacksFirst) {
  struct Case {
    const char* what;
    int type, land, jobs, transport;
    float power, water;
    Lack lack;
  };
  // A residential zone (4) grows into 7: land 5, jobs 0, transport 1, power 1, water 1.
  // A house (8) into 9: land 80, jobs 6, transport 3, power 1, water 2.
  const Case cases[] = {
      {"bare zone", 4, 0, 0, 0, 0, 0, Lack::LandValue},
      {"land value one short", 4, 4, 9, 9, 9, 9, Lack::LandValue},
      {"no transport", 4, 5, 0, 0, 9, 9, Lack::Transport},
      {"no power", 4, 5, 0, 1, 0, 9, Lack::Power},
      {"no water", 4, 5, 0, 1, 1, 0, Lack::Water},
      {"all met", 4, 5, 0, 1, 1, 1, Lack::Ready},
      {"jobs before transport", 8, 80, 5, 0, 9, 9, Lack::Jobs},
      {"water two needed", 8, 80, 6, 3, 1, 1, Lack::Water},
      {"a house ready", 8, 80, 6, 3, 1, 2, Lack::Ready},
      {"top of the chain", 10, 0, 0, 0, 0, 0, Lack::TopLevel},
      {"a factory's top", 18, 0, 0, 0, 0, 0, Lack::TopLevel},
      {"a road", 2, 99, 99, 99, 99, 99, Lack::None},
      {"cleared land", 1, 99, 99, 99, 99, 99, Lack::None},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    put(20, 20, c.type, c.land, c.jobs, c.transport);
    game.city.powerBalance = c.power;
    game.city.waterBalance = c.water;
    EXPECT_EQ(lackOfCell(game, 20, 20), c.lack);
  }
}

// Drawn over a copy of the frame: each visible cell framed in its lack's colour and tinted
// inside half its own colour and half its lack's,
// the others untouched; the legend on the view's last row; the pointer's lines above it. The
// pages and the state stay as they were.
TEST_F(NeedsViewTest, TheViewIsTintedWithALegendAndThePointersLines) {
  put(3, 4, 4, 0, 0, 0);   // view cell (3, 4): lacks land value
  put(5, 4, 4, 5, 0, 0);   // lacks transport
  put(7, 4, 10, 0, 0, 0);  // top
  game.city.powerBalance = 12;
  game.city.waterBalance = 3;
  const std::string before = dumpState(game);
  const std::vector<uint32_t> plain = test::composedFrame(game.screen);
  std::vector<uint32_t> frame = plain;
  drawNeedsView(frame, game, Point{64 + 16 * 3 + 5, 16 + 16 * 4 + 5});
  EXPECT_EQ(dumpState(game), before) << "the needs view changed the game";
  EXPECT_EQ(test::composedFrame(game.screen), plain) << "the needs view drew into the pages";

  const auto at = [](const std::vector<uint32_t>& f, int x, int y) {
    return f[static_cast<size_t>(y) * kScreenWidth + x];
  };
  const auto tinted = [&](int c, int r, uint32_t colour) {
    for (int y = 0; y < 16; ++y)
      for (int x = 0; x < 16; ++x) {
        const int px = 64 + 16 * c + x, py = 16 + 16 * r + y;
        const uint32_t p = at(plain, px, py);
        const bool edge = x < 2 || y < 2 || x >= 14 || y >= 14;
        const uint32_t want =
            0xFF000000 | (edge ? colour : ((p & 0xFEFEFE) >> 1) + ((colour & 0xFEFEFE) >> 1));
        if (at(frame, px, py) != want) return false;
      }
    return true;
  };
  EXPECT_TRUE(tinted(3, 4, kLackColours[0]));  // land value, green
  EXPECT_TRUE(tinted(5, 4, kLackColours[2]));  // transport, yellow
  EXPECT_TRUE(tinted(7, 4, kLackColours[5]));  // top
  // Cleared land is no zone: untouched.
  for (int y = 16 + 16 * 6; y < 16 + 16 * 7; ++y)
    for (int x = 64; x < 64 + 16 * 27; ++x) ASSERT_EQ(at(frame, x, y), at(plain, x, y));
  // The legend: black from the view's last row, a square of the first colour, then its name.
  EXPECT_EQ(at(frame, 64, 368), 0xFF000000u);
  EXPECT_EQ(at(frame, 70, 375), 0xFF000000u | kLackColours[0]);
  // The pointer's lines stand on rows 22 and 23 of the view, from pixel 68.
  const std::array<std::string, 2> lines = needsLines(game, 3, 4);
  EXPECT_EQ(lines[0], toSjis("地価 0/5　仕事 0/0　交通 0/1"));
  EXPECT_EQ(lines[1], toSjis("電力の余り 12/1　水の余り 3/1"));
  std::vector<uint32_t> expected(kPagePixels, 0xFF000000);
  drawTextAt(expected, 68, 336, lines[0], 0xFFFFFFFF, 0xFF000000);
  for (int y = 336; y < 352; ++y)
    for (int x = 68; x < 68 + 8 * static_cast<int>(lines[0].size()); ++x)
      ASSERT_EQ(at(frame, x, y), at(expected, x, y)) << x << "," << y;
  // A cell that cannot grow shows its own values and no needs.
  EXPECT_EQ(needsLines(game, 7, 4)[0], toSjis("地価 0/-　仕事 0/-　交通 0/-"));
}

}  // namespace
}  // namespace qv
