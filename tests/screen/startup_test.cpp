// Start-up, the title menu's hit rules, naming a city and starting it, and the whole run.
#include "screen/startup.h"

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/game.h"
#include "model/state_dump.h"
#include "platform/errors.h"
#include "platform/line_input.h"
#include "platform/sjis.h"
#include "storage/block_file.h"
#include "support/fake_host.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// A fake host that lets a test look at the screen whenever a sample is taken or a line typed.
class WatchingHost : public test::FakeHost {
 public:
  // Runs before each sample is handed out, so it sees the screen as the program left it while
  // waiting for input. Empty means nobody is looking.
  std::function<void()> onSample;
  // Runs after the typed text has been inserted but before the editor finishes, the one moment
  // when the name stands in its field.
  std::function<void(const LineEditor&)> onTyped;

  MouseSample sampleMouse() override {
    if (onSample) onSample();
    return FakeHost::sampleMouse();
  }
  // Each call uses up one prepared line and is counted even when none is left. Running out of
  // lines ends the program with status 0, which runTitle() hands back as 0, so a test that forgets
  // a line fails instead of hanging.
  void editLine(LineEditor& editor) override {
    ++lineEntries;
    if (lines.empty()) throw ProgramEnd{0};
    editor.insert(lines.front());
    lines.pop_front();
    if (onTyped) onTyped(editor);
    editor.finish();
  }
};

// Tile pictures of one colour each, for when the packed pattern file has not been built.
std::vector<std::byte> testPatterns(size_t length) {
  // There are 34 slots of 266 bytes, zeroed. A 16 x 16 picture fills only the first 132 bytes of
  // its slot: 4 for the size and 16 rows of 8. The rest stays zero.
  std::vector<std::byte> data(34 * 266);
  for (int t = 0; t < 34; ++t) {
    std::byte* slot = data.data() + 266 * t;
    // The size is two 16-bit words, low byte first. Bytes 1 and 3 are already zero, so setting
    // bytes 0 and 2 gives 16 by 16.
    slot[0] = std::byte{16};
    slot[2] = std::byte{16};
    // Each row holds one 16-bit word per bit-plane. The colour is 1 + t % 15, so it is never 0 and
    // repeats after 15 tiles: tile 4 gets colour 5, binary 0101, which fills planes 0 and 2.
    for (int row = 0; row < 16; ++row)
      for (int plane = 0; plane < 4; ++plane)
        if (((1 + t % 15) >> plane) & 1)
          slot[4 + row * 8 + plane * 2] = slot[5 + row * 8 + plane * 2] = std::byte{0xFF};
  }
  // A shorter length cuts the file off, which the tests of truncated files rely on; a longer one
  // pads it with zeros.
  data.resize(length);
  return data;
}

// Screen text and names are compared as Shift-JIS bytes, in which a full-width character takes two
// bytes, matching the two columns it fills. Byte lengths can therefore serve as column counts.
std::string sjis(const char* utf8) {
  return toSjis(utf8);
}

// Gives each test a game on a scripted host and its own directory. Tests queue the mouse samples
// and typed lines first, then run the program until it returns or the input runs out.
class StartUpTest : public ::testing::Test {
 protected:
  void SetUp() override { fresh(japaneseTexts()); }
  void TearDown() override { fs::remove_all(dir_); }

  // A new game in a new directory holding only a tile pattern file.
  void fresh(const TextSet& texts) {
    // The game is built on the platform and the platform on the host, so the old ones go in that
    // order before the host is replaced.
    game_.reset();
    platform_.reset();
    host_ = std::make_unique<WatchingHost>();
    // Process number and test name together keep tests that run at the same time out of each
    // other's directory.
    dir_ = fs::temp_directory_path() /
           ("qv-startup-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Tests with a table of cases call fresh() repeatedly under one name. Without this removal the
    // copy below would fail on the existing file, and changes made by an earlier case would
    // remain.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    const fs::path built = fs::path(QV_BINARY_DIR) / "game" / "QVCHR.DAT";
    if (fs::exists(built)) {
      fs::copy_file(built, dir_ / "QVCHR.DAT");
    } else {
      // The factor 2 turns a length in words into bytes.
      writeBlockFile(dir_ / "QVCHR.DAT", testPatterns(2 * kTileWords * kTypeCount));
    }
    platform_ = std::make_unique<Platform>(*host_, dir_, texts);
    game_ = std::make_unique<Game>(*platform_);
  }

  Game& game() { return *game_; }
  const Screen& screen() { return game_->screen; }
  std::string textAt(int row, int column, size_t length) {
    // Columns are counted from 1 as on the screen, while substr counts from 0. The length is in
    // bytes.
    return screen().rowText(row).substr(column - 1, length);
  }

  // Runs the title menu; -1 when it returned with a running city, else the end status.
  int runTitle() {
    try {
      titleMenu(game());
      return -1;
    } catch (const ProgramEnd& end) {
      // Status 0 can mean Quit or simply that the scripted input ran out, so callers that must
      // tell the two apart also look at the screen.
      return end.status;
    }
  }

  // True when every pixel of the 16 x 16 cell at (x, y) equals the tile picture of `type`.
  bool cellShowsTile(int x, int y, int type) {
    // The expected picture is drawn by the same routine on a blank screen, so the comparison holds
    // for both the packed pictures and the one-colour substitutes.
    auto scratch = std::make_unique<Screen>();
    scratch->drawImage({0, 0}, game().images.tilePatterns, kTileWords * type,
                        DrawMode::Opaque);
    for (int dy = 0; dy < 16; ++dy)
      for (int dx = 0; dx < 16; ++dx)
        if (screen().pixel(x + dx, y + dy) != scratch->pixel(dx, dy)) return false;
    return true;
  }

  bool titleStillShown() {
    // Text row 12, column 27 is pixel (208, 176), the first button's corner. Colour 15 at (300,
    // 185) means its face is raised, since a sunken one shows 8. The last pixel is a button face
    // of the left menu.
    return textAt(12, 27, 18) == game().texts[TextId::startNewCity] &&
           screen().pixel(300, 185) == 15 && screen().pixel(208, 176) == 7 &&
           screen().pixel(10, 50) == 15;
  }

  WatchingHost& host() { return *host_; }

  // Members are destroyed in reverse order, so the game goes first, then the platform, and the
  // host last. Keep this order of declaration.
  std::unique_ptr<WatchingHost> host_;
  fs::path dir_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Game> game_;
};

TEST_F(StartUpTest, ScreenAfterStartUp) {
  startUp(game());
  struct Case {
    int x, y, colour;
  };
  // The points sit on edges as well as faces: along y = 185 the first title button goes from face
  // 15 at x = 300 to shadow 8 at 350 and outline 0 at 351.
  for (Case c : {Case{63, 100, 0}, Case{62, 100, 8}, Case{10, 50, 15}, Case{56, 48, 0},
                 Case{8, 48, 7}, Case{208, 176, 7}, Case{300, 185, 15}, Case{350, 185, 8},
                 Case{351, 185, 0}, Case{300, 193, 0}, Case{192, 128, 7}, Case{300, 150, 15}}) {
    EXPECT_EQ(screen().pixel(c.x, c.y), c.colour) << "(" << c.x << ", " << c.y << ")";
  }
  EXPECT_EQ(screen().displayPage(), 0);
  EXPECT_EQ(screen().drawPage(), 0);
  EXPECT_TRUE(host().pointerVisible);
}

TEST_F(StartUpTest, StateAfterStartUp) {
  startUp(game());
  EXPECT_EQ(game().city.waitFactor, 20);
  EXPECT_EQ(game().newCityPending, 1);
  EXPECT_TRUE(game().city.cityName.empty());
  const CategoryDefaults defaults{1, 2, 4, 19, 21, 24, 25, 33, 28, 32};
  EXPECT_EQ(game().categoryDefaults, defaults);
  EXPECT_EQ(game().typeNames[20], sjis("大学"));
  int land = 0;
  for (int y = 0; y < kMapSize; ++y) {
    for (int x = 0; x < kMapSize; ++x) {
      // The land is a square of 104 x 104 cells, 4 to 107 each way, which gives the 10816 counted
      // below. Everything outside it is sea.
      const bool inside = x >= 4 && x <= 107 && y >= 4 && y <= 107;
      // ASSERT stops at the first wrong cell, where EXPECT could report thousands.
      ASSERT_EQ(game().city.cityMap.at(x, y, 0), inside ? 1 : 0) << x << "," << y;
      ASSERT_EQ(game().city.cityMap.at(x, y, 1), 0);
      ASSERT_EQ(game().city.fieldMap.at(x, y, 0), 0);
      ASSERT_EQ(game().city.fieldMap.at(x, y, 1), 0);
      land += inside;
    }
  }
  EXPECT_EQ(land, 10816);

  // The highlight is a 16 x 16 block of colour 4: only bit-plane 2 is set.
  const auto& hi = game().images.cellHighlight;
  EXPECT_EQ(hi[0], 16);
  EXPECT_EQ(hi[1], 16);
  // After the two size words each row has four words, one per plane, so words 4, 8 and so on up to
  // 64 must be full and the others empty.
  for (int word = 2; word < 2 + 16 * 4; ++word)
    EXPECT_EQ(hi[word], (word - 2) % 4 == 2 ? 0xFFFF : 0) << word;
  // The frame is as large as the map view, 27 columns by 23 rows, because the mini-map gives each
  // cell one pixel.
  const auto& frame = game().images.viewFrame;
  EXPECT_EQ(frame[0], 27);
  EXPECT_EQ(frame[1], 23);
  EXPECT_EQ(game().images.miniMap[0], 112);
  EXPECT_EQ(game().images.miniMap[1], 112);
}

TEST_F(StartUpTest, MiniMapShowsSeaBorderLandAndTheFrameAtItsCorner) {
  startUp(game());
  for (int y = 0; y < kMapSize; ++y) {
    for (int x = 0; x < kMapSize; ++x) {
      const bool land = x >= 4 && x <= 107 && y >= 4 && y <= 107;
      const bool frame = x <= 26 && y <= 22 && (x == 0 || x == 26 || y == 0 || y == 22);
      // The frame inverts the three low colour bits of what lies beneath: sea 1 becomes 6, as at
      // cell (0, 0), and land 2 becomes 5, as at cell (10, 22).
      const int expected = (land ? 2 : 1) ^ (frame ? 7 : 0);
      ASSERT_EQ(screen().pixel(512 + x, 48 + y), expected) << "cell " << x << "," << y;
    }
  }
}

TEST_F(StartUpTest, LabelsAndTitleTexts) {
  startUp(game());
  struct Case {
    int row, column;
    const char* text;
  };
  const Case cases[] = {
      {1, 13, "ＱＵＥＬＶＡＲＩＯＮ Version 2.1 Ｂｙ ぺるもん"},
      {2, 1, "ＭＥＮＵ"},
      {4, 2, " 破壊"},
      {5, 2, " 交通"},
      {6, 2, " 用地"},
      {7, 2, " 教育"},
      {8, 2, " 行政"},
      {9, 2, " 公園"},
      {10, 2, "発電所"},
      {11, 2, "ポンプ"},
      {12, 2, " 風景"},
      {13, 2, "アルコ"},
      {12, 66, "ＳＴＡＴＵＳ"},
      {15, 3, "機能"},
      {17, 2, "調べる"},
      {18, 2, "インフ"},
      {19, 2, "セーブ"},
      {20, 2, "ロード"},
      {21, 2, " WAIT"},
      {22, 2, " 終了"},
      {10, 27, "QUELVARION Ver 2.2"},
      {12, 27, "新しい都市を始める"},
      {14, 27, "  都市を続きから  "},
      {16, 27, "       終了       "},
  };
  for (const Case& c : cases) {
    // The length of the converted text decides how many columns are compared, so the padding
    // blanks in the table count too.
    const std::string expected = sjis(c.text);
    EXPECT_EQ(textAt(c.row, c.column, expected.size()), expected) << c.text;
  }
  EXPECT_EQ(screen().cell(4, 2).colour, 7);
  EXPECT_EQ(textAt(2, 63, 18), std::string(18, ' '));  // no name yet
}

TEST_F(StartUpTest, ViewShowsTheStartMapAroundTheTitleDialog) {
  startUp(game());
  for (int r = 0; r < 23; ++r) {
    for (int c = 0; c < 27; ++c) {
      // These cells span pixels 192 to 367 across and 128 to 271 down.
      if (c >= 8 && c <= 18 && r >= 7 && r <= 15) continue;  // under the dialog box
      // The view starts at the map's corner, so view and map cells coincide here and the first
      // four columns and rows are sea.
      const int type = (c < 4 || r < 4) ? 0 : 1;
      EXPECT_TRUE(cellShowsTile(64 + 16 * c, 16 + 16 * r, type)) << "view cell " << c << "," << r;
    }
  }
}

TEST_F(StartUpTest, TitleMenuIgnoresPressesOffTheButtons) {
  struct Case {
    MouseSample sample;
    const char* what;
  };
  // A button is drawn 18 pixels high but answers only on the upper 16: the first is drawn from y =
  // 176 to 193, and presses at 192 and 193 must do nothing.
  const Case cases[] = {
      {{250, 192, true, false}, "first button, second-lowest pixel row"},
      {{250, 193, true, false}, "first button, lowest pixel row"},
      {{250, 224, true, false}, "second button, second-lowest row"},
      {{250, 225, true, false}, "second button, lowest row"},
      {{250, 256, true, false}, "third button, second-lowest row"},
      {{250, 257, true, false}, "third button, lowest row"},
      {{352, 180, true, false}, "first pixel right of the buttons"},
      {{207, 180, true, false}, "first pixel left of the buttons"},
      {{250, 175, true, false}, "just above the first button"},
      {{250, 180, false, true}, "right button alone"},
      {{250, 180, false, false}, "no button"},
  };
  startUp(game());
  for (const Case& c : cases) {
    host().push(c.sample);
    // The ignored sample is the only one, so the menu asks for another and the run ends with
    // status 0. Quit gives 0 as well but clears the screen, which is why the title is checked too.
    EXPECT_EQ(runTitle(), 0) << c.what;
    EXPECT_EQ(host().lineEntries, 0) << c.what;
    EXPECT_TRUE(titleStillShown()) << c.what;
    EXPECT_EQ(game().newCityPending, 1) << c.what;
  }
}

TEST_F(StartUpTest, TitleButtonsAnswerOverTheirWholeHitArea) {
  struct Case {
    MouseSample press;
    const char* what;
  };
  const Case cases[] = {
      {{208, 176, true, false}, "first button, top-left pixel"},
      {{351, 191, true, true}, "first button, lowest answering pixel, both buttons"},
  };
  for (const Case& c : cases) {
    // A case that succeeds founds a city and leaves the title, so the next one needs a new game.
    fresh(japaneseTexts());
    startUp(game());
    host().push(c.press);
    host().at(c.press.x, c.press.y, 2);  // the release, then the name field's wait
    // An empty line is enough, as an empty name is accepted and starts the city.
    host().lines.push_back("");
    EXPECT_EQ(runTitle(), -1) << c.what;
    EXPECT_EQ(host().lineEntries, 1) << c.what;
  }
}

TEST_F(StartUpTest, ChoiceIsTakenOnThePressAndTheButtonStaysSunkenUntilRelease) {
  startUp(game());
  std::vector<int> face;
  // One entry is recorded before each sample: face[0] before the press, face[1] and face[2] before
  // the held samples, face[3] before the release.
  host().onSample = [&] { face.push_back(screen().pixel(300, 185)); };
  host().leftDown(250, 180);
  host().leftDown(100, 300, 2);  // held and moved away
  host().at(600, 100, 2);        // released elsewhere; then the name field's wait
  host().lines.push_back("");
  EXPECT_EQ(runTitle(), -1);
  // With fewer than four entries the indexing below would read past the end, so this must be an
  // ASSERT.
  ASSERT_GE(face.size(), 4u);
  EXPECT_EQ(face[0], 15);  // raised while the menu waits
  EXPECT_EQ(face[1], 8);   // sunk from the press on, through the held samples and the release
  EXPECT_EQ(face[2], 8);
  EXPECT_EQ(face[3], 8);
  EXPECT_EQ(host().lineEntries, 1);
}

TEST_F(StartUpTest, NamingDialogWhileTheNameIsTyped) {
  startUp(game());
  host().leftDown(250, 180);
  host().at(250, 180, 2);  // the release, then the name field's wait
  host().lines.push_back("ＡＢＣ");
  // The checks sit inside the callback and would be skipped silently if it never ran; this flag
  // proves that it did.
  bool typed = false;
  host().onTyped = [&](const LineEditor& editor) {
    typed = true;
    EXPECT_EQ(editor.row(), 16);
    EXPECT_EQ(editor.startColumn(), 27);
    EXPECT_EQ(editor.maxColumns(), 18);
    // One sample for the press, one for its release, exactly one for the name field's wait.
    EXPECT_EQ(host().samplesTaken, 3);
    EXPECT_EQ(textAt(10, 27, 18), game().texts[TextId::titleVersion]);
    EXPECT_EQ(textAt(12, 27, 18), game().texts[TextId::namePrompt1]);
    EXPECT_EQ(textAt(14, 27, 18), game().texts[TextId::namePrompt2]);
    EXPECT_EQ(textAt(16, 27, 6), sjis("ＡＢＣ"));
    EXPECT_EQ(screen().pixel(208, 176), 15);  // the box covers the first two buttons
    EXPECT_EQ(screen().pixel(351, 193), 15);
    EXPECT_EQ(screen().pixel(208, 208), 15);
    // A sunken field has the edge colours of a raised button swapped: dark 8 and 0 at the top
    // left, light 7 at the right.
    EXPECT_EQ(screen().pixel(208, 240), 8);  // the third is the sunken name field
    EXPECT_EQ(screen().pixel(209, 241), 0);
    EXPECT_EQ(screen().pixel(300, 250), 8);
    EXPECT_EQ(screen().pixel(351, 250), 7);
  };
  EXPECT_EQ(runTitle(), -1);
  EXPECT_TRUE(typed);
}

TEST_F(StartUpTest, NamingStartsTheCity) {
  struct Case {
    const char* typed;
    const char* name;
  };
  // An empty entry gets the default name, and blanks around a typed name are dropped.
  for (Case c : {Case{"", " ＮＥＷ　ＣＩＴＹ"}, Case{"ＡＢＣ", "ＡＢＣ"}, Case{"  AB  ", "AB"}}) {
    fresh(japaneseTexts());
    startUp(game());
    game().city.funds = 12;  // the new-city values replace whatever was there
    game().view.viewX = 9;
    host().leftDown(250, 180);
    host().at(250, 180, 2);  // the release, then the name field's wait
    host().lines.push_back(c.typed);
    EXPECT_EQ(runTitle(), -1);

    const std::string name = sjis(c.name);
    EXPECT_EQ(game().city.cityName, name) << c.typed;
    EXPECT_EQ(textAt(2, 63, name.size()), name);
    EXPECT_EQ(game().newCityPending, 0);
    EXPECT_EQ(game().city.funds, 3000);
    EXPECT_EQ(game().city.year, 2000);
    EXPECT_EQ(game().city.month, 1);
    EXPECT_EQ(game().city.day, 1);
    EXPECT_EQ(game().view.viewX, 0);
    // View column 0 puts the frame back at the mini-map's corner, pixel (512, 48).
    EXPECT_EQ(game().view.frameX, 512);
    EXPECT_EQ(game().view.frameY, 48);
    EXPECT_EQ(game().view.hiCol, 4);
    EXPECT_EQ(game().view.hiRow, 1);
    EXPECT_EQ(game().city.waitFactor, 20);
    for (int row : {10, 12, 14, 16}) EXPECT_EQ(textAt(row, 27, 24), game().texts.blank24) << row;
    // Comparing all 16 columns, trailing blanks included, also catches remains of longer text.
    EXPECT_EQ(textAt(21, 65, 16), sjis("資金： 3000     "));
    EXPECT_EQ(textAt(22, 65, 16), sjis("人口： 0        "));
    EXPECT_EQ(textAt(23, 65, 16), sjis(" 2000 年        "));
    EXPECT_EQ(textAt(24, 65, 16), sjis(" 1 月 1 日      "));
    // The cells the dialog covered must show the map again. All of them lie beyond the four-cell
    // sea border, so each one is land, type 1.
    for (int r = 7; r <= 15; ++r)
      for (int col = 8; col <= 18; ++col)
        EXPECT_TRUE(cellShowsTile(64 + 16 * col, 16 + 16 * r, 1))
            << "dialog area cell " << col << "," << r;
    EXPECT_TRUE(host().pointerVisible);
  }
}

TEST_F(StartUpTest, NameFieldTakesEighteenColumnsAndRefusesADoubleQuote) {
  startUp(game());
  host().leftDown(250, 180);
  host().at(250, 180, 2);  // the release, then the name field's wait
  // The quote makes the program refuse this name and ask again, hence two line entries. The second
  // line has 21 letters, of which the 18 up to R are kept.
  host().lines.push_back("A\"B");
  host().lines.push_back("ABCDEFGHIJKLMNOPQRSTU");
  EXPECT_EQ(runTitle(), -1);
  EXPECT_EQ(host().lineEntries, 2);
  EXPECT_EQ(game().city.cityName, "ABCDEFGHIJKLMNOPQR");
}

TEST_F(StartUpTest, ContinueThenCancelStartsANewCityWithoutAName) {
  startUp(game());
  host().leftDown(250, 210);
  host().at(250, 210);
  bool dialogShown = false;
  // Set only after the first two samples are queued, but it still runs for those too, since
  // nothing is sampled before runTitle(). The prompt text tells when the dialog is open.
  host().onSample = [&] {
    if (textAt(10, 27, 18) == game().texts[TextId::loadPrompt]) dialogShown = true;
  };
  host().at(250, 210);
  host().leftDown(30, 310);  // the load button again cancels
  host().at(30, 310);
  EXPECT_EQ(runTitle(), -1);
  EXPECT_TRUE(dialogShown);
  EXPECT_EQ(host().lineEntries, 0);
  // Cancelling the load still starts a city, but its name stays empty, unlike an empty entry in
  // the name field, which gets the default name.
  EXPECT_EQ(game().newCityPending, 0);
  EXPECT_TRUE(game().city.cityName.empty());
  EXPECT_EQ(textAt(2, 63, 18), std::string(18, ' '));
  EXPECT_EQ(game().city.funds, 3000);
  EXPECT_EQ(game().city.year, 2000);
  EXPECT_EQ(game().view.frameX, 512);
  EXPECT_EQ(screen().pixel(30, 310), 15);  // the load button is raised again
  EXPECT_TRUE(cellShowsTile(64 + 16 * 12, 16 + 16 * 10, 1));
  EXPECT_EQ(textAt(21, 65, 16), sjis("資金： 3000     "));
}

// The load dialog opened from the title's Continue in English: its prompt covers the title's
// version line to the dialog's edge.
TEST_F(StartUpTest, TheLoadPromptFromTheTitleCoversTheVersionLine) {
  fresh(englishTexts());
  startUp(game());
  host().leftDown(250, 210);
  host().at(250, 210);
  std::string shown;
  host().onSample = [&] {
    // Only the first sight of the prompt is kept. "Load which slot" has 15 characters, so the
    // three blanks expected after it show that the end of the 18-column version line is covered.
    if (shown.empty() && textAt(10, 27, 4) == "Load") shown = textAt(10, 27, 18);
  };
  host().at(250, 210);
  host().leftDown(30, 310);  // the load button again cancels
  host().at(30, 310);
  EXPECT_EQ(runTitle(), -1);
  EXPECT_EQ(shown, "Load which slot   ");
}

TEST_F(StartUpTest, QuitFromTheTitleClearsTheScreenAndEndsWithStatusZero) {
  startUp(game());
  host().leftDown(300, 250);
  host().at(300, 250);
  EXPECT_EQ(runTitle(), 0);
  EXPECT_EQ(host().lineEntries, 0);
  // Every seventh pixel each way is enough to notice anything left on the screen and keeps the
  // loop short.
  for (int y = 0; y < kScreenHeight; y += 7)
    for (int x = 0; x < kScreenWidth; x += 7) ASSERT_EQ(screen().pixel(x, y), 0);
  EXPECT_EQ(screen().rowText(12), std::string(80, ' '));
}

TEST_F(StartUpTest, StartUpFailuresEndTheRunWithTheErrorNumber) {
  struct Case {
    const char* what;
    std::function<void()> prepare;
    int status;
  };
  const Case cases[] = {
      {"no pointing device", [&] { host().devicePresent = false; }, 68},
      {"no pattern file", [&] { fs::remove(dir_ / "QVCHR.DAT"); }, 53},
      {"pattern file ends before the last picture",
       [&] { writeBlockFile(dir_ / "QVCHR.DAT", testPatterns(8909)); }, 54},
  };
  for (const Case& c : cases) {
    // Each case spoils the host or the directory, so it starts from a new game. The preparation
    // must come after this call, which replaces both; the lambdas call host() only when run and so
    // reach the new one.
    fresh(japaneseTexts());
    c.prepare();
    // Unlike titleMenu(), runGame() returns the end status instead of letting ProgramEnd through.
    EXPECT_EQ(runGame(game()), c.status) << c.what;
    const auto page = screen().page(0);
    EXPECT_TRUE(std::all_of(page.begin(), page.end(), [](uint8_t p) { return p == 0; })) << c.what;
    EXPECT_FALSE(host().pointerVisible) << c.what;
  }
}

TEST_F(StartUpTest, PatternFileHoldingTheLastPictureIsEnough) {
  // The last picture starts at 33 x 266 = 8778 and needs 132 bytes, so 8910 is the shortest file
  // that works; 8909 gives error 54 above. Replacing the file after the game is built has an
  // effect because it is read during start-up.
  writeBlockFile(dir_ / "QVCHR.DAT", testPatterns(8910));
  startUp(game());
  EXPECT_EQ(game().newCityPending, 1);
  EXPECT_TRUE(cellShowsTile(64, 16, 0));
}

TEST_F(StartUpTest, WholeRunFoundsACityAndRunsTheMainCycle) {
  host().leftDown(250, 180);
  host().at(250, 180, 2);  // the release, then the name field's wait
  host().lines.push_back("ＡＢＣ");
  host().at(300, 392, 5);  // five passes with the pointer on the bottom bar
  // runGame() does the start-up itself, so all input for the title, the name and the passes is
  // queued beforehand. It ends with 0 when the samples run out.
  EXPECT_EQ(runGame(game()), 0);
  EXPECT_EQ(game().city.cityName, sjis("ＡＢＣ"));
  EXPECT_GE(game().passes, 5);
  EXPECT_EQ(game().city.tickCounter, 6);  // the sixth pass ticked before the samples ran out
  EXPECT_EQ(game().city.funds, 3000);
  EXPECT_EQ(game().newCityPending, 0);
  // Only the main cycle prints the warning line: without plants or pumps it asks for a pump.
  const std::string warning = sjis("ポンプが必要です       ");
  EXPECT_EQ(textAt(25, 9, warning.size()), warning);
}

TEST_F(StartUpTest, FoundingACityShowsTheNewCityValuesInTheStateDump) {
  startUp(game());
  host().leftDown(250, 180);
  host().at(250, 180, 2);  // the release, then the name field's wait
  host().lines.push_back("ＡＢＣ");
  ASSERT_EQ(runTitle(), -1);
  const std::string dump = dumpState(game());
  // The name appears twice, as readable text and as its Shift-JIS bytes in hex: 8260, 8261 and
  // 8262 are the three full-width letters.
  for (const char* line : {
           "\"cityName\": \"ＡＢＣ\"",
           "\"cityNameSjis\": \"826082618262\"",
           "\"funds\": 3000",
           "\"population\": 0",
           "\"powerBalance\": 0",
           "\"waterBalance\": 0",
           "\"monthlyIncome\": 0",
           "\"year\": 2000",
           "\"month\": 1",
           "\"day\": 1",
           "\"tickCounter\": 0",
           "\"waitFactor\": 20",
           "\"viewX\": 0",
           "\"viewY\": 0",
           "\"frameX\": 512",
           "\"frameY\": 48",
           "\"hoverX\": 0",
           "\"hoverY\": 0",
           "\"hoverShown\": 0",
           "\"toolActive\": 0",
           "\"selectedType\": 0",
           "\"hiCol\": 4",
           "\"hiRow\": 1",
           "\"hiShown\": 0",
           "\"newCityPending\": 0",
           "\"passes\": 0",
       }) {
    // The line break, indent and comma tie each match to a whole line, so a value of 30000 could
    // not pass for 3000. An entry without a comma after it would not be found this way.
    EXPECT_NE(dump.find(std::string("\n  ") + line + ",\n"), std::string::npos) << line;
  }
}

}  // namespace
}  // namespace qv
