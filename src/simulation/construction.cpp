// Building the selected type on the highlighted cell, and demolition, which places cleared land
// and takes away everything the removed type and its growth chain had added.
#include "simulation/construction.h"

#include "model/game.h"
#include "model/layout.h"
#include "platform/mouse.h"
#include "simulation/area.h"
#include "simulation/overlays.h"

namespace qv {

namespace {

constexpr int kDemolitionRow = kFirstCategoryRow;  // category 0, whose type is cleared land

}  // namespace

void buildOnCell(Game& game) {
  City& city = game.city;
  const ViewState& view = game.view;
  const TypeTable& table = game.table;
  const int type = view.selectedType;

  // The funds come first: a tool the city cannot pay for beeps wherever it is used.
  if (table(type, cost) > city.funds) {
    beep(game.platform);
    return;
  }

  const int hx = view.viewX + view.hiCol - kViewCol16;
  const int hy = view.viewY + view.hiRow - kViewRow16;
  const bool demolition = view.selectedRow == kDemolitionRow;
  const int cellType = city.cityMap.at(hx, hy, 0);
  if (cellType == kSea) return;
  if (!demolition && cellType != kClearedLand) return;
  if (demolition && cellType == kClearedLand) return;

  // The highlight sits on this tile: off before the tile is drawn, on again over the new one.
  const Point tile{kCellPixels * view.hiCol, kCellPixels * view.hiRow};
  hidePointer(game.platform);
  game.screen.drawImage(tile, game.images.cellHighlight, 0, DrawMode::Xor);
  drawTile(game, type, tile);
  city.funds -= table(type, cost);
  game.screen.drawImage(tile, game.images.cellHighlight, 0, DrawMode::Xor);

  city.cityMap.at(hx, hy, 0) = static_cast<int16_t>(type);

  // The view frame may run over the cell's mini-map pixel.
  const Point frame{view.frameX, view.frameY};
  game.screen.drawImage(frame, game.images.viewFrame, 0, DrawMode::Xor);
  plotMiniMapCell(game, hx, hy, type);
  game.screen.drawImage(frame, game.images.viewFrame, 0, DrawMode::Xor);
  showPointer(game.platform);

  if (demolition) {
    demolishCell(game, hx, hy, cellType);
    return;
  }

  forEachInArea(hx, hy, table.integer(type, radius), [&](int x, int y) {
    addToPlane(city.cityMap.at(x, y, 1), table(type, landValueEffect));
    addToPlane(city.fieldMap.at(x, y, 0), table(type, transportEffect));
    addToPlane(city.fieldMap.at(x, y, 1), table(type, jobsEffect));
  });
  city.powerBalance += table(type, powerEffect);
  city.waterBalance += table(type, waterEffect);
  city.monthlyIncome += table(type, incomeEffect);
  city.population += table(type, populationEffect);
}

void demolishCell(Game& game, int hx, int hy, int removedType) {
  City& city = game.city;
  const TypeTable& table = game.table;

  // The total columns hold what the whole growth chain up to this level added; transport is
  // only ever given by construction, so its own column serves.
  forEachInArea(hx, hy, table.integer(removedType, radius), [&](int x, int y) {
    addToPlane(city.cityMap.at(x, y, 1), -table(removedType, totalLandValueEffect));
    addToPlane(city.fieldMap.at(x, y, 0), -table(removedType, transportEffect));
    addToPlane(city.fieldMap.at(x, y, 1), -table(removedType, totalJobsEffect));
  });
  city.powerBalance -= table(removedType, totalPowerEffect);
  city.waterBalance -= table(removedType, totalWaterEffect);
  city.population -= table(removedType, totalPopulationEffect);
  city.monthlyIncome -= table(removedType, totalIncomeEffect);
}

}  // namespace qv
