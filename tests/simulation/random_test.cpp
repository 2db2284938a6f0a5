// The simulation's random source: its fixed sequence and the whole numbers drawn from it.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "model/city.h"
#include "simulation/growth.h"

namespace qv {
namespace {

TEST(NextRandom, FirstThreeValuesFromTheFixedStart) {
  auto city = std::make_unique<City>();
  ASSERT_EQ(city->randomState, 327680u);
  struct Step {
    float value;
    uint32_t state;
  };
  const Step steps[] = {{0.7055475115776062f, 11837123u},
                        {0.5334240198135376f, 8949370u},
                        {0.5795186161994934f, 9722709u}};
  for (const Step& step : steps) {
    EXPECT_EQ(nextRandom(*city), step.value);
    EXPECT_EQ(city->randomState, step.state);
  }
}

TEST(NextRandom, StaysInTwentyFourBits) {
  auto city = std::make_unique<City>();
  for (int i = 0; i < 100000; ++i) {
    const float r = nextRandom(*city);
    ASSERT_LT(city->randomState, 1u << 24);
    ASSERT_GE(r, 0.0f);
    ASSERT_LT(r, 1.0f);
    ASSERT_EQ(r * 16777216.0f, static_cast<float>(city->randomState));
  }
}

// The state whose successor is `next`, found by running the generator backwards.
uint32_t stateBefore(uint32_t next) {
  // The inverse of the odd multiplier modulo 2^24, by Newton's iteration.
  uint32_t inverse = 16598013u;
  for (int i = 0; i < 5; ++i) inverse *= 2u - 16598013u * inverse;
  return ((next - 12820163u) * inverse) & 0xFFFFFFu;
}
uint32_t stateBeforeZero() {
  return stateBefore(0);
}

TEST(RandomBelow, ZeroNegativeAndPositiveBounds) {
  auto city = std::make_unique<City>();
  // The first draw is 0.7055475: times 27 is 19.05, times 23 is 16.23.
  EXPECT_EQ(randomBelow(*city, 27), 19);
  city->randomState = 327680;
  EXPECT_EQ(randomBelow(*city, 23), 16);

  for (int i = 0; i < 1000; ++i) EXPECT_EQ(randomBelow(*city, 0), 0);
  for (int i = 0; i < 1000; ++i) EXPECT_LT(randomBelow(*city, -1), 0);

  // A negative bound gives 0 only for a draw of exactly 0.
  city->randomState = stateBeforeZero();
  EXPECT_EQ(randomBelow(*city, -5), 0);
  EXPECT_EQ(city->randomState, 0u);
  city->randomState = stateBeforeZero();
  EXPECT_EQ(randomBelow(*city, 27), 0);
}

// Draws spread over the whole state space and every draw that is a multiple of 2^-15 (where
// a product with a 16-bit bound can be a whole number), for the bounds the game draws with (the
// view's columns and rows, WAIT values of every sign, the 16-bit extremes): each is the product
// rounded down.
TEST(RandomBelow, RoundsDownLikeFloor) {
  std::vector<uint32_t> draws;
  for (uint32_t state = 0; state < (1u << 24); state += 97) draws.push_back(state);
  for (uint32_t state = 0; state < (1u << 24); state += 512) draws.push_back(state);
  draws.push_back((1u << 24) - 1);
  const int bounds[] = {27, 23, 20, 1, 0, -1, -7, 13108, 32767, -32768};
  auto city = std::make_unique<City>();
  for (int n : bounds) {
    int mismatches = 0;
    for (uint32_t draw : draws) {
      city->randomState = stateBefore(draw);
      const int drawn = randomBelow(*city, n);
      ASSERT_EQ(city->randomState, draw);
      const float product = static_cast<float>(draw) / 16777216.0f * static_cast<float>(n);
      if (drawn != static_cast<int>(std::floor(product)) && ++mismatches <= 3) {
        ADD_FAILURE() << "n " << n << ", draw " << draw << ": " << drawn << " for " << product;
      }
    }
    EXPECT_EQ(mismatches, 0) << "n " << n;
  }
}

TEST(RandomBelow, CoversEveryViewPosition) {
  auto city = std::make_unique<City>();
  int seen[27] = {};
  for (int i = 0; i < 27000; ++i) {
    const int n = randomBelow(*city, 27);
    ASSERT_GE(n, 0);
    ASSERT_LT(n, 27);
    ++seen[n];
  }
  for (int n = 0; n < 27; ++n) EXPECT_GT(seen[n], 700) << n;
}

}  // namespace
}  // namespace qv
