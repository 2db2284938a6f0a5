// Picking the one visible cell simulated on every pass, and growing a zone or building one level
// up its chain when the cell and the city meet the next level's needs.
#include "simulation/growth.h"

#include "model/game.h"
#include "model/layout.h"
#include "simulation/level_change.h"

namespace qv {

namespace {

// A zone, or a growth level below the top of its chain (4..9, 11..13, 15..17).
bool canGrow(int type) {
  return type >= kResidentialZone && type < kTopIndustrial && !isTopLevel(type);
}
// The zones and their growth chains (4..18): each either grows or is a top level, which can only
// decline.
bool growsOrDeclines(int type) {
  return type >= kResidentialZone && type <= kTopIndustrial;
}

// A pick that can change: a zone or a building of the growth chains. Out of line, because most
// picks are land, sea or a building that neither grows nor declines, and need nothing more.
[[gnu::noinline]] void testPickedCell(Game& game, int cellType, int pickCol, int pickRow, int x,
                                      int y) {
  const PickedCell cell{pickCol, pickRow, x, y};
  if (canGrow(cellType)) {
    growCell(game, cell);
  } else {
    declineCell(game, cell);  // a top level
  }
}

}  // namespace

bool simulateOneCell(Game& game) {
  City& city = game.city;
  const int pickCol = randomBelow(city, kViewColumns);
  const int pickRow = randomBelow(city, kViewRows);
  const int x = game.view.viewX + pickCol;
  const int y = game.view.viewY + pickRow;

  const int cellType = city.cityMap.at(x, y, 0);
  if (!growsOrDeclines(cellType)) return false;
  testPickedCell(game, cellType, pickCol, pickRow, x, y);
  return true;
}

void growCell(Game& game, const PickedCell& cell) {
  City& city = game.city;
  const TypeTable& table = game.table;
  const CellValues values = readCell(game, cell);
  const int growTarget = table.integer(values.type, growsTo);

  // The needs are those of the level the cell would become. The chance is drawn on every test,
  // met or not, so that the sequence of draws does not depend on the city.
  const bool needsMet = values.landValue >= table(growTarget, minLandValue) &&
                        values.jobs >= table(growTarget, minJobs) &&
                        values.transport >= table(growTarget, minTransport) &&
                        city.powerBalance >= table(growTarget, minPower) &&
                        city.waterBalance >= table(growTarget, minWater);
  const bool chance = randomBelow(city, city.waitFactor) == 0;
  if (needsMet && chance) changeLevel(game, cell, growTarget, growTarget, 1);

  // A grown cell faces the decline test of its new level at once, a failed one of its old level.
  declineCell(game, cell);
}

}  // namespace qv
