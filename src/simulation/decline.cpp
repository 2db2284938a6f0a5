// A grown building falling back one level when its own needs fail or the city runs short of
// power or water: the exact reverse of the growth into that level.
#include "model/game.h"
#include "simulation/growth.h"
#include "simulation/level_change.h"

namespace qv {

bool declineCell(Game& game, const PickedCell& cell) {
  City& city = game.city;
  const TypeTable& table = game.table;
  // Read again: after a growth these are the grown values.
  const CellValues values = readCell(game, cell);
  const int declineTarget = table.integer(values.type, declinesTo);

  // The balances are only compared with 0, not with the level's own power and water needs.
  const bool needsFail = values.landValue < table(values.type, minLandValue) ||
                         values.jobs < table(values.type, minJobs) ||
                         values.transport < table(values.type, minTransport) ||
                         city.waterBalance < 0 || city.powerBalance < 0;
  // Drawn on every test, zones included, whether or not a need fails.
  const bool chance = randomBelow(city, city.waitFactor) == 0;
  if (!(needsFail && chance)) return false;
  if (isZone(values.type)) return false;  // a zone never falls back to cleared land by itself

  changeLevel(game, cell, declineTarget, values.type, -1);
  return true;
}

}  // namespace qv
