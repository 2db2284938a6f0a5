// The command buttons: the command step around every command, the info box, the speed entry,
// quit, and the close step, driven through passes of the main cycle.
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/numbers.h"
#include "platform/platform.h"
#include "screen/commands.h"
#include "screen/dispatch_test_city.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

using CommandTest = RunningCity;

void press(FakeHost& host, int x, int y, int held = 1) {
  host.leftDown(x, y, held);
  host.at(x, y);
}

// The raised dialog box covers (192,128)-(367,271) with a colour-15 face.
bool infoBoxShown(const Game& game) {
  return game.screen.pixel(192, 128) == 7 && game.screen.pixel(300, 200) == 15 &&
         game.screen.pixel(365, 269) == 15;
}

bool dialogAreaShowsTheMap(const RunningCity& city, const Game& game) {
  for (int r = 7; r <= 15; ++r) {
    for (int c = 8; c <= 18; ++c) {
      if (!city.cellShows(c, r, game.city.cityMap.at(c, r, 0))) return false;
    }
  }
  return true;
}

struct ScreenState {
  bool box;
  bool infoSunken;
};

TEST_F(CommandTest, InfoBoxClosesOnlyOnItsOwnButton) {
  std::vector<ScreenState> seen;
  host.beforeSample = [&] { seen.push_back({infoBoxShown(game), sunken(kInfoRow)}); };
  const City before = game.city;
  const ViewState view = game.view;

  press(host, kButtonX, buttonY(kInfoRow));         // samples 0, 1: opens the box
  press(host, 300, 200);                            // 2, 3: on the map under the box
  press(host, kButtonX, buttonY(18));               // 4, 5: the save button
  host.rightDown(kButtonX, buttonY(kInfoRow));      // 6: the right button on the info button
  host.at(kButtonX, buttonY(kInfoRow));             // 7
  host.leftDown(7, buttonY(kInfoRow));              // 8: left of the hit area
  host.leftDown(kButtonX, buttonY(kInfoRow) - 16);  // 9: the inspect button above
  press(host, kButtonX, buttonY(kInfoRow));         // 10, 11: closes it
  host.at(580, 330);                                // for the next pass
  pass();
  host.beforeSample = nullptr;

  ASSERT_EQ(seen.size(), 12u);
  EXPECT_EQ(host.samples.size(), 1u);
  EXPECT_FALSE(seen[0].box);
  EXPECT_FALSE(seen[1].box);
  EXPECT_TRUE(seen[1].infoSunken);
  for (int i = 2; i <= 10; ++i) {
    EXPECT_TRUE(seen[i].box) << "sample " << i;
    EXPECT_TRUE(seen[i].infoSunken) << "sample " << i;
  }
  EXPECT_FALSE(seen[11].box);
  EXPECT_FALSE(seen[11].infoSunken);

  EXPECT_FALSE(infoBoxShown(game));
  EXPECT_TRUE(dialogAreaShowsTheMap(*this, game));
  EXPECT_FALSE(sunken(kInfoRow));
  EXPECT_EQ(game.commandRow, kInfoRow);
  // The city goes on as it was.
  EXPECT_EQ(game.city.funds, before.funds);
  EXPECT_EQ(game.city.year, before.year);
  EXPECT_EQ(game.city.month, before.month);
  EXPECT_EQ(game.city.day, before.day);
  EXPECT_EQ(game.view.viewX, view.viewX);
  EXPECT_EQ(game.view.viewY, view.viewY);
  EXPECT_EQ(game.view.toolActive, 0);
  EXPECT_EQ(game.view.hiShown, 0);
}

TEST_F(CommandTest, AClosingPressHeldOnDoesNotOpenTheBoxAgain) {
  press(host, kButtonX, buttonY(kInfoRow));
  press(host, kButtonX, buttonY(kInfoRow), 8);  // held over many samples
  pass();
  EXPECT_TRUE(host.samples.empty());
  host.at(580, 330, 3);
  passes(3);
  EXPECT_FALSE(infoBoxShown(game));
  EXPECT_FALSE(sunken(kInfoRow));
}

TEST_F(CommandTest, SpeedEntrySetsTheLengthOfADay) {
  struct Case {
    const char* entry;
    int16_t waitFactor;
    int passesPerDay;
  };
  const std::vector<Case> cases = {{"5", 5, 26}, {"", 0, 1}, {"-3", -3, 1}, {"1", 1, 6}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    const int16_t oldFactor = game.city.waitFactor;
    host.lines.push_back(c.entry);
    press(host, kButtonX, buttonY(kSpeedRow));
    pass();
    ASSERT_TRUE(host.lines.empty());
    EXPECT_EQ(game.city.waitFactor, c.waitFactor);
    EXPECT_FALSE(sunken(kSpeedRow));
    EXPECT_TRUE(shows(25, 9, "ＷＡＩＴ(" + numberToText(oldFactor) + " )? " + c.entry));

    // The next pass prints the warning line over the prompt.
    pass();
    EXPECT_EQ(game.screen.rowText(25).substr(8, 23), game.texts[TextId::needPump]);

    // Measure from one day change to the next.
    int day = game.city.day;
    int guard = 0;
    while (game.city.day == day && ++guard < 1000) pass();
    day = game.city.day;
    int count = 0;
    while (game.city.day == day && count < 1000) {
      pass();
      ++count;
    }
    EXPECT_EQ(count, c.passesPerDay);
  }
}

TEST_F(CommandTest, RefusedSpeedEntriesAreAskedAgainOnTheBottomLine) {
  pass();
  std::vector<std::string> rows;
  for (int row = 1; row <= 24; ++row) rows.push_back(game.screen.rowText(row));
  host.lines = {"40000", "ABC", "12"};
  std::vector<std::string> bottomLine;  // row 25 as each entry starts
  host.beforeLine = [&] { bottomLine.push_back(game.screen.rowText(25)); };
  press(host, kButtonX, buttonY(kSpeedRow));
  pass();
  EXPECT_EQ(host.lineEntries, 3);
  ASSERT_EQ(bottomLine.size(), 3u);
  const std::string redo = toSjis("再入力してください");
  const std::string overflow = errorMessage(6);
  EXPECT_EQ(bottomLine[0].find(redo), std::string::npos);
  EXPECT_NE(bottomLine[1].find(overflow + redo), std::string::npos);  // after 40000
  EXPECT_NE(bottomLine[2].find(redo), std::string::npos);             // after ABC
  EXPECT_EQ(bottomLine[2].find(overflow), std::string::npos);
  EXPECT_EQ(game.city.waitFactor, 12);
  // Nothing scrolled: every other row is as it was, the labels included.
  for (int row = 1; row <= 24; ++row) EXPECT_EQ(game.screen.rowText(row), rows[row - 1]) << row;
  EXPECT_TRUE(shows(2, 1, "ＭＥＮＵ"));
  EXPECT_TRUE(shows(25, 9, "ＷＡＩＴ( 20 )"));
}

TEST_F(CommandTest, QuitEndsWithStatusZeroAndTouchesNoFile) {
  const fs::path dir = fs::temp_directory_path() / ("qv-quit-test-" + std::to_string(getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  for (const char* name : {"QVSTA1.SAV", "QVLA1.SAV", "QVCHR.DAT"}) {
    std::ofstream(dir / name) << "kept " << name;
  }
  auto listing = [&] {
    std::map<std::string, std::pair<uintmax_t, fs::file_time_type>> files;
    for (const auto& entry : fs::directory_iterator(dir)) {
      files[entry.path().filename().string()] = {entry.file_size(), entry.last_write_time()};
    }
    return files;
  };
  const auto before = listing();
  platform.gameDirectory = dir;
  const auto cwdBefore = fs::current_path();

  press(host, kButtonX, buttonY(kQuitRow));
  int status = -1;
  try {
    pass();
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  EXPECT_EQ(status, 0);
  EXPECT_EQ(listing(), before);
  EXPECT_EQ(fs::current_path(), cwdBefore);
  EXPECT_EQ(host.lineEntries, 0);
  // The screen is cleared: no pixel, no text.
  for (int y = 0; y < kScreenHeight; y += 7) {
    for (int x = 0; x < kScreenWidth; x += 3)
      ASSERT_EQ(game.screen.pixel(x, y), 0) << x << "," << y;
  }
  for (int row = 1; row <= kTextRows; ++row) {
    EXPECT_EQ(game.screen.rowText(row), std::string(kTextColumns, ' ')) << row;
  }
  fs::remove_all(dir);
}

TEST_F(CommandTest, ClearDialogTextsBlanksTheFourDialogRowsOnly) {
  Screen& s = game.screen;
  for (int row = 9; row <= 17; ++row) {
    s.moveCursor(row, 20);
    s.printText(std::string(40, 'x'), false);
  }
  clearDialogTexts(game);
  for (int row = 9; row <= 17; ++row) {
    const std::string text = s.rowText(row);
    const bool cleared = row == 10 || row == 12 || row == 14 || row == 16;
    EXPECT_EQ(text.substr(19, 7), std::string(7, 'x')) << row;
    EXPECT_EQ(text.substr(26, 18), cleared ? std::string(18, ' ') : std::string(18, 'x')) << row;
    EXPECT_EQ(text.substr(44, 15), std::string(15, 'x')) << row;
  }
}

TEST_F(CommandTest, ClosingStartsANewCityOnlyWhenOnePending) {
  for (int pending : {0, 1}) {
    SCOPED_TRACE(pending);
    game.city.funds = 123;
    game.city.year = 2004;
    game.view.viewX = 30;
    game.newCityPending = static_cast<int16_t>(pending);
    game.commandRow = 19;
    drawMenuButton(game.screen, 16 * 19, ButtonStyle::Sunken);
    closeCommand(game);
    EXPECT_FALSE(sunken(19));
    EXPECT_EQ(game.newCityPending, 0);
    EXPECT_EQ(game.city.funds, pending ? 3000 : 123);
    EXPECT_EQ(game.city.year, pending ? 2000 : 2004);
    EXPECT_EQ(game.view.viewX, pending ? 0 : 30);
  }
}

TEST_F(CommandTest, ClosingADialogPutsAShownHighlightBackOnTheCellsItRestores) {
  // The dispatch takes the highlight off before it runs a command, so the command is run here
  // directly: the close step must keep the screen right whatever was shown under the box.
  struct Case {
    int c, r;  // the highlighted view cell; the dialog area is cells 8..18, 7..15
  };
  for (const Case& k : {Case{10, 10}, Case{8, 7}, Case{18, 15}, Case{7, 11}, Case{13, 16}}) {
    SCOPED_TRACE(::testing::Message() << "cell " << k.c << "," << k.r);
    press(host, kButtonX, buttonY(categoryRow(1)));
    host.at(viewCellX(k.c), viewCellY(k.r));
    passes(2);
    ASSERT_EQ(game.view.hiShown, 1);

    host.at(kButtonX, buttonY(kInfoRow));  // the opening press's release
    press(host, kButtonX, buttonY(kInfoRow));
    runCommand(game, kInfoRow);
    EXPECT_TRUE(viewShowsMapAndHighlight());

    host.at(580, 330);  // off the view: the erase must leave the bare map
    pass();
    EXPECT_EQ(game.view.hiShown, 0);
    EXPECT_TRUE(viewShowsMapAndHighlight());
    press(host, kButtonX, buttonY(categoryRow(1)));
    pass();
    ASSERT_EQ(game.view.toolActive, 0);
  }
}

}  // namespace
}  // namespace qv::test
