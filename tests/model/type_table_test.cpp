// The built-in tile type table: what the reader takes from the table text, in start-up order,
// and the rules that the table's values must keep between them.
#include "model/type_table.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/sjis.h"

namespace qv {
namespace {

struct ReadTable {
  TypeNames names;
  TypeTable table;
  CategoryDefaults defaults{};
  std::vector<std::string> categoryCaptions;
  std::vector<std::string> commandCaptions;
};

// Reads the whole text in the order start-up and the layout read it.
ReadTable readAll() {
  ReadTable r;
  TableTextReader reader(toSjis(typeTableTextUtf8()));
  reader.readTypeRows(r.names, r.table);
  reader.readCategoryDefaults(r.defaults);
  for (int i = 0; i < 10; ++i) r.categoryCaptions.push_back(reader.nextCaption());
  for (int i = 0; i < 6; ++i) r.commandCaptions.push_back(reader.nextCaption());
  return r;
}

TEST(TypeTable, NamesAreStoredWithoutTheirPadding) {
  const std::array<const char*, kTypeCount> expected = {
      "海",       "整地",     "道路",     "線路",       "宅地",       "商業地",     "工業地",
      "一戸建て", "一戸建て", "アパート", "マンション", "自動販売機", "コンビニ",   "コンビニ",
      "デパート", "工場(小)", "工場(小)", "工場(中)",   "工場(大)",   "小中学校",   "大学",
      "病院",     "警察署",   "消防署",   "公園",       "太陽発電所", "火力発電所", "核融合発電",
      "木",       "水",       "駅(線路)", "バス停",     "アルコロジ", "ポンプ"};
  const ReadTable r = readAll();
  for (int type = 0; type < kTypeCount; ++type) {
    EXPECT_EQ(r.names[type], toSjis(expected[type])) << "type " << type;
  }
  // The university's name is padded with full-width blanks, which go too.
  EXPECT_EQ(r.names[20].size(), 4u);
  // The parentheses are one-byte characters.
  EXPECT_EQ(r.names[15], toSjis("工場") + "(" + toSjis("小") + ")");
}

TEST(TypeTable, CaptionsKeepTheirBlanksAndComeInLayoutOrder) {
  const ReadTable r = readAll();
  const std::vector<std::string> categories = {" 破壊", " 交通",  " 用地",  " 教育", " 行政",
                                               " 公園", "発電所", "ポンプ", " 風景", "アルコ"};
  const std::vector<std::string> commands = {"調べる", "インフ", "セーブ",
                                             "ロード", " WAIT",  " 終了"};
  ASSERT_EQ(r.categoryCaptions.size(), categories.size());
  for (size_t i = 0; i < categories.size(); ++i) {
    EXPECT_EQ(r.categoryCaptions[i], toSjis(categories[i])) << "category " << i;
  }
  for (size_t i = 0; i < commands.size(); ++i) {
    EXPECT_EQ(r.commandCaptions[i], toSjis(commands[i])) << "command " << i;
  }
  EXPECT_EQ(r.categoryCaptions[0].size(), 5u);
}

TEST(TypeTable, CategoryDefaults) {
  const ReadTable r = readAll();
  const CategoryDefaults expected = {1, 2, 4, 19, 21, 24, 25, 33, 28, 32};
  EXPECT_EQ(r.defaults, expected);
}

TEST(TypeTable, WholeRowsAsStored) {
  struct Row {
    int type;
    std::array<int, kColumnCount> values;
  };
  const Row rows[] = {
      {0, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0}},
      {1, {0, 0, 0, 0, 0, 20, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 20, 0, 2, 0}},
      {2, {0, 0, 0, 0, 0, 5, 0, 0, 1, 0, 0, 3, 0, 0, 3, 0, 0, 0, 0, 0, 0, 5, 0, 8, 0}},
      {10, {130, 20, 6, 1, 2, 0, 2, 0, 0, -1, -2, 2, 3, 4, 0, 0, 9, 6, 0, -4, -6, 20, 10, 10, 7}},
      {18, {110, 0, 6, 3, 6, 0, 0, 4, 0, -3, -6, 4, 0, 0, 0, 0, 17, 0, 10, -12, -18, 20, 0, 14, 0}},
      {20, {0, 0, 0, 6, 6, 800, 8, 0, 0, -6, -6, 4, 0, -10, 19, 0, 0, 8, 0, -6, -6, 40, -10, 5, 0}},
      {25, {0, 0, 0, 0, 0, 1300, 0, 2, 0, 200, 0, 1, 0, 0, 26, 0, 0, 0, 0, 200, 0, 60, 0, 14, 0}},
      {26, {0, 0, 0, 0, 0, 2500, -1, 2, 0, 400, 0, 1, 0, 0, 27, 0, 0, -1, 2, 400, 0, 60, 0, 14, 0}},
      {28, {0, 0, 0, 0, 0, 20, 8, 0, 0, 0, 0, 2, 0, 0, 29, 0, 0, 8, 2, 0, 0, 10, 0, 10, 0}},
      {32,
       {0, 0, 0, 0, 0, 9000, 0, 0, 0, 0, 0, 0, 300, 300, 32, 0, 0, 0, 0, 0, 0, 300, 300, 10, 300}},
      {33, {0, 0, 0, 0, 0, 200, 0, 0, 0, 0, 60, 0, 0, 0, 33, 0, 0, 0, 0, 0, 60, 10, 0, 3, 0}},
  };
  const ReadTable r = readAll();
  for (const Row& row : rows) {
    for (int column = 0; column < kColumnCount; ++column) {
      EXPECT_EQ(r.table(row.type, column), static_cast<float>(row.values[column]))
          << "type " << row.type << " column " << column;
      EXPECT_EQ(r.table.integer(row.type, column), row.values[column]);
    }
  }
}

TEST(TypeTable, TheTwoTotalsThatDifferFromTheirSums) {
  const ReadTable r = readAll();
  EXPECT_EQ(r.table(25, jobsEffect), 2);
  EXPECT_EQ(r.table(25, totalJobsEffect), 0);
  EXPECT_EQ(r.table(28, jobsEffect), 0);
  EXPECT_EQ(r.table(28, totalJobsEffect), 2);
  EXPECT_EQ(r.table(0, cost), 0);
  EXPECT_EQ(r.table(0, miniMapColour), 1);
  EXPECT_EQ(r.table(1, cost), 20);
  EXPECT_EQ(r.table(1, miniMapColour), 2);
}

// The totals are the sums of the effects along the chain up to the type, except the two rows
// above; checking every row this way catches a value typed into the wrong column.
TEST(TypeTable, TotalsAreChainSumsEverywhereElse) {
  const ReadTable r = readAll();
  const std::pair<int, int> totals[] = {
      {landValueEffect, totalLandValueEffect}, {jobsEffect, totalJobsEffect},
      {powerEffect, totalPowerEffect},         {waterEffect, totalWaterEffect},
      {incomeEffect, totalIncomeEffect},       {populationEffect, totalPopulationEffect}};
  for (int type = 0; type < kTypeCount; ++type) {
    for (auto [effect, total] : totals) {
      if ((type == 25 || type == 28) && total == totalJobsEffect) continue;
      float sum = r.table(type, effect);
      // Down a growth chain to its zone, which has no effects of its own.
      for (int t = type; t >= 7 && t <= 18;) {
        t = r.table.integer(t, declinesTo);
        sum += r.table(t, effect);
      }
      EXPECT_EQ(r.table(type, total), sum) << "type " << type << " column " << total;
    }
  }
}

TEST(TypeTable, GrowthChainsAreLinkedBothWays) {
  const ReadTable r = readAll();
  const int chains[3][5] = {{4, 7, 8, 9, 10}, {5, 11, 12, 13, 14}, {6, 15, 16, 17, 18}};
  for (const auto& chain : chains) {
    EXPECT_EQ(r.table(chain[0], declinesTo), 0);
    EXPECT_EQ(r.table(chain[4], growsTo), 0);
    for (int level = 0; level < 4; ++level) {
      EXPECT_EQ(r.table.integer(chain[level], growsTo), chain[level + 1]);
      EXPECT_EQ(r.table.integer(chain[level + 1], declinesTo), chain[level]);
    }
    // Every level shares the radius of its chain's top.
    for (int level = 2; level <= 4; ++level) {
      EXPECT_EQ(r.table(chain[level], radius), r.table(chain[1], radius));
    }
  }
  for (int type = 0; type < kTypeCount; ++type) {
    if (type >= 4 && type <= 18) continue;
    EXPECT_EQ(r.table(type, growsTo), 0) << type;
    EXPECT_EQ(r.table(type, declinesTo), 0) << type;
  }
}

// Requirements of each growth level, and that each level uses as much power and water as it
// needs to grow.
TEST(TypeTable, GrowthRequirements) {
  struct Need {
    int type, landValue, jobs, transport, power, water;
  };
  const Need needs[] = {
      {7, 5, 0, 1, 1, 1},   {8, 20, 2, 2, 1, 1},  {9, 80, 6, 3, 1, 2},   {10, 130, 20, 6, 1, 2},
      {11, 5, 0, 1, 2, 1},  {12, 20, 4, 2, 2, 2}, {13, 50, 12, 3, 2, 3}, {14, 120, 16, 6, 2, 4},
      {15, 10, 0, 1, 3, 3}, {16, 20, 0, 2, 3, 4}, {17, 80, 0, 3, 3, 5},  {18, 110, 0, 6, 3, 6},
  };
  const ReadTable r = readAll();
  for (const Need& n : needs) {
    EXPECT_EQ(r.table(n.type, minLandValue), n.landValue) << n.type;
    EXPECT_EQ(r.table(n.type, minJobs), n.jobs) << n.type;
    EXPECT_EQ(r.table(n.type, minTransport), n.transport) << n.type;
    EXPECT_EQ(r.table(n.type, minPower), n.power) << n.type;
    EXPECT_EQ(r.table(n.type, minWater), n.water) << n.type;
    EXPECT_EQ(r.table(n.type, powerEffect), -n.power) << n.type;
    EXPECT_EQ(r.table(n.type, waterEffect), -n.water) << n.type;
    EXPECT_EQ(r.table(n.type, cost), 0) << n.type;
  }
}

TEST(TypeTable, RightClickCyclesReturnToTheDefault) {
  const ReadTable r = readAll();
  const std::vector<std::vector<int>> cycles = {
      {1},  {2, 3, 30, 31}, {4, 5, 6}, {19, 20}, {21, 22, 23},
      {24}, {25, 26, 27},   {33},      {28, 29}, {32}};
  for (size_t category = 0; category < cycles.size(); ++category) {
    const auto& cycle = cycles[category];
    EXPECT_EQ(r.defaults[category], cycle[0]);
    for (size_t i = 0; i < cycle.size(); ++i) {
      EXPECT_EQ(r.table.integer(cycle[i], nextInCategory), cycle[(i + 1) % cycle.size()])
          << "category " << category << " type " << cycle[i];
    }
  }
  for (int type = 7; type <= 18; ++type) EXPECT_EQ(r.table(type, nextInCategory), 0) << type;
}

// The text itself: every name field is one blank and ten bytes, and only the university is
// padded with full-width blanks.
TEST(TypeTableText, NameFieldsAreTenBytesAfterOneBlank) {
  const std::string text = toSjis(typeTableTextUtf8());
  size_t lineStart = 0;
  for (int type = 0; type < kTypeCount; ++type) {
    const size_t comma = text.find(',', lineStart);
    ASSERT_NE(comma, std::string::npos);
    const std::string field = text.substr(lineStart, comma - lineStart);
    EXPECT_EQ(field.size(), 11u) << "type " << type;
    EXPECT_EQ(field[0], ' ') << "type " << type;
    if (type == 20) {
      EXPECT_EQ(field, toSjis(" 大学　　　"));
    }
    lineStart = text.find('\n', comma) + 1;
  }
  // Then the defaults, the category captions and the command captions: three more rows.
  int rows = 0;
  for (size_t at = lineStart; at < text.size(); at = text.find('\n', at) + 1) ++rows;
  EXPECT_EQ(rows, 3);
}

// The reading rules on a text of our own.
TEST(TableTextReader, ReadingRules) {
  // ａ is 0x82 0x81: its trail byte followed by '@' must not be taken for a full-width blank.
  const std::string text = toSjis(" 名前　　 , -18 ,  7\n") + "  \" A B \" ,\"x\"\n" +
                           toSjis("　ａ@　,\"ab,c\"\n") + "last";
  TableTextReader reader(text);
  EXPECT_EQ(reader.nextItem(), toSjis("名前"));
  EXPECT_EQ(reader.nextReal(), -18.0f);
  EXPECT_EQ(reader.nextInteger(), 7);     // ends at the end of its row; the next row follows
  EXPECT_EQ(reader.nextItem(), " A B ");  // blanks before the quote skipped, inside kept
  EXPECT_EQ(reader.nextItem(), "x");
  EXPECT_EQ(reader.nextItem(), toSjis("ａ@"));
  EXPECT_EQ(reader.nextItem(), "ab,c");  // a comma between quotes belongs to the item
  EXPECT_EQ(reader.nextItem(), "last");  // the end of the text ends the last item
}

}  // namespace
}  // namespace qv
