// A whole game played by the program itself from tests/scripts/growing_city.txt: a city founded
// from the title menu, built with the palette, sped up with the WAIT command and left to grow for
// four years. Its state dump and its last screen are checked here.

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/type_table.h"
#include "platform/sjis.h"
#include "support/golden.h"
#include "support/scripted_run.h"

namespace qv::test {
namespace {

class GrowingCityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!run_.prepare("growing-city")) GTEST_SKIP() << run_.skipReason;
    ASSERT_EQ(run_.run("growing_city.txt"), 0) << run_.command();
    dump_ = run_.read("growing_city.json");
    ASSERT_FALSE(dump_.empty());
    const auto planes = dumpPlanes(dump_, "cityMap");
    ASSERT_EQ(planes.size(), 2u);
    types_ = planes[0];
    ASSERT_EQ(types_.size(), 112u * 112u);
  }

  int type(int x, int y) const { return types_[y * 112 + x]; }

  ScriptedRun run_;
  std::string dump_;
  std::vector<int> types_;
};

TEST_F(GrowingCityTest, EveryZoneHasGrownAndTheTotalsMatchTheMap) {
  EXPECT_EQ(dumpText(dump_, "cityName"), "ＱＶ");
  EXPECT_EQ(dumpNumber(dump_, "waitFactor"), 1);
  EXPECT_GE(dumpNumber(dump_, "year"), 2004);
  EXPECT_EQ(dumpNumber(dump_, "beeps"), 0);  // never short of funds
  EXPECT_GT(dumpNumber(dump_, "funds"), 0);

  struct Row {
    const char* what;
    int y, fromX, toX;
    int lowest, highest;  // the grown levels of the chain
  };
  for (const Row& row : {Row{"houses", 9, 6, 15, 7, 10}, Row{"shops", 9, 18, 23, 11, 14},
                         Row{"factories", 11, 8, 13, 15, 18}}) {
    for (int x = row.fromX; x <= row.toX; ++x) {
      EXPECT_GE(type(x, row.y), row.lowest) << row.what << " at " << x << "," << row.y;
      EXPECT_LE(type(x, row.y), row.highest) << row.what << " at " << x << "," << row.y;
    }
  }
  EXPECT_EQ(type(25, 11), 25);
  EXPECT_EQ(type(5, 20), 33);
  EXPECT_EQ(type(6, 20), 33);

  // What stands on the map accounts for every total: growth and construction added it all.
  TypeNames names;
  TypeTable table;
  TableTextReader(toSjis(typeTableTextUtf8())).readTypeRows(names, table);
  float population = 0, power = 0, water = 0, income = 0;
  for (int t : types_) {
    population += table(t, totalPopulationEffect);
    power += table(t, totalPowerEffect);
    water += table(t, totalWaterEffect);
    income += table(t, totalIncomeEffect);
  }
  EXPECT_GT(population, 0);
  EXPECT_EQ(dumpNumber(dump_, "population"), population);
  EXPECT_EQ(dumpNumber(dump_, "powerBalance"), power);
  EXPECT_EQ(dumpNumber(dump_, "waterBalance"), water);
  EXPECT_EQ(dumpNumber(dump_, "monthlyIncome"), income);
}

TEST_F(GrowingCityTest, LastScreenMatchesItsGolden) {
  std::vector<uint32_t> pixels;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(readPng((run_.dir() / "growing_city.png").string(), pixels, width, height));
  ASSERT_EQ(width, kScreenWidth);
  ASSERT_EQ(height, kScreenHeight);
  EXPECT_TRUE(matchesGolden(pixels, "growing_city"));
}

}  // namespace
}  // namespace qv::test
