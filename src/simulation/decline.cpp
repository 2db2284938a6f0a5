// A grown building falling back one level when its own needs fail or the city runs short of
// power or water: the exact reverse of the growth into that level.
#include "model/game.h"
#include "platform/mouse.h"
#include "simulation/area.h"
#include "simulation/growth.h"
#include "simulation/overlays.h"

namespace qv {

namespace {

bool isZone(int type) {
  return type >= 4 && type <= 6;
}

}  // namespace

void declineCell(Game& game, const PickedCell& cell) {
  City& city = game.city;
  const TypeTable& table = game.table;
  // Read again: after a growth these are the grown values.
  const int cellType = city.cityMap.at(cell.x, cell.y, 0);
  const int cellLandValue = city.cityMap.at(cell.x, cell.y, 1);
  const int cellTransport = city.fieldMap.at(cell.x, cell.y, 0);
  const int cellJobs = city.fieldMap.at(cell.x, cell.y, 1);
  const int declineTarget = table.integer(cellType, declinesTo);

  // The balances are only compared with 0, not with the level's own power and water needs.
  const bool needsFail = cellLandValue < table(cellType, minLandValue) ||
                         cellJobs < table(cellType, minJobs) ||
                         cellTransport < table(cellType, minTransport) || city.waterBalance < 0 ||
                         city.powerBalance < 0;
  // Drawn on every test, zones included, whether or not a need fails.
  const bool chance = randomBelow(city, city.waitFactor) == 0;
  if (!(needsFail && chance)) return;
  if (isZone(cellType)) return;  // a zone never falls back to cleared land by itself

  hidePointer(game.platform);
  toggleOverlays(game);
  drawTile(game, declineTarget, {64 + 16 * cell.pickCol, 16 + 16 * cell.pickRow});
  city.cityMap.at(cell.x, cell.y, 0) = static_cast<int16_t>(declineTarget);
  forEachInArea(cell.x, cell.y, table.integer(cellType, radius), [&](int x, int y) {
    addToPlane(city.cityMap.at(x, y, 1), -table(cellType, landValueEffect));
    addToPlane(city.fieldMap.at(x, y, 1), -table(cellType, jobsEffect));
  });
  city.powerBalance -= table(cellType, powerEffect);
  city.waterBalance -= table(cellType, waterEffect);
  city.population -= table(cellType, populationEffect);
  city.monthlyIncome -= table(cellType, incomeEffect);
  plotMiniMapCell(game, cell.x, cell.y, declineTarget);
  toggleOverlays(game);
  showPointer(game.platform);
}

}  // namespace qv
