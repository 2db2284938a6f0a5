// The input dispatch: every pass hands its one mouse sample to the first screen area whose test
// holds, and that handler ends the pass. Also the release wait that the handlers share.
#include "screen/dispatch.h"

#include "model/game.h"
#include "model/layout.h"
#include "platform/mouse.h"
#include "screen/commands.h"
#include "screen/map_view.h"
#include "screen/tools.h"

namespace qv {

namespace {

// The quotient rounded down, also for a coordinate left of or above the screen.
int16_t floorDiv(int value, int divisor) {
  int q = value / divisor;
  if (value % divisor != 0 && value < 0) --q;
  return static_cast<int16_t>(q);
}

// The 16-pixel cells the mini-map's pixels fall in: col16 32..38, row16 3..9.
bool overMiniMap(const Game& game) {
  return game.col16 >= kMiniMapCorner.x / kCellPixels &&
         game.col16 <= kMiniMapFarCorner.x / kCellPixels &&
         game.row16 >= kMiniMapCorner.y / kCellPixels &&
         game.row16 <= kMiniMapFarCorner.y / kCellPixels;
}

bool onToolButton(const Game& game) {
  return (game.row16 >= kFirstCategoryRow && game.row16 < kFirstCategoryRow + kCategoryCount) ||
         game.row16 == kInspectRow;
}

bool overMapView(const Game& game) {
  return game.col16 >= kViewCol16 && game.col16 < kViewCol16 + kViewColumns &&
         game.row16 >= kViewRow16 && game.row16 < kViewRow16 + kViewRows;
}

bool onCommandButton(const Game& game) {
  return game.row16 >= kInfoRow && game.row16 <= kQuitRow;
}

}  // namespace

void waitForRelease(Game& game) {
  do {
    game.mouse = readMouse(game.platform);
  } while (game.mouse.left || game.mouse.right);
}

void dispatchInput(Game& game) {
  game.col16 = floorDiv(game.mouse.x, 16);
  game.row16 = floorDiv(game.mouse.y, 16);
  game.col8 = floorDiv(game.mouse.x, 8);
  const ViewState& view = game.view;

  if (overMiniMap(game)) {
    hoverMiniMap(game);
    return;
  }
  // The overlays go as soon as the pointer has left their area, even with a button down: a press
  // in this pass is not acted on.
  if (view.hoverShown == 1) {
    endHover(game);
    return;
  }
  if (game.mouse.left && inButtonColumn(game.col8) && onToolButton(game) && view.toolActive == 0) {
    selectTool(game);
    return;
  }
  // Stepping the type is the one handler that does not end the pass. Its release wait leaves both
  // buttons up, so of the tests below only the cursor and the highlight can still answer.
  if (game.mouse.right && view.toolActive == 1 && view.selectedRow != kInspectRow) {
    cycleType(game);
  }
  if (game.mouse.left && inButtonColumn(game.col8) && game.row16 == view.selectedRow &&
      view.toolActive == 1) {
    deselectTool(game);
    return;
  }
  if (view.toolActive == 1 && overMapView(game)) {
    trackCursor(game);
    return;
  }
  if (view.hiShown == 1) {
    eraseHighlight(game);
    return;
  }
  if (game.mouse.left && inButtonColumn(game.col8) && onCommandButton(game)) {
    runCommand(game, game.row16);
    return;
  }
}

}  // namespace qv
