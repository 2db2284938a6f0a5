// Picking the one visible cell simulated on every pass, and growing a zone or building one level
// up its chain when the cell and the city meet the next level's needs.
#include "simulation/growth.h"

#include "model/game.h"
#include "simulation/level_change.h"

namespace qv {

namespace {

// A zone, or a growth level below the top of its chain (4..9, 11..13, 15..17).
bool canGrow(int type) {
  return type >= kResidentialZone && type < kTopIndustrial && !isTopLevel(type);
}

}  // namespace

bool testPickedCell(Game& game, int cellType, const PickedCell& cell) {
  if (canGrow(cellType)) return growCell(game, cell);
  return declineCell(game, cell);  // a top level
}

bool growCell(Game& game, const PickedCell& cell) {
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
  const bool grown = needsMet && chance;
  if (grown) changeLevel(game, cell, growTarget, growTarget, 1);

  // A grown cell faces the decline test of its new level at once, a failed one of its old level.
  const bool declined = declineCell(game, cell);
  return grown || declined;
}

}  // namespace qv
