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

}  // namespace qv
