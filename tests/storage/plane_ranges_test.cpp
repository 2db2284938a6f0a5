// The ranges a load allows on the map planes, worked out from the tile type table: the built-in
// table's figures, and how they follow the table when its effects change.
#include "storage/plane_ranges.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

#include "platform/sjis.h"

namespace qv {
namespace {

struct Table {
  TypeTable table;
  CategoryDefaults defaults{};
};

Table builtInTable() {
  Table t;
  TypeNames names;
  TableTextReader reader(toSjis(typeTableTextUtf8()));
  reader.readTypeRows(names, t.table);
  reader.readCategoryDefaults(t.defaults);
  return t;
}

constexpr int kHighest = std::numeric_limits<int16_t>::max();
constexpr int kLowest = std::numeric_limits<int16_t>::min();

void expectRange(const PlaneRange& range, int lowest, int highest) {
  EXPECT_EQ(range.lowest, lowest);
  EXPECT_EQ(range.highest, highest);
}

// With the built-in table: the fire station (land value 40, radius 4) on all 81 cells whose areas
// reach a cell, thermal or fusion plants (-1, radius 1) on the 9 nearest; bus stops (transport
// 3, radius 4) on all 81. Jobs: the solar plant's 2 stay behind when it is removed and trees
// take 2 they never gave, so only the 16-bit range bounds jobs, less the 10 of a large factory
// (the most any building gives or takes, radius 4) on each of the 81.
TEST(PlaneRanges, OfTheBuiltInTable) {
  const PlaneRanges& ranges = builtInPlaneRanges();
  expectRange(ranges.landValue, -9, 81 * 40);
  expectRange(ranges.transport, 0, 81 * 3);
  expectRange(ranges.jobs, kLowest + 81 * 10, kHighest - 81 * 10);
  const Table t = builtInTable();
  const PlaneRanges again = planeRangesOf(t.table, t.defaults);
  expectRange(again.landValue, ranges.landValue.lowest, ranges.landValue.highest);
  expectRange(again.jobs, ranges.jobs.lowest, ranges.jobs.highest);
}

TEST(PlaneRanges, FollowTheTable) {
  struct Case {
    const char* what;
    std::function<void(TypeTable&)> change;
    std::function<PlaneRange(const PlaneRanges&)> plane;
    int lowest;
    int highest;
  };
  auto set = [](TypeTable& t, int type, int column, float value) {
    t.values[type][column] = value;
  };
  const Case cases[] = {
      {"a stronger fire station",
       [&](TypeTable& t) {
         set(t, 23, landValueEffect, 50);
         set(t, 23, totalLandValueEffect, 50);
       },
       [](const PlaneRanges& r) { return r.landValue; }, -9, 81 * 50},
      // 1 + 1 + 2 + 51 along the residential chain (radius 2); a hospital's 10 beyond.
      {"houses that give more as they grow",
       [&](TypeTable& t) {
         set(t, 10, landValueEffect, 51);
         set(t, 10, totalLandValueEffect, 55);
         set(t, 23, landValueEffect, 0);
         set(t, 23, totalLandValueEffect, 0);
         set(t, 22, landValueEffect, 0);
         set(t, 22, totalLandValueEffect, 0);
       },
       [](const PlaneRanges& r) { return r.landValue; }, -9, 25 * 55 + 56 * 10},
      {"a railway of radius 2 that gives 5",
       [&](TypeTable& t) {
         set(t, 3, transportEffect, 5);
         set(t, 3, radius, 2);
       },
       [](const PlaneRanges& r) { return r.transport; }, 0, 25 * 5 + 56 * 3},
      {"removal taking back what the solar plant and the trees gave",
       [&](TypeTable& t) {
         set(t, 25, totalJobsEffect, 2);
         set(t, 28, totalJobsEffect, 0);
       },
       [](const PlaneRanges& r) { return r.jobs; }, 0, 81 * 10},
      {"only the trees taking more than they gave",
       [&](TypeTable& t) { set(t, 25, totalJobsEffect, 2); },
       [](const PlaneRanges& r) { return r.jobs; }, kLowest + 81 * 10, 81 * 10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Table t = builtInTable();
    c.change(t.table);
    expectRange(c.plane(planeRangesOf(t.table, t.defaults)), c.lowest, c.highest);
  }
}

}  // namespace
}  // namespace qv
