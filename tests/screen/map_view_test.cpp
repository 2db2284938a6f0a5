// The map view, the dialog area and the two frames on the mini-map, on a screen set up by the
// real start-up with tile pictures of known colours.
#include "screen/map_view.h"

#include <unistd.h>

#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/game.h"
#include "platform/mouse.h"
#include "screen/cell_pictures.h"
#include "screen/startup.h"
#include "screen/widgets.h"
#include "storage/block_file.h"
#include "support/fake_host.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Every tile is one colour, but for a black top-left pixel that shows where the tile starts.
int tileColour(int type) {
  return 1 + type % 15;
}

void writeTestPatterns(const fs::path& path) {
  std::vector<std::byte> data(34 * 266);
  for (int t = 0; t < 34; ++t) {
    std::byte* slot = data.data() + 266 * t;
    slot[0] = std::byte{16};
    slot[2] = std::byte{16};
    for (int row = 0; row < 16; ++row) {
      for (int plane = 0; plane < 4; ++plane) {
        const bool set = (tileColour(t) >> plane) & 1;
        std::byte* bytes = slot + 4 + row * 8 + plane * 2;
        bytes[0] = std::byte(set ? (row == 0 ? 0x7F : 0xFF) : 0);
        bytes[1] = std::byte(set ? 0xFF : 0);
      }
    }
  }
  writeBlockFile(path, data);
}

bool onOutline(int px, int py, int fx, int fy) {
  const bool inside = px >= fx && px <= fx + 26 && py >= fy && py <= fy + 22;
  return inside && (px == fx || px == fx + 26 || py == fy || py == fy + 22);
}

class MapViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() /
           ("qv-map-view-" + std::to_string(getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir_);
    writeTestPatterns(dir_ / "QVCHR.DAT");
    platform_ = std::make_unique<Platform>(host_, dir_);
    game_ = std::make_unique<Game>(*platform_);
    startUp(game());
    // As a new city: the dialog taken off the view and the start values set.
    hidePointer(*platform_);
    redrawDialogArea(game());
    showPointer(*platform_);
    applyNewCityValues(game().city, game().view);
  }
  void TearDown() override { fs::remove_all(dir_); }

  Game& game() { return *game_; }
  Screen& screen() { return game_->screen; }
  void sample(int x, int y, bool left) {
    game().mouse = MouseSample{int16_t(x), int16_t(y), left, false};
  }

  // The screen must be the mini-map of the map with every shown frame XOR-ed on top.
  ::testing::AssertionResult miniMapFollowsOverlays() {
    const ViewState& v = game().view;
    for (int y = 0; y < kMapSize; ++y) {
      for (int x = 0; x < kMapSize; ++x) {
        int expected = game().table.integer(game().city.cityMap.at(x, y, 0), miniMapColour);
        if (onOutline(512 + x, 48 + y, v.frameX, v.frameY)) expected ^= 7;
        if (v.hoverShown == 1 && onOutline(512 + x, 48 + y, v.hoverX, v.hoverY)) expected ^= 7;
        const int got = screen().pixel(512 + x, 48 + y);
        if (got != expected) {
          return ::testing::AssertionFailure() << "mini-map pixel (" << 512 + x << ", " << 48 + y
                                               << ") is " << got << ", expected " << expected;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  // Every view cell shows its map cell's tile, from its top-left pixel on.
  ::testing::AssertionResult viewShowsMap() {
    const ViewState& v = game().view;
    for (int r = 0; r < 23; ++r) {
      for (int c = 0; c < 27; ++c) {
        const int type = game().city.cityMap.at(v.viewX + c, v.viewY + r, 0);
        const int x = 64 + 16 * c;
        const int y = 16 + 16 * r;
        const int corner = screen().pixel(x, y);
        const int face = screen().pixel(x + 1, y);
        const int far = screen().pixel(x + 15, y + 15);
        if (corner != 0 || face != tileColour(type) || far != tileColour(type)) {
          return ::testing::AssertionFailure()
                 << "view cell (" << c << ", " << r << ") does not show type " << type;
        }
      }
    }
    return ::testing::AssertionSuccess();
  }

  test::FakeHost host_;
  fs::path dir_;
  std::unique_ptr<Platform> platform_;
  std::unique_ptr<Game> game_;
};

TEST_F(MapViewTest, DrawViewShowsTheCellsFromTheViewOrigin) {
  game().view.viewX = 30;
  game().view.viewY = 40;
  for (int i = 0; i < 27 * 23; ++i)
    game().city.cityMap.at(30 + i % 27, 40 + i / 27, 0) = int16_t(i % 34);
  game().city.cityMap.at(29, 40, 0) = 7;  // just left of the view: must not show
  drawView(game());
  EXPECT_TRUE(viewShowsMap());
  EXPECT_EQ(screen().pixel(63, 100), 0);   // the column beside the view stays untouched
  EXPECT_EQ(screen().pixel(496, 100), 7);  // and so does the right panel's edge
  EXPECT_TRUE(host_.pointerVisible);
}

TEST_F(MapViewTest, ClosingADialogRestoresExactlyItsElevenByNineCells) {
  for (int y = 0; y < kMapSize; ++y)
    for (int x = 0; x < kMapSize; ++x)
      game().city.cityMap.at(x, y, 0) = int16_t((x * 7 + y * 3) % 34);
  drawView(game());
  std::vector<uint8_t> before(screen().page(0).begin(), screen().page(0).end());

  drawDialogBoxWithButtons(screen());
  // Marks just outside the dialog area must survive the redraw.
  const Point marks[] = {{191, 128}, {368, 200}, {250, 127}, {250, 272}};
  for (Point m : marks) screen().setPixel(m, 13);
  redrawDialogArea(game());

  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool inArea = x >= 192 && x <= 367 && y >= 128 && y <= 271;
      bool marked = false;
      for (Point m : marks) marked = marked || (m.x == x && m.y == y);
      const int expected = marked ? 13 : before[y * kScreenWidth + x];
      ASSERT_EQ(screen().pixel(x, y), expected)
          << "at (" << x << ", " << y << ")" << (inArea ? " inside" : "");
    }
  }
}

TEST_F(MapViewTest, HoverFrameFollowsThePointerWithinItsLimits) {
  struct Case {
    int x, y, hoverX, hoverY;
  };
  const Case cases[] = {
      {512, 48, 512, 48},   {550, 80, 550, 80},   {597, 137, 597, 137}, {598, 60, 597, 60},
      {540, 138, 540, 137}, {600, 140, 597, 137}, {623, 159, 597, 137},
  };
  for (const Case& c : cases) {
    sample(c.x, c.y, false);
    hoverMiniMap(game());
    EXPECT_EQ(game().view.hoverShown, 1);
    EXPECT_EQ(game().view.hoverX, c.hoverX) << c.x << "," << c.y;
    EXPECT_EQ(game().view.hoverY, c.hoverY) << c.x << "," << c.y;
    EXPECT_TRUE(miniMapFollowsOverlays()) << "pointer at " << c.x << "," << c.y;
  }
  EXPECT_EQ(game().view.viewX, 0);  // hovering alone never moves the view
  EXPECT_EQ(game().view.viewY, 0);
  endHover(game());
  EXPECT_EQ(game().view.hoverShown, 0);
  EXPECT_TRUE(miniMapFollowsOverlays());
  EXPECT_TRUE(host_.pointerVisible);
}

TEST_F(MapViewTest, HoverAtTheSameClampedPlaceDrawsNothing) {
  sample(600, 140, false);
  hoverMiniMap(game());
  const int changes = host_.pointerChanges;
  const std::vector<uint8_t> before(screen().page(0).begin(), screen().page(0).end());
  sample(615, 150, false);  // clamps to the same (597, 137)
  hoverMiniMap(game());
  EXPECT_EQ(host_.pointerChanges, changes);
  EXPECT_TRUE(std::equal(before.begin(), before.end(), screen().page(0).begin()));
}

TEST_F(MapViewTest, PressAtTheLowerRightMovesTheViewToItsLimit) {
  host_.leftDown(560, 70, 3);  // dragging while held changes nothing
  host_.at(530, 150);
  sample(600, 140, true);
  hoverMiniMap(game());
  const ViewState& v = game().view;
  EXPECT_EQ(v.viewX, 85);
  EXPECT_EQ(v.viewY, 89);
  EXPECT_EQ(v.frameX, 597);
  EXPECT_EQ(v.frameY, 137);
  EXPECT_EQ(v.hoverShown, 1);
  EXPECT_EQ(v.hoverX, 597);
  EXPECT_EQ(v.hoverY, 137);
  EXPECT_EQ(host_.samples.size(), 0u);  // the release wait read up to the release
  EXPECT_FALSE(game().mouse.left);
  EXPECT_TRUE(viewShowsMap());  // map columns 85..111, rows 89..111: sea beyond 107
  EXPECT_EQ(screen().pixel(64 + 16 * 26 + 1, 16 + 16 * 22), tileColour(0));
  EXPECT_EQ(screen().pixel(64 + 16 * 22 + 1, 16 + 16 * 18), tileColour(1));
  // Both frames lie at one place and cancel: no frame on the mini-map until the pointer moves.
  EXPECT_TRUE(miniMapFollowsOverlays());
  EXPECT_EQ(screen().pixel(597, 137), 2);
  endHover(game());
  EXPECT_TRUE(miniMapFollowsOverlays());
  EXPECT_EQ(screen().pixel(597, 137), 2 ^ 7);
  EXPECT_EQ(screen().pixel(512, 48), 1);  // the old frame is gone
}

TEST_F(MapViewTest, PressAtTheTopLeftBringsTheViewBack) {
  host_.at(600, 140);
  sample(600, 140, true);
  hoverMiniMap(game());
  ASSERT_EQ(game().view.viewX, 85);
  host_.at(512, 48);
  sample(512, 48, true);
  hoverMiniMap(game());
  EXPECT_EQ(game().view.viewX, 0);
  EXPECT_EQ(game().view.viewY, 0);
  EXPECT_EQ(game().view.frameX, 512);
  EXPECT_EQ(game().view.frameY, 48);
  EXPECT_TRUE(viewShowsMap());
  EXPECT_TRUE(miniMapFollowsOverlays());
  sample(560, 100, false);  // moving on shows the committed frame at its new place
  hoverMiniMap(game());
  EXPECT_TRUE(miniMapFollowsOverlays());
  EXPECT_EQ(screen().pixel(512, 48), 1 ^ 7);
}

TEST_F(MapViewTest, FrameBakedIntoALoadedMiniMapIsErasedWhenTheViewMoves) {
  // A saved picture holds the committed frame; a load draws it back opaque with its position.
  for (int x = 20; x < 60; ++x) game().city.cityMap.at(x, 40, 0) = 2;  // a road across the frame
  for (int x = 20; x < 60; ++x) plotMiniMapCell(game(), x, 40, 2);
  ViewState& v = game().view;
  screen().drawImage({v.frameX, v.frameY}, game().images.viewFrame, 0, DrawMode::Xor);  // off
  v.viewX = 20;
  v.viewY = 30;
  v.frameX = 532;
  v.frameY = 78;
  screen().drawImage({v.frameX, v.frameY}, game().images.viewFrame, 0, DrawMode::Xor);
  screen().captureImage({512, 48}, {623, 159}, game().images.miniMap, 0);
  screen().fillBox({512, 48}, {623, 159}, 0);
  screen().drawImage({512, 48}, game().images.miniMap, 0, DrawMode::Opaque);
  drawView(game());
  ASSERT_TRUE(miniMapFollowsOverlays());

  host_.at(570, 110);
  sample(570, 110, true);
  hoverMiniMap(game());
  endHover(game());
  EXPECT_EQ(v.viewX, 58);
  EXPECT_EQ(v.viewY, 62);
  EXPECT_TRUE(miniMapFollowsOverlays());
  EXPECT_EQ(screen().pixel(532, 88), 8);  // the road where the old frame's left edge was
  EXPECT_EQ(screen().pixel(540, 78), 2);  // cleared land where its top edge was
}

TEST_F(MapViewTest, ChangedCellOnTheFrameOutlineKeepsTheOutline) {
  // Cell (26, 10) lies on the right edge of the committed frame for view (0, 0).
  game().city.cityMap.at(26, 10, 0) = 2;
  toggleOverlays(game());
  plotMiniMapCell(game(), 26, 10, 2);
  toggleOverlays(game());
  EXPECT_TRUE(miniMapFollowsOverlays());
  EXPECT_EQ(screen().pixel(538, 58), 8 ^ 7);

  host_.at(570, 100);
  sample(570, 100, true);
  hoverMiniMap(game());
  sample(400, 100, false);
  endHover(game());
  EXPECT_TRUE(miniMapFollowsOverlays());
  EXPECT_EQ(screen().pixel(538, 58), 8);
}

}  // namespace
}  // namespace qv
