// Building the selected type on the highlighted cell, and demolition, which places cleared land
// and takes away everything the removed type and its growth chain had added.
#include "simulation/construction.h"

#include "model/game.h"
#include "model/layout.h"
#include "platform/mouse.h"
#include "simulation/effects.h"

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

  game.display.showBuilt(game, hx, hy, type);
  city.funds -= table(type, cost);
  city.cityMap.at(hx, hy, 0) = static_cast<int16_t>(type);

  if (demolition) {
    demolishCell(game, hx, hy, cellType);
    return;
  }
  applyEffects(city, table, hx, hy, type, kBuildEffects, 1);
}

void demolishCell(Game& game, int hx, int hy, int removedType) {
  applyEffects(game.city, game.table, hx, hy, removedType, kDemolitionEffects, -1);
}

}  // namespace qv
