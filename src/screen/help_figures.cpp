// The built-in table's figures as the help tells them.
#include "screen/help_figures.h"

#include <algorithm>

#include "platform/sjis.h"

namespace qv {

namespace {

struct NamedColumn {
  std::string_view name;
  Column column;
};
// These are the only columns a help text can name. The totals and the links between types are not
// among them, so a text that names one makes the fill throw.
constexpr NamedColumn kNamedColumns[] = {
    {"minLandValue", minLandValue},
    {"minJobs", minJobs},
    {"minTransport", minTransport},
    {"minPower", minPower},
    {"minWater", minWater},
    {"cost", cost},
    {"landValueEffect", landValueEffect},
    {"jobsEffect", jobsEffect},
    {"transportEffect", transportEffect},
    {"powerEffect", powerEffect},
    {"waterEffect", waterEffect},
    {"radius", radius},
    {"populationEffect", populationEffect},
    {"incomeEffect", incomeEffect},
};

}  // namespace

// Only a value above zero needs a sign added: 5 gives "+5", -1 brings its own minus and 0 stays
// "0".
std::string signedNumber(int value) {
  // Appended, not added to a literal: GCC 12 warns falsely about the latter (-Wrestrict).
  std::string text = value > 0 ? "+" : "";
  text += std::to_string(value);
  return text;
}

std::optional<Column> namedColumn(std::string_view name) {
  for (const NamedColumn& c : kNamedColumns) {
    if (c.name == name) return c.column;
  }
  return std::nullopt;
}

// The text is converted to Shift-JIS before it is read, so the names in the result are Shift-JIS
// too.
BuiltInTable readBuiltInTable() {
  BuiltInTable t;
  TableTextReader reader(toSjis(typeTableTextUtf8()));
  reader.readTypeRows(t.names, t.table);
  reader.readCategoryDefaults(t.categoryDefaults);
  return t;
}

std::vector<std::vector<int>> categoryTypes(const BuiltInTable& table) {
  std::vector<std::vector<int>> categories;
  for (int16_t first : table.categoryDefaults) {
    std::vector<int> types = {first};
    // The types of a category form a ring: if 5 leads to 6, 6 to 7 and 7 back to 5, the result is
    // 5, 6, 7. The size limit ends the walk should a chain never come back to its first type.
    for (int t = table.table.integer(first, nextInCategory);
         t != first && types.size() < static_cast<size_t>(kTypeCount);
         t = table.table.integer(t, nextInCategory)) {
      types.push_back(t);
    }
    categories.push_back(types);
  }
  return categories;
}

std::vector<int> paletteTypes(const BuiltInTable& table) {
  std::vector<int> types;
  for (const auto& category : categoryTypes(table)) {
    for (int t : category) {
      // A type that is in two categories keeps its first place.
      if (std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
    }
  }
  return types;
}

std::vector<GrowthLevel> growthLevels(const BuiltInTable& table) {
  const TypeTable& t = table.table;
  std::vector<GrowthLevel> levels;
  for (int zone = 0; zone < kTypeCount; ++zone) {
    // A zone is a type that grows into another but declines into none, the bottom of a chain. It
    // is not a level itself: level 1 is what it grows into.
    if (t.integer(zone, growsTo) == 0 || t.integer(zone, declinesTo) != 0) continue;
    int level = 1;
    // A growsTo of 0 ends the chain, and the limit on `level` ends one that runs in a circle.
    for (int type = t.integer(zone, growsTo); type > 0 && type < kTypeCount && level <= kTypeCount;
         type = t.integer(type, growsTo), ++level) {
      levels.push_back({zone, level, type});
    }
  }
  return levels;
}

std::vector<RemovalGap> removalGaps(const BuiltInTable& table) {
  const TypeTable& t = table.table;
  // The palette's types, then the growth levels, zone by zone.
  std::vector<int> types = paletteTypes(table);
  for (const GrowthLevel& level : growthLevels(table)) {
    if (std::find(types.begin(), types.end(), level.type) == types.end()) {
      types.push_back(level.type);
    }
  }
  std::vector<RemovalGap> gaps;
  for (int type : types) {
    int need = 0;
    for (const NeedColumns& n : kNeeds) {
      // Transport is given and taken by the same column and is skipped without counting. `need`
      // thus follows RemovalGap::Need: People is entry 5 of kNeeds but 4 here. A change of order
      // in either must be made in both.
      if (n.taken == n.given) continue;
      // A cell of a growth level gave what every level below it gave too.
      int given = 0;
      int steps = 0;
      // Walks down by declinesTo and adds up what each step gave. With 4, 3 and 2 on the way down
      // `given` is 9; if the type's total is 8, 1 stays behind. A negative `left` means that more
      // is taken than was given.
      for (int level = type; level > 0 && level < kTypeCount && steps < kTypeCount;
           level = t.integer(level, declinesTo), ++steps) {
        given += t.integer(level, n.given);
      }
      const int left = given - t.integer(type, n.taken);
      if (left != 0) gaps.push_back({type, static_cast<RemovalGap::Need>(need), left});
      ++need;
    }
  }
  return gaps;
}

}  // namespace qv
