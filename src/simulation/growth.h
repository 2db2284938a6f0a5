// The growth and decline of the one cell picked on every pass, and the random source they draw
// from.
#pragma once

#include "model/game.h"
#include "simulation/random.h"

namespace qv {

// Returns whether the pick was a zone or a building of a growth chain, the only cells that may
// change (and so change the totals or the screen).
bool simulateOneCell(Game& game);

// Growth test and growth of a zone or a level 1..3 building; hands over to declineCell.
void growCell(Game& game, const PickedCell& cell);
// Decline test and decline of a grown building; a zone draws for the test but never changes.
void declineCell(Game& game, const PickedCell& cell);

}  // namespace qv
