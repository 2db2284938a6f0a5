// Golden screenshots of the title screen, the naming dialog and a freshly founded city, drawn
// with the packed tile pictures.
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

namespace qv {
namespace {

namespace fs = std::filesystem;

// Takes a picture while the typed name stands in the field, before Enter.
class NamingHost : public test::FakeHost {
 public:
  const Screen* watched = nullptr;
  std::vector<uint32_t> whileTyping;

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

}  // namespace
}  // namespace qv
