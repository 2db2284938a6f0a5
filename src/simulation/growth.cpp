// Picking the one visible cell simulated on every pass, and growing a zone or building one level
// up its chain when the cell and the city meet the next level's needs.
#include "simulation/growth.h"
#include "model/game.h"
#include "platform/mouse.h"
#include "simulation/area.h"
#include "simulation/overlays.h"

namespace qv {

namespace {

constexpr int kViewColumns = 27;
constexpr int kViewRows = 23;

bool canGrow(int type) {
  return (type >= 4 && type <= 9) || (type >= 11 && type <= 13) || (type >= 15 && type <= 17);
}
bool isTopLevel(int type) {
  return type == 10 || type == 14 || type == 18;
}

}  // namespace

void simulateOneCell(Game& game) {
  City& city = game.city;
  PickedCell cell;
  cell.pickCol = randomBelow(city, kViewColumns);
  cell.pickRow = randomBelow(city, kViewRows);
  cell.x = game.view.viewX + cell.pickCol;
  cell.y = game.view.viewY + cell.pickRow;

  const int cellType = city.cityMap.at(cell.x, cell.y, 0);
  if (canGrow(cellType)) {
    growCell(game, cell);
  } else if (isTopLevel(cellType)) {
    declineCell(game, cell);
  }
}

void growCell(Game& game, const PickedCell& cell) {
  City& city = game.city;
  const TypeTable& table = game.table;
  const int cellType = city.cityMap.at(cell.x, cell.y, 0);
  const int cellLandValue = city.cityMap.at(cell.x, cell.y, 1);
  const int cellTransport = city.fieldMap.at(cell.x, cell.y, 0);
  const int cellJobs = city.fieldMap.at(cell.x, cell.y, 1);
  const int growTarget = table.integer(cellType, growsTo);

  // The needs are those of the level the cell would become. The chance is drawn on every test,
  // met or not, so that the sequence of draws does not depend on the city.
  const bool needsMet = cellLandValue >= table(growTarget, minLandValue) &&
                        cellJobs >= table(growTarget, minJobs) &&
                        cellTransport >= table(growTarget, minTransport) &&
                        city.powerBalance >= table(growTarget, minPower) &&
                        city.waterBalance >= table(growTarget, minWater);
  const bool chance = randomBelow(city, city.waitFactor) == 0;

  if (needsMet && chance) {
    hidePointer(game.platform);
    toggleOverlays(game);
    drawTile(game, growTarget, {64 + 16 * cell.pickCol, 16 + 16 * cell.pickRow});
    city.cityMap.at(cell.x, cell.y, 0) = static_cast<int16_t>(growTarget);
    // Growth never changes transport: only construction gives it.
    forEachInArea(cell.x, cell.y, table.integer(growTarget, radius), [&](int x, int y) {
      addToPlane(city.cityMap.at(x, y, 1), table(growTarget, landValueEffect));
      addToPlane(city.fieldMap.at(x, y, 1), table(growTarget, jobsEffect));
    });
    city.powerBalance += table(growTarget, powerEffect);
    city.waterBalance += table(growTarget, waterEffect);
    city.population += table(growTarget, populationEffect);
    city.monthlyIncome += table(growTarget, incomeEffect);
    plotMiniMapCell(game, cell.x, cell.y, growTarget);
    toggleOverlays(game);
    showPointer(game.platform);
  }

  // A grown cell faces the decline test of its new level at once, a failed one of its old level.
  declineCell(game, cell);
}

}  // namespace qv
