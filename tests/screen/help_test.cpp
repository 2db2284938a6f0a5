// The help pages of every language: they fit the 80 x 25 cells, keep the last row for the
// footer, take their figures from the built-in table and fill every placeholder.
// QV_SHOW_HELP=1 prints the pages.
#include "screen/help.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>

#include "platform/sjis.h"
#include "platform/text_wrap.h"
#include "texts/text_set.h"

namespace qv {
namespace {

bool showing() {
  const char* show = std::getenv("QV_SHOW_HELP");
  return show != nullptr && std::string(show) == "1";
}

TEST(Help, PagesFitTheTextLayer) {
  for (const TextSet* set : textSets()) {
    const std::vector<TextPage> pages = helpPages(*set);
    EXPECT_GE(pages.size(), 3u) << set->code;
    EXPECT_LE(pages.size(), 7u) << set->code;  // with the first steps and the needs view
    for (size_t p = 0; p < pages.size(); ++p) {
      const TextPage& page = pages[p];
      ASSERT_EQ(page.rows.size(), static_cast<size_t>(kTextPageRows)) << set->code << " " << p;
      for (size_t r = 0; r < page.rows.size(); ++r) {
        const std::string& row = page.rows[r];
        if (showing()) std::printf("%2zu|%s\n", r + 1, sjisToUtf8(row).c_str());
        // The last row keeps room on its right for the page number the host adds.
        const int room = r + 1 == page.rows.size() ? kTextPageColumns - 6 : kTextPageColumns;
        EXPECT_LE(textColumns(row), room) << set->code << " page " << p + 1 << " row " << r + 1;
        EXPECT_EQ(sjisToUtf8(row).find('{'), std::string::npos) << set->code << " page " << p + 1;
      }
      if (showing()) std::printf("----\n");
    }
  }
}

const HelpBlock* findBlock(const std::vector<HelpBlock>& blocks, HelpBlock::Kind kind) {
  for (const HelpBlock& b : blocks)
    if (b.kind == kind) return &b;
  return nullptr;
}

std::vector<std::string> rowOf(const HelpBlock& block, const std::string& first) {
  for (const auto& row : block.rows) {
    if (row[0].find(first) != std::string::npos) return row;
  }
  return {};
}

// The figures are the table's: the growth levels' needs and gifts, and who raises transport.
TEST(Help, FiguresComeFromTheBuiltInTable) {
  const std::vector<HelpBlock> blocks = helpBlocks(englishTexts(), readBuiltInTable());
  const HelpBlock* growth = findBlock(blocks, HelpBlock::Kind::Table);
  ASSERT_NE(growth, nullptr);
  EXPECT_EQ(growth->rows.size(), 1u + 3 + 12);  // the head, three zones, their twelve levels
  const std::vector<std::string> highRise = {
      " 4 High-rise", "130", "20", "6", "1", "2", "land +2 (2), people +3, tax +4"};
  EXPECT_EQ(rowOf(*growth, "High-rise"), highRise);
  const std::vector<std::string> factory = {" 1 Factory(S)", "10", "0", "1", "3", "3",
                                            "jobs +1 (4)"};
  EXPECT_EQ(rowOf(*growth, "1 Factory(S)"), factory);

  const HelpBlock* lists = findBlock(blocks, HelpBlock::Kind::Lists);
  ASSERT_NE(lists, nullptr);
  const std::vector<std::string> transport = {"Transport", "Road +1 (3)", "Railway +2 (4)",
                                              "Bus stop +3 (4)"};
  EXPECT_EQ(rowOf(*lists, "Transport"), transport);
  const std::vector<std::string> water = {"Water",       "School -5",     "University -6",
                                          "Hospital -9", "Police -9",     "Fire dept. -10",
                                          "Park -1",     "Water pump +60"};
  EXPECT_EQ(rowOf(*lists, "Water"), water);
}

// Change the table and the help follows: nothing in it is typed in twice.
TEST(Help, AChangedTableChangesTheHelp) {
  BuiltInTable table = readBuiltInTable();
  table.table.values[1][cost] = 25;            // clearing a cell
  table.table.values[2][transportEffect] = 7;  // a road's transport
  table.table.values[10][minLandValue] = 150;  // the land value a high-rise needs
  for (const TextSet* set : textSets()) {
    const std::vector<HelpBlock> blocks = helpBlocks(*set, table);
    std::string all;
    for (const HelpBlock& b : blocks) {
      all += b.text + "\n";
      for (const auto& row : b.rows)
        for (const std::string& cell : row) all += cell + "|";
    }
    EXPECT_NE(all.find(" 25"), std::string::npos) << set->code;
    EXPECT_NE(all.find("+7"), std::string::npos) << set->code;
    EXPECT_NE(all.find("|150|"), std::string::npos) << set->code;
    EXPECT_EQ(all.find("|130|"), std::string::npos) << set->code;
  }
}

// Every language has the same pages and the same figures in its growth table.
TEST(Help, EveryLanguageTellsTheSameRules) {
  const BuiltInTable table = readBuiltInTable();
  const std::vector<HelpBlock> ja = helpBlocks(japaneseTexts(), table);
  for (const TextSet* set : textSets()) {
    const std::vector<HelpBlock> blocks = helpBlocks(*set, table);
    std::vector<HelpBlock::Kind> kinds, japaneseKinds;
    for (const HelpBlock& b : blocks)
      if (b.kind != HelpBlock::Kind::Text) kinds.push_back(b.kind);
    for (const HelpBlock& b : ja)
      if (b.kind != HelpBlock::Kind::Text) japaneseKinds.push_back(b.kind);
    EXPECT_EQ(kinds, japaneseKinds) << set->code;
    const HelpBlock* growth = findBlock(blocks, HelpBlock::Kind::Table);
    const HelpBlock* japaneseGrowth = findBlock(ja, HelpBlock::Kind::Table);
    ASSERT_TRUE(growth && japaneseGrowth);
    ASSERT_EQ(growth->rows.size(), japaneseGrowth->rows.size());
    for (size_t r = 1; r < growth->rows.size(); ++r) {
      for (size_t c = 1; c + 1 < growth->rows[r].size(); ++c) {
        EXPECT_EQ(growth->rows[r][c], japaneseGrowth->rows[r][c]) << set->code << " " << r;
      }
    }
  }
}

// The paragraph on Remove in a language, from the blocks made with `table`: the text block that
// begins as the language's removal item does.
std::string removalParagraph(const TextSet& set, const BuiltInTable& table) {
  std::string_view opening;
  for (const HelpItem& item : set.help) {
    if (item.kind == HelpKind::Removal) opening = item.text.substr(0, item.text.find('{'));
  }
  if (opening.empty()) return {};
  for (const HelpBlock& b : helpBlocks(set, table)) {
    if (b.kind == HelpBlock::Kind::Text && b.text.starts_with(opening)) return b.text;
  }
  return {};
}

std::string shownName(const TextSet& set, const BuiltInTable& table, int type) {
  return set.typeNames[type].empty() ? sjisToUtf8(table.names[type])
                                     : std::string(set.typeNames[type]);
}

// Remove takes back the table's totals. Where they differ from what a building gave, the help
// says what stays behind: with the built-in table, the solar plant's jobs and the trees' jobs.
TEST(Help, RemovalNamesWhatStaysBehind) {
  const BuiltInTable table = readBuiltInTable();
  const std::vector<RemovalGap> gaps = removalGaps(table);
  ASSERT_EQ(gaps.size(), 2u);
  EXPECT_EQ(gaps[0].type, 25);
  EXPECT_EQ(gaps[0].need, RemovalGap::Jobs);
  EXPECT_EQ(gaps[0].left, 2);
  EXPECT_EQ(gaps[1].type, 28);
  EXPECT_EQ(gaps[1].need, RemovalGap::Jobs);
  EXPECT_EQ(gaps[1].left, -2);
  for (const TextSet* set : textSets()) {
    const std::string text = removalParagraph(*set, table);
    ASSERT_FALSE(text.empty()) << set->code;
    EXPECT_NE(text.find(shownName(*set, table, 25)), std::string::npos) << set->code;
    EXPECT_NE(text.find("+2"), std::string::npos) << set->code;
    EXPECT_NE(text.find(shownName(*set, table, 28)), std::string::npos) << set->code;
    EXPECT_NE(text.find("-2"), std::string::npos) << set->code;
  }
}

// A grown level gave what the levels below it gave too; a total that differs from that sum is
// named, and a table whose totals all agree lists nothing.
TEST(Help, RemovalFollowsTheTable) {
  struct Case {
    int type;
    Column total;
    float value;
    RemovalGap::Need need;
    int left;
  };
  const Case cases[] = {
      {24, totalLandValueEffect, 5, RemovalGap::LandValue, -3},  // a park gave 2
      {10, totalPopulationEffect, 6, RemovalGap::People, 1},     // the high-rise chain gave 7
      {18, totalWaterEffect, -20, RemovalGap::Water, 2},         // the factory chain used 18
      {32, totalIncomeEffect, 0, RemovalGap::Tax, 300},          // an arcology pays 300
  };
  for (const Case& c : cases) {
    BuiltInTable table = readBuiltInTable();
    table.table.values[25][totalJobsEffect] = 2;  // what the solar plant gives
    table.table.values[28][totalJobsEffect] = 0;  // what trees give
    for (const TextSet* set : textSets()) {
      const std::string agreeing = removalParagraph(*set, table);
      EXPECT_EQ(agreeing.find(shownName(*set, table, 25)), std::string::npos) << set->code;
      EXPECT_EQ(agreeing.find(shownName(*set, table, 28)), std::string::npos) << set->code;
    }
    EXPECT_TRUE(removalGaps(table).empty());

    table.table.values[c.type][c.total] = c.value;
    const std::vector<RemovalGap> gaps = removalGaps(table);
    ASSERT_EQ(gaps.size(), 1u) << c.type;
    EXPECT_EQ(gaps[0].type, c.type);
    EXPECT_EQ(gaps[0].need, c.need) << c.type;
    EXPECT_EQ(gaps[0].left, c.left) << c.type;
    for (const TextSet* set : textSets()) {
      const std::string text = removalParagraph(*set, table);
      EXPECT_NE(text.find(shownName(*set, table, c.type)), std::string::npos)
          << set->code << " " << c.type;
      EXPECT_NE(text.find(signedNumber(c.left)), std::string::npos) << set->code << " " << c.type;
    }
  }
}

TEST(Help, AnUnknownPlaceholderIsRefused) {
  TextSet broken = englishTexts();
  const HelpItem items[] = {{HelpKind::Page, "P"}, {HelpKind::Text, "costs {price:1}"}};
  broken.help = items;
  EXPECT_THROW(helpBlocks(broken, readBuiltInTable()), std::invalid_argument);
  const HelpItem outOfRange[] = {{HelpKind::Text, "{name:34}"}};
  broken.help = outOfRange;
  EXPECT_THROW(helpBlocks(broken, readBuiltInTable()), std::invalid_argument);
}

TEST(Help, MarkdownHasSectionsListsAndTables) {
  const std::string md = helpMarkdown(englishTexts(), readBuiltInTable());
  EXPECT_NE(md.find("## How zones grow\n"), std::string::npos);
  EXPECT_NE(md.find("| Grows into | Land | Jobs |"), std::string::npos);
  EXPECT_NE(md.find("| --- | ---: |"), std::string::npos);
  EXPECT_NE(md.find("| **Res. zone** |"), std::string::npos);
  EXPECT_NE(md.find("- **Transport** Road +1 (3), Railway +2 (4), Bus stop +3 (4)\n"),
            std::string::npos);
}

}  // namespace
}  // namespace qv
