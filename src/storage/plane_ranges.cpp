// The planes' ranges, worked out from the table's effect columns along each growth chain.
#include "storage/plane_ranges.h"

#include <algorithm>
#include <limits>
#include <vector>

#include "platform/sjis.h"

namespace qv {

namespace {

// Which columns change a plane: what building gives, what growing into a level gives (growth
// never changes transport), and what demolition takes away.
struct PlaneColumns {
  int built;
  int grown;  // -1: growth leaves the plane alone
  int removed;
};

constexpr PlaneColumns kLandValue = {landValueEffect, landValueEffect, totalLandValueEffect};
constexpr PlaneColumns kTransport = {transportEffect, -1, transportEffect};
constexpr PlaneColumns kJobs = {jobsEffect, jobsEffect, totalJobsEffect};

// Every type the palette builds: each category's default and the types its right clicks step
// through.
std::vector<int> builtTypes(const TypeTable& table, const CategoryDefaults& defaults) {
  std::vector<int> types;
  for (int16_t first : defaults) {
    int type = first;
    for (int step = 0; step < kTypeCount && type >= 0 && type < kTypeCount; ++step) {
      if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
      type = table.integer(type, nextInCategory);
      if (type == first) break;
    }
  }
  return types;
}

int largestRadius(const TypeTable& table) {
  int largest = 0;
  for (int type = 0; type < kTypeCount; ++type) {
    largest = std::max(largest, table.integer(type, radius));
  }
  return largest;
}

PlaneRange rangeOf(const TypeTable& table, const std::vector<int>& built, PlaneColumns columns) {
  const int reach = largestRadius(table);
  // By the distance d (0..reach) of a building from the cell: the most and least a building
  // there leaves, the most its demolition takes and adds at once.
  std::vector<int> most(reach + 1, 0), least(reach + 1, 0), takes(reach + 1, 0), adds(reach + 1, 0);
  bool driftsUp = false;
  bool driftsDown = false;
  for (int first : built) {
    std::vector<int> left(reach + 1, 0);
    auto covers = [&](int type, int d) { return d <= table.integer(type, radius); };
    // The building stands as `type` with `left` given at each distance; it may be demolished.
    auto stands = [&](int type) {
      for (int d = 0; d <= reach; ++d) {
        const int taken = covers(type, d) ? table.integer(type, columns.removed) : 0;
        most[d] = std::max(most[d], left[d]);
        least[d] = std::min(least[d], left[d]);
        takes[d] = std::max(takes[d], taken);
        adds[d] = std::max(adds[d], -taken);
        driftsUp = driftsUp || left[d] > taken;
        driftsDown = driftsDown || left[d] < taken;
      }
    };
    for (int d = 0; d <= reach; ++d) {
      left[d] = covers(first, d) ? table.integer(first, columns.built) : 0;
    }
    stands(first);
    // Growth one level at a time; a decline takes back exactly the level's growth.
    int type = first;
    for (int step = 0; step < kTypeCount; ++step) {
      type = table.integer(type, growsTo);
      if (type <= 0 || type >= kTypeCount) break;
      for (int d = 0; d <= reach; ++d) {
        if (columns.grown >= 0 && covers(type, d)) left[d] += table.integer(type, columns.grown);
      }
      stands(type);
    }
  }
  int highest = 0;
  int lowest = 0;
  int mostAdded = 0;
  int mostTaken = 0;
  for (int d = 0; d <= reach; ++d) {
    const int cells = d == 0 ? 1 : 8 * d;  // the ring of cells at distance d
    highest += cells * most[d];
    lowest += cells * least[d];
    mostAdded += cells * std::max(most[d], adds[d]);
    mostTaken += cells * std::max(-least[d], takes[d]);
  }
  if (driftsUp) highest = std::numeric_limits<int16_t>::max() - mostAdded;
  if (driftsDown) lowest = std::numeric_limits<int16_t>::min() + mostTaken;
  return {lowest, highest};
}

}  // namespace

PlaneRanges planeRangesOf(const TypeTable& table, const CategoryDefaults& defaults) {
  const std::vector<int> built = builtTypes(table, defaults);
  return {rangeOf(table, built, kLandValue), rangeOf(table, built, kTransport),
          rangeOf(table, built, kJobs)};
}

const PlaneRanges& builtInPlaneRanges() {
  static const PlaneRanges ranges = [] {
    TableTextReader reader(toSjis(typeTableTextUtf8()));
    TypeNames names;
    TypeTable table;
    CategoryDefaults defaults{};
    reader.readTypeRows(names, table);
    reader.readCategoryDefaults(defaults);
    return planeRangesOf(table, defaults);
  }();
  return ranges;
}

}  // namespace qv
