// The shared step of growth and decline: one rung of a growth chain, its exact effects, and the
// picture kept in step under the XOR overlays.
#include "simulation/level_change.h"

#include "model/game.h"
#include "model/layout.h"
#include "platform/mouse.h"
#include "simulation/area.h"
#include "simulation/overlays.h"

namespace qv {

CellValues readCell(const Game& game, const PickedCell& cell) {
  const City& city = game.city;
  return {city.cityMap.at(cell.x, cell.y, 0), city.cityMap.at(cell.x, cell.y, 1),
          city.fieldMap.at(cell.x, cell.y, 0), city.fieldMap.at(cell.x, cell.y, 1)};
}

void changeLevel(Game& game, const PickedCell& cell, int newType, int levelType, int sign) {
  City& city = game.city;
  const TypeTable& table = game.table;
  const auto effect = [&](Column column) {
    return static_cast<float>(sign) * table(levelType, column);
  };

  hidePointer(game.platform);
  toggleOverlays(game);
  drawTile(game, newType, viewCellPoint(cell.pickCol, cell.pickRow));
  city.cityMap.at(cell.x, cell.y, 0) = static_cast<int16_t>(newType);
  // Growth and decline never change transport: only construction gives it.
  forEachInArea(cell.x, cell.y, table.integer(levelType, radius), [&](int x, int y) {
    addToPlane(city.cityMap.at(x, y, 1), effect(landValueEffect));
    addToPlane(city.fieldMap.at(x, y, 1), effect(jobsEffect));
  });
  city.powerBalance += effect(powerEffect);
  city.waterBalance += effect(waterEffect);
  city.population += effect(populationEffect);
  city.monthlyIncome += effect(incomeEffect);
  plotMiniMapCell(game, cell.x, cell.y, newType);
  toggleOverlays(game);
  showPointer(game.platform);
}

}  // namespace qv
