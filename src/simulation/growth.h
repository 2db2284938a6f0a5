// The growth and decline of the one cell picked on every pass, and the random source they draw
// from.
#pragma once

#include "model/game.h"
#include "model/layout.h"
#include "simulation/random.h"

namespace qv {

// Growth test and growth of a zone or a level 1..3 building; hands over to declineCell. Each
// returns whether the cell changed level (and so the totals and the screen).
bool growCell(Game& game, const PickedCell& cell);
// Decline test and decline of a grown building; a zone draws for the test but never changes.
bool declineCell(Game& game, const PickedCell& cell);

// The picked cell's growth or decline test, for a zone or a building of the growth chains: out
// of line, since most picks are land, sea or a building that neither grows nor declines.
[[gnu::noinline]] bool testPickedCell(Game& game, int cellType, const PickedCell& cell);

// The zones and their growth chains (4..18): each either grows or is a top level, which can only
// decline.
constexpr bool growsOrDeclines(int type) {
  return type >= kResidentialZone && type <= kTopIndustrial;
}

// Step 6 of a pass: one visible cell picked at random and tested. Returns whether it changed
// level. Inline, as it runs on every pass.
inline bool simulateOneCell(Game& game) {
  City& city = game.city;
  const int pickCol = randomBelow(city, kViewColumns);
  const int pickRow = randomBelow(city, kViewRows);
  const int x = game.view.viewX + pickCol;
  const int y = game.view.viewY + pickRow;

  const int cellType = city.cityMap.at(x, y, 0);
  if (!growsOrDeclines(cellType)) return false;
  return testPickedCell(game, cellType, {pickCol, pickRow, x, y});
}

}  // namespace qv
