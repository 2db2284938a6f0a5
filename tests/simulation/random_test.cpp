// The simulation's random source: its fixed sequence and the whole numbers drawn from it.
#include <gtest/gtest.h>

#include <memory>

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

// The state whose successor is 0, found by running the generator backwards.
uint32_t stateBeforeZero() {
  // The inverse of the odd multiplier modulo 2^24, by Newton's iteration.
  uint32_t inverse = 16598013u;
  for (int i = 0; i < 5; ++i) inverse *= 2u - 16598013u * inverse;
  return ((0u - 12820163u) * inverse) & 0xFFFFFFu;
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
