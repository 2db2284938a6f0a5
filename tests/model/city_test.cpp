// The start map, the values a new city starts with, and the grid layout the save files copy.
#include "model/city.h"

#include <gtest/gtest.h>

#include <memory>

namespace qv {
namespace {

// Covers the two calls that set up a city: prepareStartMap for both maps, and applyNewCityValues
// for the date, the funds and the view. Each starts from a City holding leftovers, so a value that
// is missed, or reset when it should stay, shows up. The layout test pins the order of the words
// inside Grid.
TEST(StartMap, SeaBorderAroundClearedLand) {
  auto city = std::make_unique<City>();
  city->cityMap.at(60, 60, 1) = 9;  // leftovers must go
  city->fieldMap.at(5, 7, 0) = 3;
  city->cityMap.at(1, 1, 0) = 4;
  prepareStartMap(*city);

  int land = 0;
  int sea = 0;
  for (int y = 0; y < kMapSize; ++y) {
    for (int x = 0; x < kMapSize; ++x) {
      const int type = city->cityMap.at(x, y, 0);
      // The sea is four tiles wide on each side, 0 to 3 and 108 to 111, which leaves land from 4
      // to 107.
      const bool inside = x >= 4 && x <= 107 && y >= 4 && y <= 107;
      EXPECT_EQ(type, inside ? 1 : 0) << x << "," << y;
      land += type == 1;
      sea += type == 0;
      EXPECT_EQ(city->cityMap.at(x, y, 1), 0);
      EXPECT_EQ(city->fieldMap.at(x, y, 0), 0);
      EXPECT_EQ(city->fieldMap.at(x, y, 1), 0);
    }
  }
  // 104 * 104 land tiles; the other 1728 of the 112 * 112 are sea.
  EXPECT_EQ(land, 10816);
  EXPECT_EQ(sea, 1728);
  EXPECT_EQ(city->cityMap.at(3, 50, 0), 0);
  EXPECT_EQ(city->cityMap.at(4, 4, 0), 1);
  EXPECT_EQ(city->cityMap.at(107, 107, 0), 1);
  EXPECT_EQ(city->cityMap.at(108, 50, 0), 0);
}

TEST(GridLayout, XFastestThenYThenPlane) {
  Grid grid;
  grid.at(1, 0, 0) = 11;
  grid.at(0, 1, 0) = 22;
  grid.at(0, 0, 1) = 33;
  grid.at(111, 111, 1) = 44;
  EXPECT_EQ(grid.words[1], 11);
  EXPECT_EQ(grid.words[112], 22);
  EXPECT_EQ(grid.words[12544], 33);
  // The index is x + 112 * y + 12544 * plane, so the last word is 111 + 12432 + 12544 = 25087.
  // With 25088 words of two bytes the array takes 50176 bytes.
  EXPECT_EQ(grid.words[25087], 44);
  EXPECT_EQ(sizeof(grid.words), 50176u);
}

TEST(NewCity, SetsItsValuesAndLeavesTheRest) {
  auto city = std::make_unique<City>();
  ViewState view;
  prepareStartMap(*city);
  city->cityMap.at(50, 50, 0) = 7;
  city->population = 12;
  city->powerBalance = -3;
  city->waterBalance = 5;
  city->monthlyIncome = 8;
  city->funds = 17;
  city->waitFactor = 7;
  city->tickCounter = 42;
  city->cityName = "ABC";
  city->year = 2010;
  city->month = 5;
  city->day = 9;
  // The values follow the order of ViewState's fields, and each differs from its new-city value,
  // so a field that is not reset fails below.
  view = {13, 14, 525, 62, 530, 70, 1, 1, 26, 9, 20, 12, 1};

  applyNewCityValues(*city, view);

  EXPECT_EQ(view.viewX, 0);
  EXPECT_EQ(view.viewY, 0);
  EXPECT_EQ(view.frameX, 512);
  EXPECT_EQ(view.frameY, 48);
  EXPECT_EQ(view.hoverX, 0);
  EXPECT_EQ(view.hoverY, 0);
  EXPECT_EQ(view.hoverShown, 0);
  EXPECT_EQ(view.toolActive, 0);
  EXPECT_EQ(view.selectedType, 0);
  EXPECT_EQ(view.hiCol, 4);
  EXPECT_EQ(view.hiRow, 1);
  EXPECT_EQ(view.hiShown, 0);
  EXPECT_EQ(view.selectedRow, 9);  // not among the new-city values
  EXPECT_EQ(city->year, 2000);
  EXPECT_EQ(city->month, 1);
  EXPECT_EQ(city->day, 1);
  EXPECT_EQ(city->funds, 3000);

  // The maps are not touched: tile 7 survives, so a caller that wants cleared land has to call
  // prepareStartMap as well.
  EXPECT_EQ(city->cityMap.at(50, 50, 0), 7);
  EXPECT_EQ(city->population, 12);
  EXPECT_EQ(city->powerBalance, -3);
  EXPECT_EQ(city->waterBalance, 5);
  EXPECT_EQ(city->monthlyIncome, 8);
  EXPECT_EQ(city->waitFactor, 7);
  EXPECT_EQ(city->tickCounter, 42);
  EXPECT_EQ(city->cityName, "ABC");
}

}  // namespace
}  // namespace qv
