// The tile type table: one row a type (34 today) x 25 real columns, the type names and the category
// defaults, read once from the built-in table text; the same reader hands the layout its captions.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "model/type_table_text.h"

namespace qv {

constexpr int kTypeCount = countTypeRows(kTableText);
constexpr int kColumnCount = 25;
constexpr int kCategoryCount = 10;

// The tile types the rules name by number; every other type is known only by its table row.
constexpr int kSea = 0;
constexpr int kClearedLand = 1;  // also the type the demolition tool places
constexpr int kResidentialZone = 4;
constexpr int kCommercialZone = 5;
constexpr int kIndustrialZone = 6;
// Each zone grows through four levels: 7..10, 11..14 and 15..18; these are the tops.
constexpr int kTopResidential = 10;
constexpr int kTopCommercial = 14;
constexpr int kTopIndustrial = 18;

constexpr bool isZone(int type) {
  return type >= kResidentialZone && type <= kIndustrialZone;
}
constexpr bool isTopLevel(int type) {
  return type == kTopResidential || type == kTopCommercial || type == kTopIndustrial;
}

// Column numbers of TypeTable, named as the game names them.
enum Column : int {
  minLandValue = 0,
  minJobs = 1,
  minTransport = 2,
  minPower = 3,
  minWater = 4,
  cost = 5,
  landValueEffect = 6,
  jobsEffect = 7,
  transportEffect = 8,
  powerEffect = 9,
  waterEffect = 10,
  radius = 11,
  populationEffect = 12,
  incomeEffect = 13,
  nextInCategory = 14,
  growsTo = 15,
  declinesTo = 16,
  totalLandValueEffect = 17,
  totalJobsEffect = 18,
  totalPowerEffect = 19,
  totalWaterEffect = 20,
  reserved = 21,
  totalIncomeEffect = 22,
  miniMapColour = 23,
  totalPopulationEffect = 24,
};

struct TypeTable {
  std::array<std::array<float, kColumnCount>, kTypeCount> values{};

  float operator()(int type, int column) const { return values[type][column]; }
  // The value rounded to an integer, half to even. Every stored value is whole, so the simulation
  // asks this on its busiest path: inline, with the rounding only for a value that is not.
  int integer(int type, int column) const {
    const float value = values[type][column];
    const int whole = static_cast<int>(value);
    return static_cast<float>(whole) == value ? whole : roundedInteger(value);
  }

 private:
  static int roundedInteger(float value);
};

using TypeNames = std::array<std::string, kTypeCount>;  // Shift-JIS, unpadded
using CategoryDefaults = std::array<int16_t, kCategoryCount>;

// The built-in table text as UTF-8 (the reader works on its Shift-JIS form).
std::string_view typeTableTextUtf8();

// One forward pass over the table text with a single read position.
class TableTextReader {
 public:
  explicit TableTextReader(std::string sjisText);

  // The next item: quoted (kept whole, blanks included) or unquoted (blanks of either width
  // around it removed). Rows run on into the next row.
  std::string nextItem();
  float nextReal();
  int16_t nextInteger();

  void readTypeRows(TypeNames& names, TypeTable& table);  // types 0..33: name, then 25 values
  void readCategoryDefaults(CategoryDefaults& defaults);
  std::string nextCaption() { return nextItem(); }

 private:
  size_t charLength(size_t at) const;
  size_t blankLength(size_t at) const;
  void skipDelimiter();

  std::string text_;
  size_t pos_ = 0;
};

}  // namespace qv
