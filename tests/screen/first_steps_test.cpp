// The first steps that open the help and the player's guide, played as written by
// tests/scripts/first_steps.txt: they must give a city with people in it within a minute.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sjis.h"
#include "screen/help.h"
#include "support/scripted_run.h"
#include "texts/text_set.h"

namespace qv::test {
namespace {

TEST(FirstSteps, FollowedAsWrittenTheyGiveACityWithPeople) {
  ScriptedRun run;
  if (!run.prepare("first-steps")) GTEST_SKIP() << run.skipReason;
  ASSERT_EQ(run.run("first_steps.txt"), 0) << run.command();
  const std::string dump = run.read("first_steps.json");
  ASSERT_FALSE(dump.empty());
  EXPECT_GT(dumpNumber(dump, "population"), 0) << "nobody lives in the first city";
  EXPECT_EQ(dumpNumber(dump, "beeps"), 0) << "the steps cost more than a new city has";
  EXPECT_EQ(dumpNumber(dump, "waitFactor"), 5);
  EXPECT_EQ(dumpNumber(dump, "year"), 2000) << "more than a minute went by";
  // Houses (7..10) stand on the row of zones (row 9, x 6..10).
  const std::vector<std::vector<int>> planes = dumpPlanes(dump, "cityMap");
  ASSERT_EQ(planes.size(), 2u);
  int houses = 0;
  for (int x = 6; x <= 10; ++x) {
    const int type = planes[0][9 * 112 + x];
    houses += type >= 7 && type <= 10;
  }
  EXPECT_GT(houses, 0);
}

// Those steps are the help's first page in every language.
TEST(FirstSteps, AreTheHelpsFirstPage) {
  for (const TextSet* set : textSets()) {
    const std::vector<TextPage> pages = helpPages(*set);
    ASSERT_FALSE(pages.empty());
    const std::string title = sjisToUtf8(pages[0].rows[0]);
    EXPECT_NE(title.find(set->code == std::string_view("ja") ? "はじめの一歩" : "First steps"),
              std::string::npos)
        << title;
  }
}

}  // namespace
}  // namespace qv::test
