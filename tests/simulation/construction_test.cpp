// Building on the highlighted cell and demolishing: the funds and cell tests, the exact changes
// of the maps and totals, and the screen kept as the map with its overlays.
#include "simulation/construction.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "sim_city.h"
#include "simulation/growth.h"
#include "simulation/main_cycle.h"

namespace qv {
namespace {

using test::SimCity;

class Construction : public ::testing::Test {
 protected:
  SimCity s;
  Game& game = s.game;
  City& city = s.city;
  std::unique_ptr<City> before = std::make_unique<City>();

  void SetUp() override { s.setView(40, 40); }
  void remember() { *before = city; }

  // Every plane value must equal the remembered one plus `delta(x, y, plane of map)`.
  ::testing::AssertionResult planesChangedBy(
      const std::function<int(int x, int y, int grid, int plane)>& delta) const {
    for (int grid = 0; grid < 2; ++grid) {
      for (int plane = 0; plane < 2; ++plane) {
        if (grid == 0 && plane == 0) continue;  // types are checked by each test
        const Grid& now = grid == 0 ? city.cityMap : city.fieldMap;
        const Grid& old = grid == 0 ? before->cityMap : before->fieldMap;
        for (int y = 0; y < kMapSize; ++y) {
          for (int x = 0; x < kMapSize; ++x) {
            const int want = old.at(x, y, plane) + delta(x, y, grid, plane);
            if (now.at(x, y, plane) != want) {
              return ::testing::AssertionFailure()
                     << (grid == 0 ? "cityMap" : "fieldMap") << " plane " << plane << " at (" << x
                     << ", " << y << ") is " << now.at(x, y, plane) << ", expected " << want;
            }
          }
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  void expectTotals(float funds, float population, float power, float water, float income) {
    EXPECT_EQ(city.funds - before->funds, funds);
    EXPECT_EQ(city.population - before->population, population);
    EXPECT_EQ(city.powerBalance - before->powerBalance, power);
    EXPECT_EQ(city.waterBalance - before->waterBalance, water);
    EXPECT_EQ(city.monthlyIncome - before->monthlyIncome, income);
  }

  bool typesUnchangedBut(int bx, int by) const {
    for (int y = 0; y < kMapSize; ++y) {
      for (int x = 0; x < kMapSize; ++x) {
        if ((x != bx || y != by) && city.cityMap.at(x, y, 0) != before->cityMap.at(x, y, 0)) {
          return false;
        }
      }
    }
    return true;
  }
};

bool within(int x, int y, int cx, int cy, int r) {
  return x >= cx - r && x <= cx + r && y >= cy - r && y <= cy + r;
}

TEST_F(Construction, RoadRaisesTransportWithinItsRadius) {
  remember();
  s.build(50, 50, 2);
  EXPECT_EQ(s.typeAt(50, 50), 2);
  EXPECT_TRUE(typesUnchangedBut(50, 50));
  EXPECT_TRUE(planesChangedBy([](int x, int y, int grid, int plane) {
    return grid == 1 && plane == 0 && within(x, y, 50, 50, 3) ? 1 : 0;
  }));
  expectTotals(-5, 0, 0, 0, 0);
  EXPECT_EQ(game.screen.pixel(562, 98), 8);  // the road's mini-map colour
  EXPECT_TRUE(test::screenMatchesState(game));
  EXPECT_TRUE(s.host.pointerVisible);
  EXPECT_EQ(game.platform.beeps, 0);
}

TEST_F(Construction, ThermalPlant) {
  remember();
  s.build(50, 50, 26);
  EXPECT_EQ(s.typeAt(50, 50), 26);
  EXPECT_TRUE(planesChangedBy([](int x, int y, int grid, int plane) {
    if (!within(x, y, 50, 50, 1)) return 0;
    if (grid == 0 && plane == 1) return -1;  // landValue
    if (grid == 1 && plane == 1) return 2;   // jobs
    return 0;
  }));
  expectTotals(-2500, 0, 400, 0, 0);
  EXPECT_TRUE(test::screenMatchesState(game));

  remember();
  s.build(50, 50, 1);
  EXPECT_EQ(s.typeAt(50, 50), 1);
  EXPECT_TRUE(planesChangedBy([](int x, int y, int grid, int plane) {
    if (!within(x, y, 50, 50, 1)) return 0;
    if (grid == 0 && plane == 1) return 1;
    if (grid == 1 && plane == 1) return -2;
    return 0;
  }));
  expectTotals(-20, 0, -400, 0, 0);
  EXPECT_TRUE(test::screenMatchesState(game));
}

TEST_F(Construction, ZoneChangesOnlyFundsTypeTileAndPixel) {
  for (int type : {4, 5, 6}) {
    remember();
    s.build(45 + type, 45, type);
    EXPECT_EQ(s.typeAt(45 + type, 45), type);
    EXPECT_TRUE(typesUnchangedBut(45 + type, 45));
    EXPECT_TRUE(planesChangedBy([](int, int, int, int) { return 0; }));
    expectTotals(-s.table(type, cost), 0, 0, 0, 0);
    EXPECT_TRUE(test::screenMatchesState(game));
  }
}

TEST_F(Construction, DemolishingAGrownApartmentBlockTakesTheWholeChain) {
  s.build(50, 50, 4);
  // Enough of everything for all four levels, given by hand.
  city.cityMap.at(50, 50, 1) = 200;
  city.fieldMap.at(50, 50, 0) = 10;
  city.fieldMap.at(50, 50, 1) = 30;
  city.powerBalance = 100;
  city.waterBalance = 100;
  city.waitFactor = 1;
  const PickedCell cell = s.pickAt(50, 50);
  for (int level = 0; level < 4; ++level) growCell(game, cell);
  ASSERT_EQ(s.typeAt(50, 50), 10);
  EXPECT_EQ(s.landValueAt(52, 52), 6);
  EXPECT_EQ(city.population, 7);

  remember();
  s.build(50, 50, 1);  // the demolition tool
  EXPECT_EQ(s.typeAt(50, 50), 1);
  EXPECT_TRUE(planesChangedBy([](int x, int y, int grid, int plane) {
    return grid == 0 && plane == 1 && within(x, y, 50, 50, 2) ? -6 : 0;
  }));
  expectTotals(-20, -7, 4, 6, -10);
  EXPECT_EQ(s.landValueAt(52, 52), 0);
  EXPECT_EQ(s.landValueAt(50, 50), 200);
  EXPECT_EQ(city.population, 0);
  EXPECT_TRUE(test::screenMatchesState(game));
}

TEST_F(Construction, DemolishingARoadTakesItsTransportBack) {
  s.build(50, 50, 2);
  s.build(52, 50, 2);
  remember();
  s.build(50, 50, 1);
  EXPECT_EQ(s.typeAt(50, 50), 1);
  EXPECT_EQ(s.typeAt(52, 50), 2);
  EXPECT_TRUE(planesChangedBy([](int x, int y, int grid, int plane) {
    return grid == 1 && plane == 0 && within(x, y, 50, 50, 3) ? -1 : 0;
  }));
  expectTotals(-20, 0, 0, 0, 0);
  EXPECT_EQ(s.transportAt(55, 50), 1);  // still the second road's
}

TEST_F(Construction, DemolishingAFusionPlantCanLeaveThePowerNegative) {
  city.funds = 5000;
  s.build(50, 50, 27);
  ASSERT_EQ(s.typeAt(50, 50), 27);
  city.powerBalance = 100;
  remember();
  s.build(50, 50, 1);
  EXPECT_EQ(city.powerBalance, -500);
  EXPECT_TRUE(planesChangedBy([](int x, int y, int grid, int plane) {
    if (!within(x, y, 50, 50, 1)) return 0;
    if (grid == 0 && plane == 1) return 1;
    if (grid == 1 && plane == 1) return -2;
    return 0;
  }));
}

// Kept as stored: a solar plant's jobs stay after it is demolished, and demolished trees take
// away jobs they never gave.
TEST_F(Construction, TheTwoOddTotalsAsStored) {
  remember();
  s.build(50, 50, 25);
  s.build(50, 50, 1);
  s.build(60, 60, 28);
  s.build(60, 60, 1);
  EXPECT_TRUE(planesChangedBy([](int x, int y, int grid, int plane) {
    if (grid != 1 || plane != 1) return 0;
    return (within(x, y, 50, 50, 1) ? 2 : 0) + (within(x, y, 60, 60, 2) ? -2 : 0);
  }));
  expectTotals(-1300 - 20 - 20 - 20, 0, 0, 0, 0);
}

TEST_F(Construction, FundsAreTestedBeforeTheCell) {
  s.place(55, 55, 26);
  s.place(40, 41, 0);
  s.redrawScreen();
  struct Case {
    int x, y, type;
  };
  // Sea, a building, cleared land: with too little money each click only beeps.
  const Case cases[] = {{40, 41, 2}, {55, 55, 2}, {50, 50, 2}, {55, 55, 1}, {50, 50, 32}};
  city.funds = 4;
  for (const Case& c : cases) {
    s.select(c.type);
    s.highlight(c.x, c.y);
    remember();
    const uint64_t changes = game.screen.changeCount();
    const long beeps = game.platform.beeps;
    buildOnCell(game);
    EXPECT_EQ(game.platform.beeps, beeps + 1) << c.x << "," << c.y;
    EXPECT_EQ(game.screen.changeCount(), changes);
    EXPECT_TRUE(typesUnchangedBut(-1, -1));
    EXPECT_TRUE(planesChangedBy([](int, int, int, int) { return 0; }));
    expectTotals(0, 0, 0, 0, 0);
  }
}

TEST_F(Construction, FundsEqualToTheCostAreEnough) {
  city.funds = 5;
  s.build(50, 50, 2);
  EXPECT_EQ(s.typeAt(50, 50), 2);
  EXPECT_EQ(city.funds, 0);
  EXPECT_EQ(game.platform.beeps, 0);
  city.powerBalance = 1;
  city.waterBalance = 1;
  printWarningLine(game);
  EXPECT_EQ(game.screen.rowText(25).substr(8, 23), toSjis("資金がありません       "));
}

TEST_F(Construction, UnsuitableCellsAreRefusedSilently) {
  s.build(50, 50, 2);
  s.place(40, 41, 0);
  s.redrawScreen();
  struct Case {
    int x, y, type;
  };
  const Case cases[] = {
      {51, 51, 1},   // demolition tool on cleared land
      {40, 41, 1},   // demolition tool on sea
      {40, 41, 2},   // a road on sea
      {50, 50, 2},   // a road on a road: holding the button on one cell builds once
      {50, 50, 24},  // a park on a road
  };
  for (const Case& c : cases) {
    s.select(c.type);
    s.highlight(c.x, c.y);
    remember();
    const uint64_t changes = game.screen.changeCount();
    buildOnCell(game);
    EXPECT_EQ(game.screen.changeCount(), changes) << c.x << "," << c.y << " type " << c.type;
    EXPECT_TRUE(typesUnchangedBut(-1, -1));
    EXPECT_TRUE(planesChangedBy([](int, int, int, int) { return 0; }));
    expectTotals(0, 0, 0, 0, 0);
  }
  EXPECT_EQ(game.platform.beeps, 0);
}

// A cell whose mini-map pixel lies under the committed frame's outline: the frame is lifted
// around the pixel, so the outline stays whole.
TEST_F(Construction, PixelUnderTheViewFrame) {
  s.build(45, 40, 3);  // top row of the view: its pixel is on the frame's top edge
  s.build(66, 62, 3);  // the view's bottom-right cell: on two edges
  EXPECT_EQ(game.screen.pixel(512 + 45, 48 + 40), 12 ^ 7);
  EXPECT_TRUE(test::screenMatchesState(game));
}

TEST_F(Construction, DrawsThroughTheMouseModule) {
  s.host.pointerChanges = 0;
  game.platform.mouse.pointerVisible = -1;
  s.host.pointerVisible = true;
  s.build(50, 50, 2);
  EXPECT_EQ(s.host.pointerChanges, 2);  // hidden for the drawing, then shown again
  EXPECT_TRUE(s.host.pointerVisible);
}

}  // namespace
}  // namespace qv
