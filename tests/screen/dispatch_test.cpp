// The order in which a pass's mouse sample is offered to the screen areas, the hit areas of the
// left column, and the release wait.
#include <stdexcept>
#include <vector>

#include "screen/dispatch_test_city.h"

namespace qv::test {
namespace {

using DispatchTest = RunningCity;

void press(FakeHost& host, int x, int y, int held = 1) {
  host.leftDown(x, y, held);
  host.at(x, y);
}

TEST_F(DispatchTest, WaitForReleaseTakesAtLeastOneSampleThenUntilBothButtonsAreUp) {
  struct Case {
    const char* what;
    std::vector<MouseSample> queued;
    int taken;
  };
  const std::vector<Case> cases = {
      {"buttons already up", {{100, 100, false, false}, {200, 200, false, false}}, 1},
      {"left held", {{1, 1, true, false}, {2, 2, true, false}, {3, 3, false, false}}, 3},
      {"right then both", {{1, 1, false, true}, {2, 2, true, true}, {4, 5, false, false}}, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    host.samples.assign(c.queued.begin(), c.queued.end());
    game.mouse = {7, 7, true, true};
    const int before = host.samplesTaken;
    waitForRelease(game);
    EXPECT_EQ(host.samplesTaken - before, c.taken);
    EXPECT_FALSE(game.mouse.left);
    EXPECT_FALSE(game.mouse.right);
    EXPECT_EQ(game.mouse.x, c.queued[c.taken - 1].x);
    EXPECT_EQ(game.mouse.y, c.queued[c.taken - 1].y);
  }
}

TEST_F(DispatchTest, DerivedValuesAreTakenFromTheSampleOfThePass) {
  host.at(639, 399);
  pass();
  EXPECT_EQ(game.col16, 39);
  EXPECT_EQ(game.row16, 24);
  EXPECT_EQ(game.col8, 79);
  host.at(15, 31);
  pass();
  EXPECT_EQ(game.col16, 0);
  EXPECT_EQ(game.row16, 1);
  EXPECT_EQ(game.col8, 1);
}

// A pointer at rest that nothing answers is passed over from pass to pass, but only while that
// still holds: a handler run on another sample, a tool, a hover frame or a highlight in between
// make the next pass on that same sample go through every test again.
TEST_F(DispatchTest, ASampleAtRestIsPassedOverOnlyWhileNothingCouldAnswerIt) {
  const MouseSample rest{int16_t(viewCellX(8)), int16_t(viewCellY(7)), false, false};
  const auto derivedFromRest = [&] {
    return game.col16 == rest.x / 16 && game.row16 == rest.y / 16 && game.col8 == rest.x / 8;
  };
  host.idle = rest;
  passes(3);
  ASSERT_TRUE(derivedFromRest());

  // The inspect tool taken and put down again, on its own button, then back at rest.
  press(host, kButtonX, buttonY(kInspectRow));
  pass();
  ASSERT_EQ(game.view.toolActive, 1);
  press(host, kButtonX, buttonY(kInspectRow));
  pass();
  ASSERT_EQ(game.view.toolActive, 0);
  pass();
  EXPECT_TRUE(derivedFromRest());

  // A tool in hand at the rest point: the cursor follows at once.
  game.view.toolActive = 1;
  game.view.selectedRow = 4;
  game.view.selectedType = 2;
  pass();
  EXPECT_EQ(game.view.hiShown, 1);
  EXPECT_TRUE(cellHighlighted(8, 7, 1));
  // Put down with the highlight still shown: the next pass erases it.
  game.view.toolActive = 0;
  pass();
  EXPECT_EQ(game.view.hiShown, 0);
  EXPECT_EQ(highlightedCells(), 0);

  // A hover frame still shown: the next pass takes it away.
  host.at(560, 100);
  pass();
  ASSERT_EQ(game.view.hoverShown, 1);
  pass();
  EXPECT_EQ(game.view.hoverShown, 0);
  EXPECT_TRUE(derivedFromRest());
}

TEST_F(DispatchTest, APressOnAnotherToolWhileOneIsSelectedDoesNothing) {
  press(host, kButtonX, buttonY(categoryRow(1)));
  pass();
  ASSERT_EQ(game.view.selectedType, 2);
  for (int row : {categoryRow(0), categoryRow(2), categoryRow(9), kInspectRow}) {
    SCOPED_TRACE(row);
    press(host, kButtonX, buttonY(row), 3);
    drain();
    EXPECT_EQ(game.view.toolActive, 1);
    EXPECT_EQ(game.view.selectedRow, 4);
    EXPECT_EQ(game.view.selectedType, 2);
    EXPECT_FALSE(sunken(row));
    EXPECT_TRUE(shows(14, 69, "道路"));
  }
  // A press on the selected tool's own button releases it.
  press(host, kButtonX, buttonY(categoryRow(1)));
  pass();
  EXPECT_EQ(game.view.toolActive, 0);
  EXPECT_FALSE(sunken(categoryRow(1)));
  // Now another category can be taken.
  press(host, kButtonX, buttonY(categoryRow(2)));
  pass();
  EXPECT_EQ(game.view.selectedType, 4);
  EXPECT_EQ(game.view.selectedRow, 5);
}

TEST_F(DispatchTest, LeftColumnAnswersOnlyInsideItsHitAreas) {
  struct Case {
    int x, y;
    int selectsRow;  // 0: nothing answers
  };
  const std::vector<Case> cases = {
      {8, buttonY(4), 4}, {55, buttonY(4), 4}, {56, buttonY(4), 0}, {7, buttonY(4), 0},
      {30, 48, 3},        {30, 207, 12},       {30, 208, 0},        {30, 232, 0},
      {30, 255, 0},       {30, 256, 16},       {30, 352, 0},        {30, 399, 0},
      {30, 47, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "press at " << c.x << "," << c.y);
    press(host, c.x, c.y, 2);
    pass();
    if (c.selectsRow == 0) {
      EXPECT_EQ(game.view.toolActive, 0);
      EXPECT_EQ(game.commandRow, 0);
      for (int row : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18, 19, 20, 21}) {
        EXPECT_FALSE(sunken(row)) << "row " << row;
      }
      // Nothing waited for the release.
      EXPECT_EQ(host.samples.size(), 2u);
      host.samples.clear();
    } else {
      EXPECT_EQ(game.view.toolActive, 1);
      EXPECT_EQ(game.view.selectedRow, c.selectsRow);
      EXPECT_TRUE(sunken(c.selectsRow));
      press(host, kButtonX, buttonY(c.selectsRow));
      pass();
      ASSERT_EQ(game.view.toolActive, 0);
    }
  }
}

TEST_F(DispatchTest, PressOnTheViewWithoutAToolDoesNothing) {
  const City before = game.city;
  press(host, viewCellX(12), viewCellY(12), 5);
  drain();
  EXPECT_EQ(game.view.hiShown, 0);
  EXPECT_EQ(highlightedCells(), 0);
  EXPECT_EQ(game.city.funds, before.funds);
  EXPECT_EQ(game.city.cityMap.words, before.cityMap.words);
  EXPECT_TRUE(cellShows(12, 12, 1));
}

TEST_F(DispatchTest, RightPressOverTheViewStepsTheTypeThenMovesTheHighlightWithoutBuilding) {
  press(host, kButtonX, buttonY(categoryRow(1)));
  pass();
  host.rightDown(viewCellX(9), viewCellY(9), 4);
  host.at(viewCellX(9), viewCellY(9));
  pass();
  EXPECT_TRUE(host.samples.empty());
  EXPECT_EQ(game.view.selectedType, 3);
  EXPECT_EQ(game.view.hiShown, 1);
  EXPECT_EQ(game.view.hiCol, 13);
  EXPECT_EQ(game.view.hiRow, 10);
  EXPECT_TRUE(cellHighlighted(9, 9, 1));
  EXPECT_EQ(game.city.cityMap.at(9, 9, 0), 1);
  EXPECT_EQ(game.city.funds, 3000);
}

TEST_F(DispatchTest, RightPressOnTheSelectedButtonStepsButDoesNotRelease) {
  press(host, kButtonX, buttonY(categoryRow(2)));
  pass();
  host.rightDown(kButtonX, buttonY(categoryRow(2)), 3);
  host.at(kButtonX, buttonY(categoryRow(2)));
  pass();
  EXPECT_EQ(game.view.selectedType, 5);
  EXPECT_EQ(game.view.toolActive, 1);
  EXPECT_TRUE(sunken(categoryRow(2)));
}

TEST_F(DispatchTest, PressOnACommandWhileTheHighlightShowsOnlyErasesItThatPass) {
  struct Case {
    int held;  // samples the press on the info button lasts
    bool runs;
  };
  for (const Case& c : {Case{1, false}, Case{2, true}}) {
    SCOPED_TRACE(c.held);
    press(host, kButtonX, buttonY(categoryRow(1)));
    pass();
    host.at(viewCellX(6), viewCellY(6));
    pass();
    ASSERT_EQ(game.view.hiShown, 1);
    game.commandRow = 0;

    host.leftDown(kButtonX, buttonY(kInfoRow), c.held);
    host.at(kButtonX, buttonY(kInfoRow));
    if (c.runs) press(host, kButtonX, buttonY(kInfoRow));  // closes the info box
    pass();
    EXPECT_EQ(game.view.hiShown, 0);
    EXPECT_EQ(highlightedCells(), 0);
    EXPECT_FALSE(sunken(kInfoRow));
    EXPECT_EQ(game.commandRow, 0);
    EXPECT_EQ(game.view.toolActive, 1);

    drain();
    EXPECT_EQ(game.commandRow, c.runs ? kInfoRow : 0);
    EXPECT_FALSE(sunken(kInfoRow));
    press(host, kButtonX, buttonY(categoryRow(1)));
    pass();
    ASSERT_EQ(game.view.toolActive, 0);
  }
}

TEST_F(DispatchTest, ADialogWaitingForInputNeverQueuedEndsTheRunAtOnce) {
  // A fault that leaves a dialog waiting must fail its test, not poll for ever: a host with
  // nothing left to hand out ends the run. The bound only turns a host that went on handing out
  // samples into a quick failure here.
  host.beforeSample = [this] {
    if (host.samplesTaken > 1000) throw std::runtime_error("the host went on handing out samples");
  };
  struct Case {
    const char* what;
    int row;
  };
  for (const Case& c : {Case{"info box", kInfoRow}, Case{"speed entry", kSpeedRow}}) {
    SCOPED_TRACE(c.what);
    host.samplesTaken = 0;
    press(host, kButtonX, buttonY(c.row));  // opens the dialog; nothing answers it
    EXPECT_THROW(pass(), ProgramEnd);
    EXPECT_TRUE(host.samples.empty());
    EXPECT_LE(host.samplesTaken, 3);
  }
}

TEST_F(DispatchTest, MiniMapComesFirstAndEachOverlayIsCleanedUpInItsOwnPass) {
  press(host, kButtonX, buttonY(categoryRow(1)));
  pass();
  host.at(viewCellX(20), viewCellY(5));
  pass();
  ASSERT_EQ(game.view.hiShown, 1);

  // Over the mini-map the hover frame answers; the highlight stays where it was.
  host.at(560, 100);
  pass();
  EXPECT_EQ(game.view.hoverShown, 1);
  EXPECT_EQ(game.view.hiShown, 1);
  EXPECT_TRUE(cellHighlighted(20, 5, 1));

  // Leaving it with a press on a command button: first the hover frame goes, then the
  // highlight, and only a press still held after that reaches the button.
  host.leftDown(kButtonX, buttonY(kSpeedRow), 2);
  host.at(kButtonX, buttonY(kSpeedRow));
  pass();
  EXPECT_EQ(game.view.hoverShown, 0);
  EXPECT_EQ(game.view.hiShown, 1);
  pass();
  EXPECT_EQ(game.view.hiShown, 0);
  EXPECT_EQ(game.commandRow, 0);
  EXPECT_EQ(host.lineEntries, 0);
  EXPECT_EQ(game.view.viewX, 0);
  EXPECT_EQ(game.view.viewY, 0);
}

TEST_F(DispatchTest, MovingTheViewWithAToolInHandLeavesNoInvertedTile) {
  // Road tool in hand, the highlight on the view, then straight onto the mini-map to press
  // there, and away below the view: the highlight's erase must leave the bare moved view.
  host.at(300, 392, 3);
  press(host, kButtonX, buttonY(categoryRow(1)));
  host.at(300, 200, 2);
  press(host, 560, 100);
  host.at(300, 392, 3);
  for (int i = 0; !host.samples.empty(); ++i) {
    pass();
    ASSERT_TRUE(viewShowsMapAndHighlight()) << "after pass " << i;
  }
  EXPECT_EQ(game.view.viewX, 48);
  EXPECT_EQ(game.view.viewY, 52);
  EXPECT_EQ(game.view.hiShown, 0);
  EXPECT_EQ(game.view.hiCol, 18);
  EXPECT_EQ(game.view.hiRow, 12);
  EXPECT_EQ(highlightedCells(), 0);
}

TEST_F(DispatchTest, APressRightOfTheMiniMapNeitherHoversNorMovesTheView) {
  struct Case {
    int x;
    bool onMiniMap;
  };
  // The mini-map's last column is x 623; the last case shows the same press there moving.
  for (const Case& c : {Case{624, false}, Case{639, false}, Case{623, true}}) {
    SCOPED_TRACE(c.x);
    press(host, c.x, 100);
    drain();
    EXPECT_EQ(game.view.hoverShown, c.onMiniMap ? 1 : 0);
    EXPECT_EQ(game.view.viewX, c.onMiniMap ? 85 : 0);
    EXPECT_EQ(game.view.viewY, c.onMiniMap ? 52 : 0);
    EXPECT_EQ(game.view.frameX, c.onMiniMap ? 597 : 512);
  }
}

}  // namespace
}  // namespace qv::test
