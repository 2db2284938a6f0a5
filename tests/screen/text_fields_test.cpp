// A whole game played alike under every language: at every mouse sample and line entry the
// text layer may differ from the Japanese one only inside the fields that hold texts (bands,
// buttons, wells, the dialog box's rows, the bottom line), so no text spills over anything.
#include <unistd.h>

#include <array>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/game.h"
#include "model/layout.h"
#include "platform/sjis.h"
#include "screen/startup.h"
#include "support/fake_host.h"
#include "support/full_disk.h"
#include "texts/text_set.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

using TextLayer = std::array<std::array<TextCell, kTextColumns>, kTextRows>;

struct Field {
  int firstRow, lastRow, firstColumn, lastColumn;
};

// Where texts stand, as the layout places them.
constexpr Field kFields[] = {
    {1, 1, 13, 62},    // the title line on the top bar
    {2, 2, 1, 8},      // "ＭＥＮＵ"
    {2, 2, 63, 80},    // the city's name
    {4, 13, 2, 7},     // the category buttons
    {12, 12, 66, 80},  // "ＳＴＡＴＵＳ"
    {14, 14, 69, 78},  // the name well
    {15, 15, 3, 8},    // "機能"
    {16, 19, 65, 78},  // the upper value well
    {17, 22, 2, 7},    // the inspect and command buttons
    {21, 24, 65, 78},  // the status lines
    {10, 10, 27, 44},  // the dialog box's four rows
    {12, 12, 27, 44}, {14, 14, 27, 44},
    {16, 16, 27, 44}, {25, 25, 9, 80},  // the warning line and the speed entry
};

bool inField(int row, int column) {
  for (const Field& f : kFields) {
    if (row >= f.firstRow && row <= f.lastRow && column >= f.firstColumn && column <= f.lastColumn)
      return true;
  }
  return false;
}

// Keeps the text layer as it stands whenever the game takes a sample or a typed line, and
// checks that while a category tool is in hand the name well shows its type's name alone.
class WatchingHost : public test::FakeHost {
 public:
  std::vector<TextLayer> layers;
  const Game* game = nullptr;
  int namesChecked = 0;
  MouseSample sampleMouse() override {
    keep();
    return FakeHost::sampleMouse();
  }
  void editLine(LineEditor& editor) override {
    keep();
    FakeHost::editLine(editor);
  }

 private:
  void keep() {
    TextLayer layer;
    for (int r = 1; r <= kTextRows; ++r)
      for (int c = 1; c <= kTextColumns; ++c) layer[r - 1][c - 1] = screen->cell(r, c);
    layers.push_back(layer);
    if (game && game->view.toolActive == 1 && game->view.selectedRow != kInspectRow) {
      ++namesChecked;
      std::string name = game->shownTypeName(game->view.selectedType);
      name.resize(10, ' ');
      EXPECT_EQ(screen->rowText(14).substr(68, 10), name)
          << game->texts.set.code << ": the well keeps something of the name before";
    }
  }
};

constexpr int kX = 30;  // the left column's buttons
int buttonY(int row16) {
  return 16 * row16 + 8;
}

void click(test::FakeHost& host, int x, int y, bool right = false) {
  if (right) {
    host.rightDown(x, y);
  } else {
    host.leftDown(x, y);
  }
  host.at(x, y, 3);
}

// Founding, every category with every type it steps through, building until the money is gone
// (so all three warnings show), inspecting, the info box, refused speed entries, both slot
// dialogs with a failed save, and quitting.
void playAGame(test::FakeHost& host) {
  click(host, 250, 180);
  host.lines.push_back("ＡＢＣ");
  host.at(300, 300, 3);
  for (int category = 0; category < 10; ++category) {
    click(host, kX, buttonY(3 + category));
    for (int step = 0; step < 4; ++step) click(host, 300, 300, true);
    host.at(200, 200, 2);
    click(host, kX, buttonY(3 + category));
  }
  // A pump, a solar plant, a hospital and a school: 3000 spent to the last.
  const int builds[][3] = {{7, 200, 200}, {6, 232, 200}, {4, 264, 200}, {3, 296, 200}};
  for (const auto& b : builds) {
    click(host, kX, buttonY(3 + b[0]));
    click(host, b[1], b[2]);
    click(host, kX, buttonY(3 + b[0]));
  }
  click(host, kX, buttonY(16));
  for (int x : {72, 200, 232, 264, 296, 328}) click(host, x, 200);
  click(host, kX, buttonY(16));
  click(host, kX, buttonY(17));
  click(host, kX, buttonY(17));
  click(host, kX, buttonY(20));
  for (const char* line : {"abc", "99999", "5"}) host.lines.push_back(line);
  host.at(300, 300, 2);
  click(host, kX, buttonY(18));
  click(host, kX, buttonY(18));
  click(host, kX, buttonY(18));
  click(host, 280, 212);  // slot 2, whose record cannot be written
  click(host, 300, 300);  // closes the message
  click(host, kX, buttonY(19));
  click(host, kX, buttonY(19));
  click(host, kX, buttonY(21));
}

class TextFields : public ::testing::Test {
 protected:
  void SetUp() override {
    built_ = fs::path(QV_BINARY_DIR) / "game";
    if (!fs::exists(built_ / "QVCHR.DAT")) GTEST_SKIP() << "the game directory is not built";
  }
  void TearDown() override {
    for (const fs::path& dir : dirs_) fs::remove_all(dir);
  }

  std::vector<TextLayer> play(const TextSet& texts) {
    const fs::path dir = fs::temp_directory_path() /
                         ("qv-fields-" + std::to_string(getpid()) + "-" + std::string(texts.code));
    fs::remove_all(dir);
    fs::create_directories(dir);
    dirs_.push_back(dir);
    for (const auto& entry : fs::directory_iterator(built_))
      fs::copy_file(entry.path(), dir / entry.path().filename());
    const test::FullDiskFor full("QVSTA2.SAV.tmp");
    WatchingHost host;
    host.endWhenEmpty = true;
    playAGame(host);
    Platform platform(host, dir, texts);
    Game game(platform);
    host.game = &game;
    EXPECT_EQ(runGame(game), 0) << texts.code;
    EXPECT_GT(host.namesChecked, 100) << texts.code;
    EXPECT_TRUE(host.lines.empty()) << texts.code;
    return host.layers;
  }

  fs::path built_;
  std::vector<fs::path> dirs_;
};

std::string shown(const TextLayer& layer, int row) {
  std::string text;
  for (const TextCell& cell : layer[row - 1]) {
    if (cell.kind == TextCell::FullRight) continue;
    if (cell.code > 0xFF) text += static_cast<char>(cell.code >> 8);
    text += static_cast<char>(cell.code & 0xFF);
  }
  return sjisToUtf8(text);
}

TEST_F(TextFields, EveryLanguageDiffersFromJapaneseOnlyInsideTheTextFields) {
  const std::vector<TextLayer> japanese = play(japaneseTexts());
  ASSERT_GT(japanese.size(), 200u);
  for (const TextSet* set : textSets()) {
    if (set == &japaneseTexts()) continue;
    const std::vector<TextLayer> layers = play(*set);
    ASSERT_EQ(layers.size(), japanese.size()) << set->code;
    int differing = 0;
    for (size_t i = 0; i < layers.size(); ++i) {
      for (int r = 1; r <= kTextRows; ++r) {
        for (int c = 1; c <= kTextColumns; ++c) {
          if (layers[i][r - 1][c - 1] == japanese[i][r - 1][c - 1]) continue;
          ++differing;
          EXPECT_TRUE(inField(r, c))
              << set->code << " at sample " << i << ", row " << r << " column " << c << ":\n"
              << shown(layers[i], r) << "\n"
              << shown(japanese[i], r);
          if (!inField(r, c)) return;
        }
      }
    }
    // The run did show its own language.
    EXPECT_GT(differing, 1000) << set->code;
  }
}

}  // namespace
}  // namespace qv
