// The map view, the dialog area under it, and the hover and committed frames on the mini-map.
// The frames are XOR overlays: the screen is always the base picture with every present
// overlay XOR-ed on top, so each one is drawn exactly once to show it and once to take it off.
#include "screen/map_view.h"

#include <algorithm>

#include "model/game.h"
#include "model/layout.h"
#include "platform/mouse.h"
#include "screen/cell_pictures.h"
#include "screen/dispatch.h"

namespace qv {

namespace {

// The frame's top-left corner stays where its 27 x 23 pixels fit inside the mini-map.
constexpr int kHoverLimitX = kMiniMapLeft + kLastViewX;  // 597
constexpr int kHoverLimitY = kMiniMapTop + kLastViewY;   // 137

void xorViewFrame(Game& game, int x, int y) {
  game.screen.drawImage({x, y}, game.images.viewFrame, 0, DrawMode::Xor);
}

int tileAt(const Game& game, int x, int y) {
  return game.city.cityMap.at(x, y, 0);
}

// Cells drawn again from the map paint over a highlight that is still shown there. It goes back
// on top at once, or its next erase would invert the new tile instead of taking it off.
void restoreHighlight(Game& game, int firstCol16, int lastCol16, int firstRow16, int lastRow16) {
  const ViewState& v = game.view;
  if (v.hiShown != 1) return;
  if (v.hiCol < firstCol16 || v.hiCol > lastCol16 || v.hiRow < firstRow16 || v.hiRow > lastRow16)
    return;
  game.screen.drawImage({kCellPixels * v.hiCol, kCellPixels * v.hiRow}, game.images.cellHighlight,
                        0, DrawMode::Xor);
}

}  // namespace

void drawViewCells(Game& game) {
  const ViewState& v = game.view;
  for (int r = 0; r < kViewRows; ++r) {
    for (int c = 0; c < kViewColumns; ++c) {
      drawTile(game, tileAt(game, v.viewX + c, v.viewY + r), viewCellPoint(c, r));
    }
  }
  restoreHighlight(game, kViewCol16, kViewCol16 + kViewColumns - 1, kViewRow16,
                   kViewRow16 + kViewRows - 1);
}

void drawView(Game& game) {
  hidePointer(game.platform);
  drawViewCells(game);
  showPointer(game.platform);
}

void redrawDialogArea(Game& game) {
  const ViewState& v = game.view;
  for (int row16 = kDialogAreaFirstRow16; row16 <= kDialogAreaLastRow16; ++row16) {
    for (int col16 = kDialogAreaFirstCol16; col16 <= kDialogAreaLastCol16; ++col16) {
      drawTile(game, tileAt(game, v.viewX + col16 - kViewCol16, v.viewY + row16 - kViewRow16),
               {kCellPixels * col16, kCellPixels * row16});
    }
  }
  restoreHighlight(game, kDialogAreaFirstCol16, kDialogAreaLastCol16, kDialogAreaFirstRow16,
                   kDialogAreaLastRow16);
}

void hoverMiniMap(Game& game) {
  ViewState& v = game.view;
  const int px = std::min<int>(game.mouse.x, kHoverLimitX);
  const int py = std::min<int>(game.mouse.y, kHoverLimitY);
  if (!(v.hoverShown == 1 && v.hoverX == px && v.hoverY == py)) {
    hidePointer(game.platform);
    if (v.hoverShown == 1) xorViewFrame(game, v.hoverX, v.hoverY);
    xorViewFrame(game, px, py);
    v.hoverX = static_cast<int16_t>(px);
    v.hoverY = static_cast<int16_t>(py);
    v.hoverShown = 1;
    showPointer(game.platform);
  }
  if (game.mouse.left) moveView(game, px, py);
}

void endHover(Game& game) {
  ViewState& v = game.view;
  hidePointer(game.platform);
  xorViewFrame(game, v.hoverX, v.hoverY);
  v.hoverShown = 0;
  showPointer(game.platform);
}

void moveView(Game& game, int px, int py) {
  ViewState& v = game.view;
  // Both frames come off; the hover frame stays "shown" at the new committed position, where
  // the two cancel until the pointer moves on or leaves the mini-map.
  hidePointer(game.platform);
  xorViewFrame(game, v.hoverX, v.hoverY);
  xorViewFrame(game, v.frameX, v.frameY);
  showPointer(game.platform);
  v.frameX = static_cast<int16_t>(px);
  v.frameY = static_cast<int16_t>(py);
  // A drag moves the view once, to where the button went down.
  waitForRelease(game);
  v.viewX = static_cast<int16_t>(v.frameX - kMiniMapLeft);
  v.viewY = static_cast<int16_t>(v.frameY - kMiniMapTop);
  drawView(game);
}

}  // namespace qv
