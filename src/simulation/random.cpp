// The simulation's own random source: a 24-bit linear congruential generator that nothing seeds,
// so every run of the program sees the same sequence.
#include <cmath>

#include "model/city.h"
#include "simulation/growth.h"

namespace qv {

namespace {

constexpr uint32_t kMultiplier = 16598013;
constexpr uint32_t kIncrement = 12820163;
constexpr uint32_t kStateMask = (1u << 24) - 1;
constexpr float kStateRange = 16777216.0f;  // 2^24: every state divides exactly

}  // namespace

float nextRandom(City& city) {
  // Unsigned 32-bit wrap-around keeps the low 24 bits of the full product exact.
  city.randomState = (city.randomState * kMultiplier + kIncrement) & kStateMask;
  return static_cast<float>(city.randomState) / kStateRange;
}

int randomBelow(City& city, int n) {
  // Single-precision product, then rounded down: with a negative n only a draw of exactly 0
  // gives 0, and with n = 0 every draw does.
  const float product = nextRandom(city) * static_cast<float>(n);
  return static_cast<int>(std::floor(product));
}

}  // namespace qv
