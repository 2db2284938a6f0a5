// The shared step of growth and decline: one rung of a growth chain, its exact effects, and the
// picture kept in step under the XOR overlays.
#include "simulation/level_change.h"

#include "model/game.h"
#include "model/layout.h"
#include "simulation/effects.h"

namespace qv {

CellValues readCell(const Game& game, const PickedCell& cell) {
  const City& city = game.city;
  return {city.cityMap.at(cell.x, cell.y, 0), city.cityMap.at(cell.x, cell.y, 1),
          city.fieldMap.at(cell.x, cell.y, 0), city.fieldMap.at(cell.x, cell.y, 1)};
}

void changeLevel(Game& game, const PickedCell& cell, int newType, int levelType, int sign) {
  City& city = game.city;
  game.display.beginLevelChange(game, cell, newType);
  city.cityMap.at(cell.x, cell.y, 0) = static_cast<int16_t>(newType);
  applyEffects(city, game.table, cell.x, cell.y, levelType, kLevelEffects, sign);
  game.display.endLevelChange(game, cell, newType);
}

}  // namespace qv
