// The tool palette, the highlight that follows the pointer over the view, building by pressing
// and dragging, and the inspect tool, all driven through passes of the main cycle.
#include <string>
#include <vector>

#include "screen/dispatch_test_city.h"

namespace qv::test {
namespace {

using ToolTest = RunningCity;

// A press of `held` samples at (x, y) and the release there.
void press(FakeHost& host, int x, int y, int held = 1) {
  host.leftDown(x, y, held);
  host.at(x, y);
}
void rightPress(FakeHost& host, int x, int y, int held) {
  host.rightDown(x, y, held);
  host.at(x, y);
}

TEST_F(ToolTest, SelectingTransportShowsTheRoadWithItsCost) {
  press(host, kButtonX, buttonY(categoryRow(1)), 6);
  pass();
  // The selection waits for the release: the whole press went in one pass.
  EXPECT_TRUE(host.samples.empty());
  EXPECT_EQ(game.view.toolActive, 1);
  EXPECT_EQ(game.view.selectedRow, 4);
  EXPECT_EQ(game.view.selectedType, 2);
  EXPECT_TRUE(sunken(4));
  EXPECT_TRUE(pictureShows(2));
  EXPECT_TRUE(shows(14, 69, "道路   "));
  EXPECT_TRUE(shows(16, 65, "費用："));
  EXPECT_TRUE(shows(17, 65, " 5    "));
  EXPECT_TRUE(host.pointerVisible);
}

TEST_F(ToolTest, RightPressesStepThroughTheTransportTypesOncePerPress) {
  press(host, kButtonX, buttonY(categoryRow(1)));
  pass();
  struct Step {
    int held;  // samples the right button stays down
    int type;
    const char* name;
    const char* cost;
  };
  const std::vector<Step> steps = {
      {1, 3, "線路   ", " 7    "},
      {4, 30, "駅(線路)   ", " 900    "},
      {25, 31, "バス停   ", " 500    "},
      {2, 2, "道路   ", " 5    "},
  };
  for (const Step& step : steps) {
    // Off the view and the mini-map, so that only the stepping answers.
    rightPress(host, 580, 330, step.held);
    drain();
    EXPECT_EQ(game.view.selectedType, step.type) << step.name;
    EXPECT_TRUE(shows(14, 69, step.name)) << step.name;
    EXPECT_TRUE(shows(17, 65, step.cost)) << step.name;
    EXPECT_TRUE(pictureShows(step.type)) << step.name;
    EXPECT_EQ(game.view.toolActive, 1);
    EXPECT_TRUE(sunken(4));
  }
}

TEST_F(ToolTest, RightPressWithoutACategoryToolChangesNothing) {
  struct Case {
    const char* what;
    int toolRow;  // 0: no tool
  };
  for (const Case& c : {Case{"no tool", 0}, Case{"inspect", kInspectRow}}) {
    SCOPED_TRACE(c.what);
    if (c.toolRow != 0) {
      press(host, kButtonX, buttonY(c.toolRow));
      pass();
    }
    const int16_t type = game.view.selectedType;
    const std::string name = game.screen.rowText(14);
    rightPress(host, 580, 330, 3);
    pass();
    EXPECT_EQ(game.view.selectedType, type);
    EXPECT_EQ(game.screen.rowText(14), name);
    EXPECT_TRUE(pictureWellEmpty());
    // Without the stepping's release wait the press is still being sampled.
    EXPECT_FALSE(host.samples.empty());
    host.samples.clear();
    if (c.toolRow != 0) {
      press(host, kButtonX, buttonY(c.toolRow));
      pass();
      EXPECT_EQ(game.view.toolActive, 0);
    }
  }
}

TEST_F(ToolTest, ReleasingAToolClearsThePanelAndKeepsItsType) {
  press(host, kButtonX, buttonY(categoryRow(6)));  // power plants: a name of 10 columns
  pass();
  ASSERT_TRUE(shows(14, 69, "太陽発電所"));
  press(host, kButtonX, buttonY(categoryRow(6)), 3);
  pass();
  EXPECT_TRUE(host.samples.empty());
  EXPECT_EQ(game.view.toolActive, 0);
  EXPECT_EQ(game.view.selectedType, 25);
  EXPECT_FALSE(sunken(9));
  EXPECT_TRUE(pictureWellEmpty());
  for (int row = 14; row <= 19; ++row) {
    EXPECT_EQ(game.screen.rowText(row).substr(64, 14), std::string(14, ' ')) << "row " << row;
  }
}

TEST_F(ToolTest, SelectingTheInspectToolLeavesThePanelAsItWas) {
  std::vector<std::string> before;
  for (int row = 14; row <= 19; ++row) before.push_back(game.screen.rowText(row));
  press(host, kButtonX, buttonY(kInspectRow));
  pass();
  EXPECT_EQ(game.view.toolActive, 1);
  EXPECT_EQ(game.view.selectedRow, kInspectRow);
  EXPECT_EQ(game.view.selectedType, 0);
  EXPECT_TRUE(sunken(kInspectRow));
  EXPECT_TRUE(pictureWellEmpty());
  for (int row = 14; row <= 19; ++row) EXPECT_EQ(game.screen.rowText(row), before[row - 14]);
}

TEST_F(ToolTest, InspectShowsTheTypeAndItsValuesAndChangesNothing) {
  struct Case {
    int type;
    const char* name;
    const char* tax;
    const char* population;
    const char* water;
    const char* power;
  };
  const std::vector<Case> cases = {
      {10, "マンション", " 4 ", " 7 ", "-6 ", "-4 "},
      {0, "海", " 0 ", " 0 ", " 0 ", " 0 "},
      {1, "整地", " 0 ", " 0 ", " 0 ", " 0 "},
  };
  press(host, kButtonX, buttonY(kInspectRow));
  pass();
  // Cell (10, 10) holds the apartment block, (2, 2) is sea, (20, 12) cleared land.
  game.city.cityMap.at(10, 10, 0) = 10;
  const int cells[][2] = {{10, 10}, {2, 2}, {20, 12}};
  for (size_t i = 0; i < cases.size(); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(c.name);
    const City before = game.city;
    press(host, viewCellX(cells[i][0]), viewCellY(cells[i][1]));
    passes(4);
    EXPECT_TRUE(pictureShows(c.type));
    EXPECT_TRUE(shows(14, 69, c.name));
    EXPECT_TRUE(shows(16, 65, std::string("税  ：") + c.tax));
    EXPECT_TRUE(shows(17, 65, std::string("人口：") + c.population));
    EXPECT_TRUE(shows(18, 65, std::string("水　：") + c.water));
    EXPECT_TRUE(shows(19, 65, std::string("電気：") + c.power));
    EXPECT_EQ(game.city.funds, before.funds);
    EXPECT_EQ(game.city.population, before.population);
    EXPECT_EQ(game.city.powerBalance, before.powerBalance);
    EXPECT_EQ(game.city.waterBalance, before.waterBalance);
    EXPECT_EQ(game.city.monthlyIncome, before.monthlyIncome);
    EXPECT_EQ(game.city.cityMap.words, before.cityMap.words);
    EXPECT_EQ(game.city.fieldMap.words, before.fieldMap.words);
  }
  // A shorter name after a longer one leaves nothing of the longer behind.
  EXPECT_EQ(game.screen.rowText(14).substr(68, 10), toSjis("整地") + std::string(6, ' '));
}

TEST_F(ToolTest, PuttingTheInspectToolDownBlanksEveryRowAnInspectionFilled) {
  game.city.cityMap.at(10, 10, 0) = 10;  // an apartment block: a long name, values on all rows
  press(host, kButtonX, buttonY(kInspectRow));
  pass();
  press(host, viewCellX(10), viewCellY(10));
  passes(2);
  ASSERT_TRUE(shows(14, 69, "マンション"));
  ASSERT_TRUE(shows(19, 65, "電気：-4 "));

  press(host, kButtonX, buttonY(kInspectRow));
  pass();
  EXPECT_EQ(game.view.toolActive, 0);
  EXPECT_FALSE(sunken(kInspectRow));
  EXPECT_TRUE(pictureWellEmpty());
  for (int row = 14; row <= 19; ++row) {
    EXPECT_EQ(game.screen.rowText(row).substr(64, 14), std::string(14, ' ')) << "row " << row;
  }
}

TEST_F(ToolTest, DraggingBuildsOnEveryCellEnteredOncePerPass) {
  press(host, kButtonX, buttonY(categoryRow(1)));  // road, cost 5
  pass();
  struct Sample {
    int c, r;   // view cell under the pointer
    int funds;  // funds after the pass
  };
  // The pointer skips cell 12 between two samples, and rests on cells 10 and 13.
  const std::vector<Sample> drag = {
      {10, 10, 2995}, {10, 10, 2995}, {10, 10, 2995}, {11, 10, 2990},
      {13, 10, 2985}, {13, 10, 2985}, {13, 11, 2980}, {14, 11, 2975},
  };
  for (const Sample& s : drag) host.leftDown(viewCellX(s.c), viewCellY(s.r));
  for (const Sample& s : drag) {
    pass();
    EXPECT_EQ(game.city.funds, s.funds) << "cell " << s.c << "," << s.r;
    EXPECT_EQ(game.view.hiCol, s.c + 4);
    EXPECT_EQ(game.view.hiRow, s.r + 1);
  }
  for (auto [x, y] : {std::pair{10, 10}, {11, 10}, {13, 10}, {13, 11}, {14, 11}}) {
    EXPECT_EQ(game.city.cityMap.at(x, y, 0), 2) << x << "," << y;
  }
  EXPECT_EQ(game.city.cityMap.at(12, 10, 0), 1);
  EXPECT_EQ(highlightedCells(), 1);
  EXPECT_TRUE(cellHighlighted(14, 11, 2));
}

TEST_F(ToolTest, HighlightFollowsThePointerAndGoesWhenItLeavesTheView) {
  press(host, kButtonX, buttonY(categoryRow(2)));
  pass();
  // A quick sweep: one sample per cell, the pointer hidden while the highlight moves.
  for (int c = 3; c <= 20; c += 3) host.at(viewCellX(c), viewCellY(c / 2));
  drain();
  EXPECT_EQ(highlightedCells(), 1);
  EXPECT_TRUE(cellHighlighted(18, 9, 1));
  EXPECT_FALSE(host.pointerVisible);
  EXPECT_EQ(game.view.hiShown, 1);

  // Resting in the cell brings the pointer back; nothing is drawn.
  host.at(viewCellX(18) + 3, viewCellY(9) - 2);
  pass();
  EXPECT_TRUE(host.pointerVisible);
  EXPECT_TRUE(cellHighlighted(18, 9, 1));

  // Onto the right panel: the first pass there removes the highlight.
  host.at(580, 330);
  pass();
  EXPECT_EQ(game.view.hiShown, 0);
  EXPECT_EQ(highlightedCells(), 0);
  EXPECT_TRUE(cellShows(18, 9, 1));
  EXPECT_TRUE(host.pointerVisible);
  EXPECT_EQ(game.view.toolActive, 1);
}

TEST_F(ToolTest, ReleasingTheToolOverTheViewTakesTheHighlightAwayNextPass) {
  press(host, kButtonX, buttonY(categoryRow(5)));
  pass();
  host.at(viewCellX(8), viewCellY(8));
  pass();
  ASSERT_EQ(highlightedCells(), 1);
  press(host, kButtonX, buttonY(categoryRow(5)));
  pass();
  ASSERT_EQ(game.view.toolActive, 0);
  // No tool: the view no longer reacts, the first pass anywhere removes the highlight.
  host.leftDown(viewCellX(8), viewCellY(8));
  pass();
  EXPECT_EQ(game.view.hiShown, 0);
  EXPECT_EQ(highlightedCells(), 0);
  EXPECT_EQ(game.city.cityMap.at(8, 8, 0), 1);
  EXPECT_EQ(game.city.funds, 3000);
}

}  // namespace
}  // namespace qv::test
