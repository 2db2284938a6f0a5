// A running city for the simulation tests: the real table, the start map, a new city's values,
// distinct tile pictures and the small overlay images, and the screen drawn as start-up leaves it.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "model/game.h"
#include "platform/sjis.h"
#include "screen/cell_pictures.h"
#include "screen/status_panel.h"
#include "simulation/construction.h"
#include "simulation/growth.h"
#include "simulation/main_cycle.h"
#include "support/fake_host.h"

namespace qv::test {

// Tile picture of type t: a 16 x 16 block of colour t % 15 + 1 whose top-left pixel has the
// colour t / 15, so that every type's picture differs from every other.
inline int tileColour(int type) {
  return type % 15 + 1;
}
inline int tileMark(int type) {
  return type / 15;
}

inline void makeImages(Game& game) {
  Screen& screen = game.screen;
  for (int type = 0; type < kTypeCount; ++type) {
    screen.fillBox({0, 0}, {15, 15}, tileColour(type));
    screen.setPixel({0, 0}, tileMark(type));
    screen.captureImage({0, 0}, {15, 15}, game.images.tilePatterns,
                        static_cast<size_t>(kTileWords) * type);
  }
  screen.fillBox({0, 0}, {15, 15}, 4);
  screen.captureImage({0, 0}, {15, 15}, game.images.cellHighlight, 0);
  screen.fillBox({0, 0}, {26, 22}, 0);
  screen.drawBox({0, 0}, {26, 22}, 7);
  screen.captureImage({0, 0}, {26, 22}, game.images.viewFrame, 0);
  screen.clearScreen();
}

// The picture the screen must show: the view's tiles and the mini-map's cells from the map,
// with every shown overlay XOR-ed on top.
inline void drawExpectedPicture(const Game& game, Screen& target) {
  const ViewState& view = game.view;
  for (int r = 0; r < 23; ++r) {
    for (int c = 0; c < 27; ++c) {
      const int type = game.city.cityMap.at(view.viewX + c, view.viewY + r, 0);
      target.drawImage({64 + 16 * c, 16 + 16 * r}, game.images.tilePatterns,
                       static_cast<size_t>(kTileWords) * type, DrawMode::Opaque);
    }
  }
  for (int y = 0; y < kMapSize; ++y) {
    for (int x = 0; x < kMapSize; ++x) {
      target.setPixel({512 + x, 48 + y},
                      game.table.integer(game.city.cityMap.at(x, y, 0), miniMapColour));
    }
  }
  if (view.hiShown == 1) {
    target.drawImage({16 * view.hiCol, 16 * view.hiRow}, game.images.cellHighlight, 0,
                     DrawMode::Xor);
  }
  target.drawImage({view.frameX, view.frameY}, game.images.viewFrame, 0, DrawMode::Xor);
  if (view.hoverShown == 1) {
    target.drawImage({view.hoverX, view.hoverY}, game.images.viewFrame, 0, DrawMode::Xor);
  }
}

// Compares the view and the mini-map with the expected picture; names the first pixel off.
inline ::testing::AssertionResult screenMatchesState(const Game& game) {
  auto expected = std::make_unique<Screen>();
  drawExpectedPicture(game, *expected);
  struct Area {
    int x0, y0, x1, y1;
  };
  for (const Area& a : {Area{64, 16, 495, 383}, Area{512, 48, 623, 159}}) {
    for (int y = a.y0; y <= a.y1; ++y) {
      for (int x = a.x0; x <= a.x1; ++x) {
        if (game.screen.pixel(x, y) != expected->pixel(x, y)) {
          return ::testing::AssertionFailure()
                 << "pixel (" << x << ", " << y << ") is " << int(game.screen.pixel(x, y))
                 << ", expected " << int(expected->pixel(x, y));
        }
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// The city on a host of its own kind: a FakeHost, or one made from it for a test.
template <typename HostType>
struct SimCityOn {
  HostType host;
  Platform platform{host, "."};
  std::unique_ptr<Game> owned = std::make_unique<Game>(platform);
  Game& game = *owned;
  City& city = game.city;
  ViewState& view = game.view;
  const TypeTable& table = game.table;

  SimCityOn() {
    attachCityDisplay(game);  // what the city shows, as start-up sets it
    TableTextReader reader(toSjis(typeTableTextUtf8()));
    reader.readTypeRows(game.typeNames, game.table);
    city.waitFactor = 20;
    reader.readCategoryDefaults(game.categoryDefaults);
    prepareStartMap(city);
    applyNewCityValues(city, view);
    makeImages(game);
    redrawScreen();
  }

  // Draws the base picture and the overlays afresh (after the test changed the state by hand).
  void redrawScreen() {
    game.screen.fillBox({0, 0}, {639, 399}, 0);
    drawExpectedPicture(game, game.screen);
  }

  // Puts the view's top-left corner on map cell (x, y), frames moved with it.
  void setView(int x, int y) {
    view.viewX = static_cast<int16_t>(x);
    view.viewY = static_cast<int16_t>(y);
    view.frameX = static_cast<int16_t>(512 + x);
    view.frameY = static_cast<int16_t>(48 + y);
    redrawScreen();
  }

  // Moves the cell highlight onto map cell (x, y) of the view, as the map cursor does.
  void highlight(int x, int y) {
    if (view.hiShown == 1) {
      game.screen.drawImage({16 * view.hiCol, 16 * view.hiRow}, game.images.cellHighlight, 0,
                            DrawMode::Xor);
    }
    view.hiCol = static_cast<int16_t>(x - view.viewX + 4);
    view.hiRow = static_cast<int16_t>(y - view.viewY + 1);
    game.screen.drawImage({16 * view.hiCol, 16 * view.hiRow}, game.images.cellHighlight, 0,
                          DrawMode::Xor);
    view.hiShown = 1;
  }

  // Selects `type` as a category tool would (cleared land is the demolition tool's type).
  void select(int type) {
    view.toolActive = 1;
    view.selectedType = static_cast<int16_t>(type);
    view.selectedRow = static_cast<int16_t>(type == 1 ? 3 : 4);
  }

  // The player's click with `type` selected on map cell (x, y) of the view.
  void build(int x, int y, int type) {
    select(type);
    highlight(x, y);
    buildOnCell(game);
  }

  // Passes of the main cycle that dispatch nothing, each seeing the pointer at rest unless the
  // test queued samples for it.
  void passes(int n) {
    for (int i = 0; i < n; ++i) {
      host.restForPass();
      runPass(game, [](Game&) {});
    }
  }

  // Map cell (x, y) of the view as simulateOneCell would pick it.
  PickedCell pickAt(int x, int y) const { return {x - view.viewX, y - view.viewY, x, y}; }

  int typeAt(int x, int y) const { return city.cityMap.at(x, y, 0); }
  int landValueAt(int x, int y) const { return city.cityMap.at(x, y, 1); }
  int transportAt(int x, int y) const { return city.fieldMap.at(x, y, 0); }
  int jobsAt(int x, int y) const { return city.fieldMap.at(x, y, 1); }

  // Writes a type straight into the map, without effects (for setting up a cell by hand).
  void place(int x, int y, int type) { city.cityMap.at(x, y, 0) = static_cast<int16_t>(type); }
};

using SimCity = SimCityOn<FakeHost>;

}  // namespace qv::test
