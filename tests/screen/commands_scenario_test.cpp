// A whole game played by the program itself from tests/scripts/growing_city.txt: a city founded
// from the title menu, built with the palette, sped up with the WAIT command and left to grow for
// four years. Its state dump and its last screen are checked here.
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/type_table.h"
#include "platform/sjis.h"
#include "support/golden.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// The value of a number key of the dump ("key": value on a line of its own).
long dumpNumber(const std::string& dump, const std::string& key) {
  const std::string tag = "\"" + key + "\": ";
  const size_t at = dump.find(tag);
  if (at == std::string::npos) {
    ADD_FAILURE() << "no " << key << " in the dump";
    return 0;
  }
  return std::stol(dump.substr(at + tag.size()));
}

std::string dumpText(const std::string& dump, const std::string& key) {
  const std::string tag = "\"" + key + "\": \"";
  const size_t at = dump.find(tag);
  if (at == std::string::npos) return {};
  const size_t from = at + tag.size();
  return dump.substr(from, dump.find('"', from) - from);
}

// Plane 0 of the cityMap array: the first bracketed row after the key.
std::vector<int> tileTypes(const std::string& dump) {
  std::vector<int> types;
  const size_t key = dump.find("\"cityMap\"");
  if (key == std::string::npos) return types;
  const size_t open = dump.find("[", dump.find("[", key) + 1);
  const size_t close = dump.find("]", open);
  std::stringstream row(dump.substr(open + 1, close - open - 1));
  for (std::string item; std::getline(row, item, ',');) types.push_back(std::stoi(item));
  return types;
}

class GrowingCityTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path binary = fs::path(QV_BINARY_DIR) / "quelvarion";
    const fs::path game = fs::path(QV_BINARY_DIR) / "game";
    if (!fs::exists(binary) || !fs::exists(game / "QVCHR.DAT")) {
      GTEST_SKIP() << "the program or its tile pictures are not built (targets quelvarion, assets)";
    }
    dir_ = fs::temp_directory_path() / ("qv-growing-city-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& entry : fs::directory_iterator(game)) {
      fs::copy_file(entry.path(), dir_ / entry.path().filename());
    }
    const std::string script = std::string(QV_TEST_DATA) + "/scripts/growing_city.txt";
    const std::string command = "cd '" + dir_.string() + "' && '" + binary.string() +
                                "' --headless --script '" + script + "' --dir .";
    const int result = std::system(command.c_str());
    ASSERT_TRUE(WIFEXITED(result));
    ASSERT_EQ(WEXITSTATUS(result), 0) << command;
    std::ifstream in(dir_ / "growing_city.json");
    dump_.assign(std::istreambuf_iterator<char>(in), {});
    ASSERT_FALSE(dump_.empty());
    types_ = tileTypes(dump_);
    ASSERT_EQ(types_.size(), 112u * 112u);
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  int type(int x, int y) const { return types_[y * 112 + x]; }

  fs::path dir_;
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
  ASSERT_TRUE(readPng((dir_ / "growing_city.png").string(), pixels, width, height));
  ASSERT_EQ(width, kScreenWidth);
  ASSERT_EQ(height, kScreenHeight);
  EXPECT_TRUE(matchesGolden(pixels, "growing_city"));
}

}  // namespace
}  // namespace qv::test
