// The random source and the growth and decline of the one cell picked on every pass.
#pragma once

#include <cstdint>

namespace qv {

struct City;
struct Game;

// The 24-bit generator: state * 16598013 + 12820163 mod 2^24, returned as state / 2^24.
float nextRandom(City& city);
// A random whole number below n: nextRandom times n in single precision, rounded down.
int randomBelow(City& city, int n);

void simulateOneCell(Game& game);

// The cell picked by simulateOneCell: its place in the view and on the map.
struct PickedCell {
  int pickCol = 0;  // 0..26
  int pickRow = 0;  // 0..22
  int x = 0;        // viewX + pickCol
  int y = 0;        // viewY + pickRow
};

// Growth test and growth of a zone or a level 1..3 building; hands over to declineCell.
void growCell(Game& game, const PickedCell& cell);
// Decline test and decline of a grown building; a zone draws for the test but never changes.
void declineCell(Game& game, const PickedCell& cell);

}  // namespace qv
