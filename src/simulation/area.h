// Changing the map planes the way the game stores them: a table value added to a 16-bit cell
// value, over a square area of effect.
#pragma once

#include <cstdint>

#include "model/city.h"
#include "platform/numbers.h"

namespace qv {

// The sum is formed in single precision and stored rounded; a result outside 16 bits stops the
// program with kOverflow, as any integer overflow does.
inline void addToPlane(int16_t& value, float delta) {
  value = roundToInteger(static_cast<double>(static_cast<float>(value) + delta));
}

// Calls visit(x, y) for the (2r + 1) x (2r + 1) cells centred on (x, y), row by row.
template <typename Visit>
void forEachInArea(int x, int y, int r, Visit visit) {
  for (int dy = -r; dy <= r; ++dy) {
    for (int dx = -r; dx <= r; ++dx) visit(x + dx, y + dy);
  }
}

}  // namespace qv
