// One step up or down a growth chain on the picked cell: the tile and mini-map pixel change with
// the overlays lifted, and one level's effects are added (growth) or taken back (decline).
#pragma once

#include "simulation/growth.h"

namespace qv {

struct Game;

// The cell's own values as read at the moment of a growth or decline test.
struct CellValues {
  int type;
  int landValue;
  int transport;
  int jobs;
};
CellValues readCell(const Game& game, const PickedCell& cell);

// The cell becomes newType; the effects of levelType over its radius are added (sign 1) or taken
// away (sign -1). Growth passes the new level for both, decline the level it leaves.
void changeLevel(Game& game, const PickedCell& cell, int newType, int levelType, int sign);

}  // namespace qv
