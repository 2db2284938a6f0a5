// The figures the help and the player's guide take from the built-in table: its own copy of the
// table, the categories' types, the growth levels, the needs a building changes and what Remove
// leaves behind. Stated once here so that the pages, the guide and the tests read them alike.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/type_table.h"

namespace qv {

// The built-in table as start-up reads it.
struct BuiltInTable {
  TypeTable table;
  TypeNames names;  // Shift-JIS, as the table names them
  CategoryDefaults categoryDefaults{};
};
BuiltInTable readBuiltInTable();

// The buildable types, category by category, each category's in the order a right click
// steps through them.
std::vector<std::vector<int>> categoryTypes(const BuiltInTable& table);

// The palette's types, each once, in the palette's order.
std::vector<int> paletteTypes(const BuiltInTable& table);

// A zone's growth levels, zone by zone and level by level (1 to 4).
struct GrowthLevel {
  int zone;
  int level;
  int type;
};
std::vector<GrowthLevel> growthLevels(const BuiltInTable& table);

// The needs a building changes, in the order the help lists them: the column of what it gives,
// the column of what Remove takes back (the level's own column for transport, which has no
// total), and whether it reaches the cells around (the others count city-wide).
enum class Need { LandValue, Jobs, Transport, Power, Water, People, Tax };
struct NeedColumns {
  Need need;
  Column given;
  Column taken;
  bool area;
};
constexpr NeedColumns kNeeds[] = {
    {Need::LandValue, landValueEffect, totalLandValueEffect, true},
    {Need::Jobs, jobsEffect, totalJobsEffect, true},
    {Need::Transport, transportEffect, transportEffect, true},
    {Need::Power, powerEffect, totalPowerEffect, false},
    {Need::Water, waterEffect, totalWaterEffect, false},
    {Need::People, populationEffect, totalPopulationEffect, false},
    {Need::Tax, incomeEffect, totalIncomeEffect, false},
};

// The columns a help text may name, as the table names them ("{cost:1}"); none for another name.
std::optional<Column> namedColumn(std::string_view name);

// A building whose removal does not take back exactly what it gave: the table's total for a
// need differs from what the building (with the levels below it) added. `left` is what stays
// on the map or in the city's totals once it is removed. Transport, taken back by its own
// column, never leaves anything.
struct RemovalGap {
  enum Need { LandValue, Jobs, Power, Water, People, Tax };
  int type;
  Need need;
  int left;
};
std::vector<RemovalGap> removalGaps(const BuiltInTable& table);

// A figure with its sign: "+5", "-1", "0".
std::string signedNumber(int value);

}  // namespace qv
