// A running city for the tests of the dispatch, the tools and the commands: the screen laid out
// as start-up leaves it, a new city started, and passes of the main cycle driven from a FakeHost.
// The tile pictures are made here (two colours per type) so that no pattern file is needed.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>

#include "model/game.h"
#include "platform/mouse.h"
#include "platform/sjis.h"
#include "screen/dispatch.h"
#include "screen/map_view.h"
#include "screen/startup.h"
#include "screen/widgets.h"
#include "simulation/main_cycle.h"
#include "support/fake_host.h"

namespace qv::test {

// Screen points of the left column's buttons and of view cells.
inline int buttonY(int row16) {
  return 16 * row16 + 8;
}
constexpr int kButtonX = 30;
constexpr int kInspectRow = 16;
constexpr int kInfoRow = 17;
constexpr int kSpeedRow = 20;
constexpr int kQuitRow = 21;
inline int categoryRow(int category) {
  return category + 3;
}
// The pixel in the middle of view cell (c, r).
inline int viewCellX(int c) {
  return 64 + 16 * c + 8;
}
inline int viewCellY(int r) {
  return 16 + 16 * r + 8;
}

// The two colours of the test picture of a tile type: top half and bottom half.
inline int tileTopColour(int type) {
  return type % 16;
}
inline int tileBottomColour(int type) {
  return 8 + type / 16;
}

// A FakeHost that lets a test look at the screen whenever the program takes a sample or a typed
// line, so that what a dialog shows while it waits can be checked.
class ProbeHost : public FakeHost {
 public:
  std::function<void()> beforeSample;
  std::function<void()> beforeLine;
  MouseSample sampleMouse() override {
    if (beforeSample) beforeSample();
    return FakeHost::sampleMouse();
  }
  void editLine(LineEditor& editor) override {
    if (beforeLine) beforeLine();
    FakeHost::editLine(editor);
  }
};

class RunningCity : public ::testing::Test {
 public:
  RunningCity() : platform(host, std::filesystem::temp_directory_path()), game(platform) {
    Screen& s = game.screen;
    host.attach(s);
    beginStartUp(game);
    // The tile pictures in place of the pattern file.
    for (int type = 0; type < kTypeCount; ++type) {
      s.fillBox({0, 0}, {15, 7}, tileTopColour(type));
      s.fillBox({0, 8}, {15, 15}, tileBottomColour(type));
      s.captureImage({0, 0}, {15, 15}, game.images.tilePatterns, kTileWords * type);
    }
    TableTextReader reader = prepareTables(game);
    drawGameScreen(game, reader);
    showPointer(platform);
    startNewCity(game);
  }

  void pass() {
    host.restForPass();
    runPass(game, dispatchInput);
  }
  void passes(int n) {
    for (int i = 0; i < n; ++i) pass();
  }
  // Runs passes until every queued sample has been taken.
  void drain(int limit = 10000) {
    for (int i = 0; i < limit && !host.samples.empty(); ++i) pass();
    ASSERT_TRUE(host.samples.empty()) << "samples left after " << limit << " passes";
  }

  // The Shift-JIS text shown at (row, column), as long as `utf8` is once converted.
  std::string textAt(int row, int column, std::string_view utf8) const {
    return game.screen.rowText(row).substr(column - 1, toSjis(utf8).size());
  }
  bool shows(int row, int column, std::string_view utf8) const {
    return textAt(row, column, utf8) == toSjis(utf8);
  }

  // Whether the menu button at this screen row is drawn sunken (its inner top-left is colour 0).
  bool sunken(int row16) const { return game.screen.pixel(9, 16 * row16 + 1) == 0; }

  // Whether view cell (c, r) shows the test picture of `type`, exactly, with no overlay.
  bool cellShows(int c, int r, int type) const {
    for (int y = 0; y < 16; ++y) {
      const int want = y < 8 ? tileTopColour(type) : tileBottomColour(type);
      for (int x = 0; x < 16; ++x) {
        if (game.screen.pixel(64 + 16 * c + x, 16 + 16 * r + y) != want) return false;
      }
    }
    return true;
  }
  // Whether view cell (c, r) shows `type` with the red highlight XOR-ed over it.
  bool cellHighlighted(int c, int r, int type) const {
    for (int y = 0; y < 16; ++y) {
      const int want = (y < 8 ? tileTopColour(type) : tileBottomColour(type)) ^ 4;
      for (int x = 0; x < 16; ++x) {
        if (game.screen.pixel(64 + 16 * c + x, 16 + 16 * r + y) != want) return false;
      }
    }
    return true;
  }
  // Whether the picture well at (512,208) shows the test picture of `type`.
  bool pictureShows(int type) const {
    for (int y = 0; y < 16; ++y) {
      const int want = y < 8 ? tileTopColour(type) : tileBottomColour(type);
      for (int x = 0; x < 16; ++x) {
        if (game.screen.pixel(512 + x, 208 + y) != want) return false;
      }
    }
    return true;
  }
  bool pictureWellEmpty() const {
    for (int y = 208; y < 224; ++y) {
      for (int x = 512; x < 528; ++x) {
        if (game.screen.pixel(x, y) != 8) return false;
      }
    }
    return true;
  }

  // Number of view cells that carry the highlight.
  int highlightedCells() const {
    int count = 0;
    for (int r = 0; r < 23; ++r) {
      for (int c = 0; c < 27; ++c) {
        const int type = game.city.cityMap.at(game.view.viewX + c, game.view.viewY + r, 0);
        if (cellHighlighted(c, r, type)) ++count;
      }
    }
    return count;
  }

  // Whether the view shows the map with the highlight on its cell while it is shown, and on no
  // other cell: what the highlight's next erase must find to leave the bare map behind.
  ::testing::AssertionResult viewShowsMapAndHighlight() const {
    const ViewState& v = game.view;
    for (int r = 0; r < 23; ++r) {
      for (int c = 0; c < 27; ++c) {
        const int type = game.city.cityMap.at(v.viewX + c, v.viewY + r, 0);
        const bool lit = v.hiShown == 1 && v.hiCol == c + 4 && v.hiRow == r + 1;
        if (lit ? !cellHighlighted(c, r, type) : !cellShows(c, r, type)) {
          return ::testing::AssertionFailure()
                 << "view cell (" << c << ", " << r << ") of type " << type
                 << (lit ? " lacks" : " is not bare of") << " the highlight";
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  ProbeHost host;
  Platform platform;
  Game game;
};

}  // namespace qv::test
