// Long runs of the main cycle: the same start and the same builds give the same city every
// time, and a small city ends exactly as worked out from the table by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "sim_city.h"

namespace qv {
namespace {

using test::SimCity;

// A small city: a road, a residential zone, trees beside it, a pump and a solar plant, all in
// the view. Worked out by hand:
// - the zone at (6, 6) has land value 8 (trees, radius 2) and transport 1 (road, radius 3), so
//   it grows into a house the first time it is picked; a second level needs land value 20 and
//   never comes, and the house never declines (its needs hold, both balances stay positive);
// - funds 3000 - 5 - 20 - 20 - 200 - 1300 = 1455, then 1 a month once the house stands;
// - at waitFactor 1 a day is 6 passes and a month 180, credited on passes 180, 360, ...;
//   100,000 passes are 16,666 days and 4 ticks: 46 years, 3 months and 16 days after
//   2000-01-01, that is 2046-04-17.
TEST(LongRun, SmallCityWorkedOutByHand) {
  auto s = std::make_unique<SimCity>();
  City& city = s->city;
  s->build(5, 5, 2);
  s->build(6, 6, 4);
  s->build(7, 7, 28);
  s->build(20, 20, 33);
  s->build(20, 10, 25);
  ASSERT_EQ(city.funds, 1455);
  city.waitFactor = 1;

  int64_t grownOnPass = 0;
  for (int pass = 1; pass <= 100000; ++pass) {
    s->passes(1);
    if (grownOnPass == 0 && s->typeAt(6, 6) != 4) grownOnPass = pass;
  }
  ASSERT_GT(grownOnPass, 0);

  EXPECT_EQ(s->typeAt(6, 6), 7);
  for (int y = 0; y < kMapSize; ++y) {
    for (int x = 0; x < kMapSize; ++x) {
      const auto in = [&](int cx, int cy, int r) {
        return x >= cx - r && x <= cx + r && y >= cy - r && y <= cy + r;
      };
      ASSERT_EQ(s->landValueAt(x, y), (in(7, 7, 2) ? 8 : 0) + (in(6, 6, 2) ? 1 : 0))
          << x << "," << y;
      ASSERT_EQ(s->transportAt(x, y), in(5, 5, 3) ? 1 : 0) << x << "," << y;
      ASSERT_EQ(s->jobsAt(x, y), in(20, 10, 1) ? 2 : 0) << x << "," << y;
    }
  }
  EXPECT_EQ(city.powerBalance, 199);
  EXPECT_EQ(city.waterBalance, 59);
  EXPECT_EQ(city.population, 1);
  EXPECT_EQ(city.monthlyIncome, 1);
  int creditedMonths = 0;
  for (int pass = 180; pass <= 100000; pass += 180) creditedMonths += pass > grownOnPass;
  EXPECT_EQ(city.funds, 1455 + creditedMonths);
  EXPECT_EQ(city.year, 2046);
  EXPECT_EQ(city.month, 4);
  EXPECT_EQ(city.day, 17);
  EXPECT_EQ(city.tickCounter, 4);
  EXPECT_EQ(s->game.passes, 100000);
  EXPECT_TRUE(test::screenMatchesState(s->game));
}

// A busier city with every chain, plants and pumps, a view that moves half-way, and a power
// plant demolished then.
std::unique_ptr<SimCity> runBusyCity() {
  auto s = std::make_unique<SimCity>();
  City& city = s->city;
  city.funds = 100000;
  for (int x = 4; x <= 26; ++x) s->build(x, 10, 2);
  for (int x = 4; x <= 26; ++x) s->build(x, 16, 3);
  for (int x = 4; x <= 26; x += 2) {
    s->build(x, 9, 4);
    s->build(x + 1, 9, 4);
    s->build(x, 11, 5);
    s->build(x + 1, 11, 6);
    s->build(x, 15, 6);
    s->build(x, 17, 5);
  }
  for (int x = 5; x <= 25; x += 4) {
    s->build(x, 7, 28);
    s->build(x + 2, 13, 29);
    s->build(x, 19, 24);
  }
  s->build(6, 21, 26);
  s->build(12, 21, 27);
  s->build(18, 21, 33);
  s->build(20, 21, 33);
  s->build(24, 5, 19);
  s->build(24, 21, 30);
  city.waitFactor = 1;
  s->passes(60000);

  // Scroll so that part of the city leaves the view, and take one power plant away.
  s->setView(10, 4);
  s->build(12, 21, 1);
  s->passes(50000);
  return s;
}

TEST(LongRun, SameBuildsGiveTheSameCityEveryTime) {
  const auto first = runBusyCity();
  const auto second = runBusyCity();
  const City& a = first->city;
  const City& b = second->city;

  // The run did something worth comparing: buildings grew.
  EXPECT_GT(a.population, 0);
  int grown = 0;
  for (int y = 4; y < 30; ++y) {
    for (int x = 4; x < 30; ++x) grown += first->typeAt(x, y) >= 7 && first->typeAt(x, y) <= 18;
  }
  EXPECT_GT(grown, 10);

  for (int i = 0; i < kGridWords; ++i) {
    ASSERT_EQ(a.cityMap.words[i], b.cityMap.words[i]) << "cityMap word " << i;
    ASSERT_EQ(a.fieldMap.words[i], b.fieldMap.words[i]) << "fieldMap word " << i;
  }
  EXPECT_EQ(a.funds, b.funds);
  EXPECT_EQ(a.population, b.population);
  EXPECT_EQ(a.powerBalance, b.powerBalance);
  EXPECT_EQ(a.waterBalance, b.waterBalance);
  EXPECT_EQ(a.monthlyIncome, b.monthlyIncome);
  EXPECT_EQ(a.year, b.year);
  EXPECT_EQ(a.month, b.month);
  EXPECT_EQ(a.day, b.day);
  EXPECT_EQ(a.tickCounter, b.tickCounter);
  EXPECT_EQ(a.randomState, b.randomState);
  EXPECT_EQ(first->game.passes, 110000);
  const auto pageA = first->game.screen.page(0);
  const auto pageB = second->game.screen.page(0);
  EXPECT_TRUE(std::equal(pageA.begin(), pageA.end(), pageB.begin()));
  for (int row = 1; row <= 25; ++row) {
    EXPECT_EQ(first->game.screen.rowText(row), second->game.screen.rowText(row)) << row;
  }
  EXPECT_TRUE(test::screenMatchesState(first->game));

  // The totals are the sums of the effects of what stands (nothing was demolished but the
  // fusion plant, whose totals equal its effects).
  float population = 0;
  float income = 0;
  float power = 0;
  float water = 0;
  for (int y = 0; y < kMapSize; ++y) {
    for (int x = 0; x < kMapSize; ++x) {
      const int type = first->typeAt(x, y);
      population += first->table(type, totalPopulationEffect);
      income += first->table(type, totalIncomeEffect);
      power += first->table(type, totalPowerEffect);
      water += first->table(type, totalWaterEffect);
    }
  }
  EXPECT_EQ(a.population, population);
  EXPECT_EQ(a.monthlyIncome, income);
  EXPECT_EQ(a.powerBalance, power);
  EXPECT_EQ(a.waterBalance, water);
}

}  // namespace
}  // namespace qv
