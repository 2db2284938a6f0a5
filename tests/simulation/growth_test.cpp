// Growth and decline of the picked cell: the needs of each level, the chance, the effects over
// the area and on the totals, the ladder of each chain, and the random draws of every path.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "sim_city.h"
#include "simulation/growth.h"

namespace qv {
namespace {

using test::SimCity;

// Fixture with the view's top-left cell at (40, 40). The view is 27 by 23 cells, so it covers x 40
// to 66 and y 40 to 62. The cell (50, 50) used by most tests is therefore visible, and growing it
// also exercises the redrawing.
class Growth : public ::testing::Test {
 protected:
  SimCity s;
  Game& game = s.game;
  City& city = s.city;

  void SetUp() override { s.setView(40, 40); }

  // Writes the type and the cell's own three values straight into the maps. No area effect or
  // total is applied, so a test sets the balances itself. With `redraw` false the screen is left
  // behind the map, and the caller must call redrawScreen() before comparing the two.
  void setCell(int x, int y, int type, int landValue, int transport, int jobs, bool redraw = true) {
    s.place(x, y, type);
    city.cityMap.at(x, y, 1) = static_cast<int16_t>(landValue);
    city.fieldMap.at(x, y, 0) = static_cast<int16_t>(transport);
    city.fieldMap.at(x, y, 1) = static_cast<int16_t>(jobs);
    if (redraw) s.redrawScreen();
  }
};

TEST_F(Growth, ResidentialZoneGrowsWhenItsNeedsAreMet) {
  city.waitFactor = 1;
  city.powerBalance = 1;
  city.waterBalance = 1;
  setCell(50, 50, 4, 4, 1, 0);
  // At waitFactor 1 the chance test always succeeds, so a hundred refusals can only come from the
  // unmet need, not from bad luck.
  for (int i = 0; i < 100; ++i) growCell(game, s.pickAt(50, 50));
  EXPECT_EQ(s.typeAt(50, 50), 4);  // land value 4 is one short

  city.cityMap.at(50, 50, 1) = 5;
  // Taken after the land value is edited by hand, so the differences below come from the growth
  // alone.
  auto before = std::make_unique<City>(city);
  growCell(game, s.pickAt(50, 50));
  EXPECT_EQ(s.typeAt(50, 50), 7);
  for (int y = 40; y < 60; ++y) {
    for (int x = 40; x < 60; ++x) {
      // Radius 2 around (50, 50) gives 48 to 52 on both axes. The loops go further out, so an
      // effect spilling over the edge would be noticed.
      const bool inArea = x >= 48 && x <= 52 && y >= 48 && y <= 52;
      EXPECT_EQ(s.landValueAt(x, y), before->cityMap.at(x, y, 1) + (inArea ? 1 : 0));
      EXPECT_EQ(s.jobsAt(x, y), before->fieldMap.at(x, y, 1));
      EXPECT_EQ(s.transportAt(x, y), before->fieldMap.at(x, y, 0));
    }
  }
  EXPECT_EQ(city.powerBalance, 0);
  EXPECT_EQ(city.waterBalance, 0);
  EXPECT_EQ(city.population, 1);
  EXPECT_EQ(city.monthlyIncome, 1);
  // Growth raises only the monthly income; the funds must not move until a month is credited.
  EXPECT_EQ(city.funds, before->funds);
  EXPECT_TRUE(test::screenMatchesState(game));
}

// Each chain up to its top and down again to its zone, with the highlight on the cell and the
// hover frame shown, so that every redraw must keep the overlays.
TEST_F(Growth, EveryChainClimbsAndFallsOneLevelAtATime) {
  const int chains[3][5] = {{4, 7, 8, 9, 10}, {5, 11, 12, 13, 14}, {6, 15, 16, 17, 18}};
  const TypeTable& table = s.table;
  city.waitFactor = 1;
  for (const auto& chain : chains) {
    // High enough for all four levels of each chain, so no climb stops on a cell need.
    setCell(50, 50, chain[0], 300, 10, 40);
    city.powerBalance = 50;
    city.waterBalance = 50;
    s.highlight(50, 50);
    game.view.hoverX = 530;
    game.view.hoverY = 70;
    game.view.hoverShown = 1;
    s.redrawScreen();
    auto start = std::make_unique<City>(city);

    // Up: each growth adds the new level's effects.
    for (int level = 1; level <= 4; ++level) {
      const int type = chain[level];
      auto before = std::make_unique<City>(city);
      growCell(game, s.pickAt(50, 50));
      ASSERT_EQ(s.typeAt(50, 50), type);
      const int r = table.integer(type, radius);
      // Six cells each way from the centre, to show that cells beyond the radius keep their
      // values.
      for (int y = 44; y <= 56; ++y) {
        for (int x = 44; x <= 56; ++x) {
          const bool inArea = std::abs(x - 50) <= r && std::abs(y - 50) <= r;
          EXPECT_EQ(s.landValueAt(x, y) - before->cityMap.at(x, y, 1),
                    inArea ? table(type, landValueEffect) : 0);
          EXPECT_EQ(s.jobsAt(x, y) - before->fieldMap.at(x, y, 1),
                    inArea ? table(type, jobsEffect) : 0);
          EXPECT_EQ(s.transportAt(x, y), before->fieldMap.at(x, y, 0));
        }
      }
      EXPECT_EQ(city.powerBalance - before->powerBalance, table(type, powerEffect));
      EXPECT_EQ(city.waterBalance - before->waterBalance, table(type, waterEffect));
      EXPECT_EQ(city.population - before->population, table(type, populationEffect));
      EXPECT_EQ(city.monthlyIncome - before->monthlyIncome, table(type, incomeEffect));
      EXPECT_TRUE(test::screenMatchesState(game)) << "grown into " << type;
    }
    // Down: a negative water balance makes every level decline, and the zone stays.
    const float waterAtTop = city.waterBalance;
    // Far enough below zero that the water handed back by four declines cannot lift the balance to
    // zero and stop the descent.
    city.waterBalance = -1000;
    for (int level = 3; level >= 0; --level) {
      declineCell(game, s.pickAt(50, 50));
      ASSERT_EQ(s.typeAt(50, 50), chain[level]);
      EXPECT_TRUE(test::screenMatchesState(game)) << "declined into " << chain[level];
    }
    for (int i = 0; i < 20; ++i) declineCell(game, s.pickAt(50, 50));
    EXPECT_EQ(s.typeAt(50, 50), chain[0]);

    // Decline took back exactly what growth gave.
    EXPECT_EQ(city.cityMap.words, start->cityMap.words);
    EXPECT_EQ(city.fieldMap.words, start->fieldMap.words);
    EXPECT_EQ(city.powerBalance, start->powerBalance);
    // The balance was overwritten at the top, so only the water returned on the way down is added.
    // For the chain ending in type 10, growth takes 50 down to 44, and the descent must end at
    // -1000 + 6 = -994.
    EXPECT_EQ(city.waterBalance, -1000 + (start->waterBalance - waterAtTop));
    EXPECT_EQ(city.population, start->population);
    EXPECT_EQ(city.monthlyIncome, start->monthlyIncome);
  }
}

TEST_F(Growth, NegativeBalanceMakesALevelTwoHouseDecline) {
  struct Case {
    float power, water;
    int after;
  };
  // Needs of type 9 met on the cell, so only the balances decide.
  const Case cases[] = {{-1, 10, 7}, {0, 10, 8}, {10, -1, 7}, {10, 0, 8}, {0, 0, 8}};
  city.waitFactor = 1;
  for (const Case& c : cases) {
    setCell(50, 50, 8, 80, 3, 6);
    city.powerBalance = c.power;
    city.waterBalance = c.water;
    growCell(game, s.pickAt(50, 50));
    EXPECT_EQ(s.typeAt(50, 50), c.after) << c.power << " " << c.water;
  }
}

TEST_F(Growth, DeclineFromLevelOneReturnsToTheZone) {
  city.waitFactor = 1;
  setCell(50, 50, 4, 5, 1, 0);
  city.powerBalance = 1;
  city.waterBalance = 1;
  growCell(game, s.pickAt(50, 50));
  ASSERT_EQ(s.typeAt(50, 50), 7);
  // Both balances are now 0, which does not cause a decline, so the land value alone decides.
  city.cityMap.at(50, 50, 1) = 0;  // the land value fails
  const int landAround = s.landValueAt(52, 48);
  declineCell(game, s.pickAt(50, 50));
  EXPECT_EQ(s.typeAt(50, 50), 4);
  // (52, 48) is a corner of the radius 2 area and loses the 1 it gained; (53, 48) is just outside
  // and was never touched.
  EXPECT_EQ(s.landValueAt(52, 48), landAround - 1);
  EXPECT_EQ(s.landValueAt(53, 48), 0);
  EXPECT_EQ(city.powerBalance, 1);
  EXPECT_EQ(city.waterBalance, 1);
  EXPECT_EQ(city.population, 0);
  EXPECT_EQ(city.monthlyIncome, 0);
}

TEST_F(Growth, AZoneNeverDeclines) {
  city.waitFactor = 1;
  city.powerBalance = -5;
  city.waterBalance = -5;
  for (int type : {4, 5, 6}) {
    // Every condition that would pull down a grown building holds here, yet a zone has no lower
    // level to fall to.
    setCell(50, 50, type, -3, 0, 0);
    auto before = std::make_unique<City>(city);
    for (int i = 0; i < 50; ++i) growCell(game, s.pickAt(50, 50));
    EXPECT_EQ(s.typeAt(50, 50), type);
    EXPECT_EQ(city.cityMap.words, before->cityMap.words);
    EXPECT_EQ(city.population, before->population);
    EXPECT_EQ(city.powerBalance, before->powerBalance);
  }
}

// Random numbers one pass uses for a picked cell of this type, the two for its position included.
// The top levels 10, 14 and 18 have no growth test, so they use 3; types outside the chains use
// only the 2.
int drawsFor(int type) {
  if ((type >= 4 && type <= 9) || (type >= 11 && type <= 13) || (type >= 15 && type <= 17)) {
    return 4;
  }
  if (type == 10 || type == 14 || type == 18) return 3;
  return 2;
}

// Two draws for the cell, one for the growth test, one for the decline test: for every type.
TEST_F(Growth, RandomDrawsOfEveryPath) {
  city.waitFactor = 20;
  for (int type = 0; type < kTypeCount; ++type) {
    // Fills exactly the visible cells, so whichever cell is picked starts with this type.
    for (int y = 40; y < 63; ++y) {
      for (int x = 40; x < 67; ++x) s.place(x, y, type);
    }
    s.redrawScreen();
    for (int pass = 0; pass < 30; ++pass) {
      // The same draws on a copy of the state tell which cell will be picked.
      City shadow;
      shadow.randomState = city.randomState;
      const int col = randomBelow(shadow, 27);
      const int row = randomBelow(shadow, 23);
      // Read from the map before the pass, not taken from `type`, because earlier passes may have
      // changed the cell.
      const int picked = s.typeAt(40 + col, 40 + row);
      // Starts at 2 because column and row are already drawn: a zone draws two more, a top level
      // one, a road none.
      for (int i = 2; i < drawsFor(picked); ++i) nextRandom(shadow);
      simulateOneCell(game);
      ASSERT_EQ(city.randomState, shadow.randomState) << "type " << picked;
    }
    EXPECT_TRUE(test::screenMatchesState(game)) << "type " << type;
  }
}

TEST_F(Growth, AGrownCellStaysGrownAfterItsDeclineTest) {
  city.waitFactor = 1;
  city.powerBalance = 100;
  city.waterBalance = 100;
  for (int y = 40; y < 63; ++y) {
    for (int x = 40; x < 67; ++x) setCell(x, y, 4, 10, 5, 0, false);
  }
  s.redrawScreen();
  City shadow;
  shadow.randomState = city.randomState;
  const int col = randomBelow(shadow, 27);
  const int row = randomBelow(shadow, 23);
  // One draw for the growth test and one for the decline test, which still runs in the pass where
  // the cell grew.
  nextRandom(shadow);
  nextRandom(shadow);
  simulateOneCell(game);
  EXPECT_EQ(s.typeAt(40 + col, 40 + row), 7);
  EXPECT_EQ(city.randomState, shadow.randomState);
  EXPECT_EQ(city.population, 1);
}

// Grows a fresh zone over and over; returns how many of `tries` growth tests succeeded.
int growths(SimCity& s, int16_t waitFactor, int tries) {
  City& city = s.city;
  city.waitFactor = waitFactor;
  int grown = 0;
  for (int i = 0; i < tries; ++i) {
    s.place(50, 50, 4);
    city.cityMap.at(50, 50, 1) = 100;
    city.fieldMap.at(50, 50, 0) = 10;
    city.powerBalance = 100;
    city.waterBalance = 100;
    growCell(s.game, s.pickAt(50, 50));
    grown += s.typeAt(50, 50) != 4;
  }
  return grown;
}

TEST_F(Growth, ChanceFollowsTheWaitFactor) {
  EXPECT_EQ(growths(s, 1, 500), 500);
  EXPECT_EQ(growths(s, 0, 500), 500);
  EXPECT_EQ(growths(s, -1, 2000), 0);
  EXPECT_EQ(growths(s, -20, 2000), 0);
  // A chance of 1 in 20 gives about 4000 / 20 = 200 growths; the limits leave 60 either way for
  // the random spread.
  const int one = growths(s, 20, 4000);
  EXPECT_GT(one, 140);
  EXPECT_LT(one, 260);
}

TEST_F(Growth, OnlyCellsInTheViewGrow) {
  s.setView(0, 0);
  city.waitFactor = 1;
  city.powerBalance = 100;
  city.waterBalance = 100;
  setCell(10, 10, 4, 10, 5, 0);
  setCell(30, 30, 4, 10, 5, 0);
  // With 27 * 23 = 621 visible cells, each is picked about 32 times, so missing (10, 10) is
  // practically impossible.
  for (int i = 0; i < 20000; ++i) simulateOneCell(game);
  EXPECT_NE(s.typeAt(10, 10), 4);
  EXPECT_EQ(s.typeAt(30, 30), 4);

  // The view now covers x 20 to 46 and y 20 to 42, which brings (30, 30) in.
  s.setView(20, 20);
  for (int i = 0; i < 20000; ++i) simulateOneCell(game);
  EXPECT_NE(s.typeAt(30, 30), 4);
  EXPECT_TRUE(test::screenMatchesState(game));
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// What the picked cell's test reports is what the main cycle trusts to skip the status check:
// true exactly when the cell changed level, whether by growth or by decline.
TEST_F(Growth, ThePickedCellTestReportsALevelChangeAndNothingElse) {
  struct Case {
    const char* what;
    int type, landValue, transport, jobs;
    float power;
    bool changes;
  };
  const Case cases[] = {
      {"a zone whose needs fail", 4, 0, 0, 0, 1, false},
      {"a zone that grows", 4, 5, 1, 0, 1, true},
      {"a house that declines for want of power", 7, 5, 1, 0, -1, true},
      {"a house that holds", 7, 5, 1, 0, 1, false},
      {"a zone with no power, which cannot fall back", 4, 0, 0, 0, -1, false},
  };
  city.waitFactor = 1;  // every chance drawn succeeds
  for (const Case& c : cases) {
    setCell(50, 50, c.type, c.landValue, c.transport, c.jobs);
    city.powerBalance = c.power;
    city.waterBalance = 1;
    const bool reported = testPickedCell(game, c.type, s.pickAt(50, 50));
    EXPECT_EQ(reported, c.changes) << c.what;
    EXPECT_EQ(s.typeAt(50, 50) != c.type, c.changes) << c.what;
  }
}

}  // namespace
}  // namespace qv
