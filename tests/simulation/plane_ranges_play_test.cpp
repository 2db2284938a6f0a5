// The ranges a load allows on the planes (storage/plane_ranges.h) against play itself: a city
// built, demolished and grown at random never leaves them, and the buildings that can all reach
// one cell take it to their ends.
#include "storage/plane_ranges.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <vector>

#include "simulation/sim_city.h"

namespace qv {
namespace {

using test::SimCity;

// Every value of the three planes within its range; names the first cell outside.
::testing::AssertionResult planesWithin(const City& city, const PlaneRanges& ranges) {
  struct Plane {
    const char* name;
    const Grid& grid;
    int plane;
    PlaneRange range;
  };
  for (const Plane& p : {Plane{"land value", city.cityMap, 1, ranges.landValue},
                         Plane{"transport", city.fieldMap, 0, ranges.transport},
                         Plane{"jobs", city.fieldMap, 1, ranges.jobs}}) {
    for (int y = 0; y < kMapSize; ++y) {
      for (int x = 0; x < kMapSize; ++x) {
        if (!p.range.holds(p.grid.at(x, y, p.plane))) {
          return ::testing::AssertionFailure()
                 << p.name << " " << p.grid.at(x, y, p.plane) << " at (" << x << ", " << y << ")";
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

TEST(PlaneRangesInPlay, TheBuildingsThatAllReachACellTakeItToTheEnd) {
  const PlaneRanges& ranges = builtInPlaneRanges();
  struct Case {
    const char* what;
    int type;
    int side;  // the square of them around the cell
    std::function<int(const SimCity&, int, int)> value;
    int end;
  };
  const Case cases[] = {
      {"fire stations", 23, 9, [](const SimCity& s, int x, int y) { return s.landValueAt(x, y); },
       ranges.landValue.highest},
      {"bus stops", 31, 9, [](const SimCity& s, int x, int y) { return s.transportAt(x, y); },
       ranges.transport.highest},
      {"thermal plants", 26, 3, [](const SimCity& s, int x, int y) { return s.landValueAt(x, y); },
       ranges.landValue.lowest},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SimCity s;
    s.city.funds = 1e8f;
    s.setView(40, 40);
    const int half = c.side / 2;
    for (int dy = -half; dy <= half; ++dy) {
      for (int dx = -half; dx <= half; ++dx) s.build(53 + dx, 51 + dy, c.type);
    }
    EXPECT_EQ(c.value(s, 53, 51), c.end);
    EXPECT_TRUE(planesWithin(s.city, ranges));
  }
}

TEST(PlaneRangesInPlay, ACityBuiltDemolishedAndGrownAtRandomStaysWithinThem) {
  const PlaneRanges& ranges = builtInPlaneRanges();
  SimCity s;
  s.city.funds = 1e9f;
  s.city.waitFactor = 1;
  s.setView(40, 40);
  // Every type of the palette, each category's defaults and the types its right clicks reach.
  std::vector<int> palette;
  for (int16_t first : s.game.categoryDefaults) {
    int type = first;
    do {
      palette.push_back(type);
      type = s.table.integer(type, nextInCategory);
    } while (type != first);
  }
  // Power and water first, so that zones grow.
  for (int x = 40; x < 46; ++x) s.build(x, 40, 27);
  for (int x = 40; x < 46; ++x) s.build(x, 41, 33);
  std::minstd_rand random(25);
  int grown = 0;
  for (int step = 0; step < 4000; ++step) {
    const int x = 40 + static_cast<int>(random() % 27);
    const int y = 42 + static_cast<int>(random() % 21);
    const int type = random() % 4 == 0 ? kClearedLand : palette[random() % palette.size()];
    s.build(x, y, type);
    if (step % 8 == 0) s.passes(40);
    if (step % 200 == 0) {
      ASSERT_TRUE(planesWithin(s.city, ranges)) << "step " << step;
    }
  }
  for (int16_t type : s.city.cityMap.words) grown += type >= 7 && type <= 18;
  EXPECT_GT(grown, 20) << "the city should have grown";
  EXPECT_TRUE(planesWithin(s.city, ranges));
}

}  // namespace
}  // namespace qv
