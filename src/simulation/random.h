// The simulation's own random source: a 24-bit linear congruential generator that nothing seeds,
// so every run of the program sees the same sequence. Inline: every pass draws from it twice.
#pragma once

#include <cstdint>

#include "model/city.h"

namespace qv {

namespace random_detail {
constexpr uint32_t kMultiplier = 16598013;
constexpr uint32_t kIncrement = 12820163;
constexpr uint32_t kStateMask = (1u << 24) - 1;
constexpr float kStateRange = 16777216.0f;  // 2^24: every state divides exactly
}  // namespace random_detail

// The 24-bit generator: state * 16598013 + 12820163 mod 2^24, returned as state / 2^24.
inline float nextRandom(City& city) {
  using namespace random_detail;
  // Unsigned 32-bit wrap-around keeps the low 24 bits of the full product exact.
  city.randomState = (city.randomState * kMultiplier + kIncrement) & kStateMask;
  return static_cast<float>(city.randomState) / kStateRange;
}

// A random whole number below n: nextRandom times n in single precision, rounded down. With a
// negative n only a draw of exactly 0 gives 0, and with n = 0 every draw does.
inline int randomBelow(City& city, int n) {
  const float product = nextRandom(city) * static_cast<float>(n);
  // Rounded down by truncating and stepping down from a negative fraction: the same as
  // std::floor for every product a 16-bit n can give, without its slow generic path.
  const int whole = static_cast<int>(product);
  return whole - (product < static_cast<float>(whole) ? 1 : 0);
}

}  // namespace qv
