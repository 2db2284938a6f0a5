// Golden screenshots of the title screen, the naming dialog and a freshly founded city, drawn
// with the packed tile pictures; and in English the same with a tool in hand, a slot dialog and
// another warning.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/game.h"
#include "platform/line_input.h"
#include "screen/dispatch.h"
#include "screen/startup.h"
#include "simulation/main_cycle.h"
#include "support/fake_host.h"
#include "support/golden.h"
#include "texts/text_set.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Takes a picture while the typed name stands in the field, before Enter, and one when the
// program asks for sample number `pictureAtSample` (counted from 1).
class NamingHost : public test::FakeHost {
 public:
  const Screen* watched = nullptr;
  std::vector<uint32_t> whileTyping;
  int pictureAtSample = 0;
  std::vector<uint32_t> atSample;

  MouseSample sampleMouse() override {
    if (watched && samplesTaken + 1 == pictureAtSample) atSample = test::composedFrame(*watched);
    return FakeHost::sampleMouse();
  }

  void editLine(LineEditor& editor) override {
    ++lineEntries;
    if (lines.empty()) throw ProgramEnd{0};
    editor.insert(lines.front());
    lines.pop_front();
    if (watched) whileTyping = test::composedFrame(*watched);
    editor.finish();
  }
};

class StartUpGoldenTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const fs::path built = fs::path(QV_BINARY_DIR) / "game" / "QVCHR.DAT";
    if (!fs::exists(built))
      GTEST_SKIP() << "the packed tile pictures are not built (target assets)";
    dir_ = fs::temp_directory_path() /
           ("qv-golden-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    fs::copy_file(built, dir_ / "QVCHR.DAT", fs::copy_options::overwrite_existing);
    platform_ = std::make_unique<Platform>(host_, dir_);
    game_ = std::make_unique<Game>(*platform_);
    host_.watched = &game_->screen;
  }
  void TearDown() override {
    if (!dir_.empty()) fs::remove_all(dir_);
  }

  // The same game shown in another language.
  void speak(const TextSet& texts) {
    game_.reset();
    platform_ = std::make_unique<Platform>(host_, dir_, texts);
    game_ = std::make_unique<Game>(*platform_);
    host_.watched = &game_->screen;
  }
  // A press and release at (x, y), then passes until every sample is taken.
  void click(int x, int y) {
    host_.leftDown(x, y);
    host_.at(x, y, 3);
    passes();
  }
  void passes() {
    while (!host_.samples.empty()) runPass(*game_, dispatchInput);
  }

  // Names the city ＡＢＣ from the title menu.
  void found() {
    host_.leftDown(250, 180);
    host_.at(250, 180, 2);
    host_.lines.push_back("ＡＢＣ");
    titleMenu(*game_);
  }

  NamingHost host_;
  fs::path dir_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Game> game_;
};

TEST_F(StartUpGoldenTest, TitleScreen) {
  startUp(*game_);
  EXPECT_TRUE(test::matchesGolden(game_->screen, "title"));
}

TEST_F(StartUpGoldenTest, NamingDialog) {
  startUp(*game_);
  found();
  EXPECT_EQ(host_.lineEntries, 1);
  EXPECT_TRUE(test::matchesGolden(host_.whileTyping, "naming"));
}

TEST_F(StartUpGoldenTest, FoundedCity) {
  startUp(*game_);
  found();
  host_.at(300, 392, 8);
  for (int i = 0; i < 8; ++i) runPass(*game_, dispatchInput);
  EXPECT_TRUE(test::matchesGolden(game_->screen, "founded"));
}

TEST_F(StartUpGoldenTest, TitleScreenInEnglish) {
  speak(englishTexts());
  startUp(*game_);
  EXPECT_TRUE(test::matchesGolden(game_->screen, "en_title"));
}

TEST_F(StartUpGoldenTest, NamingDialogInEnglish) {
  speak(englishTexts());
  startUp(*game_);
  found();
  EXPECT_TRUE(test::matchesGolden(host_.whileTyping, "en_naming"));
}

// The transport tool stepped once to the railway, its highlight on the map.
TEST_F(StartUpGoldenTest, FoundedCityWithAToolInEnglish) {
  speak(englishTexts());
  startUp(*game_);
  found();
  click(30, 72);
  host_.rightDown(300, 300);
  host_.at(232, 200, 4);
  passes();
  EXPECT_TRUE(test::matchesGolden(game_->screen, "en_founded_tool"));
}

// The save dialog, its empty slots listed, while it waits for a choice.
TEST_F(StartUpGoldenTest, SaveDialogInEnglish) {
  speak(englishTexts());
  startUp(*game_);
  found();
  host_.at(300, 392, 2);
  passes();
  host_.leftDown(30, 296);
  host_.at(30, 296, 6);
  host_.leftDown(30, 296);  // the cancel
  host_.at(30, 296, 2);
  host_.pictureAtSample = host_.samplesTaken + 6;
  passes();
  EXPECT_TRUE(test::matchesGolden(host_.atSample, "en_save_dialog"));
}

// A pump built: the warning line asks for a power plant, the pump inspected on the panel.
TEST_F(StartUpGoldenTest, PowerWarningInEnglish) {
  speak(englishTexts());
  startUp(*game_);
  found();
  click(30, 168);   // the pump category
  click(200, 200);  // built
  click(30, 168);
  click(30, 264);  // inspect
  click(200, 200);
  host_.at(300, 392, 2);
  passes();
  EXPECT_TRUE(test::matchesGolden(game_->screen, "en_warning"));
}

}  // namespace
}  // namespace qv
