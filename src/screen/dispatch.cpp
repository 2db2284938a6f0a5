// The input dispatch: every pass hands its one mouse sample to the first screen area whose test
// holds, and that handler ends the pass. Also the release wait that the handlers share.
#include "screen/dispatch.h"

#include "model/game.h"
#include "model/layout.h"
#include "platform/mouse.h"
#include "screen/commands.h"
#include "screen/map_view.h"
#include "screen/tools.h"
#include "simulation/main_cycle.h"

namespace qv {

namespace {

// The quotient by 2^shift rounded down, also for a coordinate left of or above the screen: an
// arithmetic shift rounds toward minus infinity.
int16_t quotientDown(int value, int shift) {
  return static_cast<int16_t>(value >> shift);
}

// With no tool, no hover frame and no cell highlight, only the sample decides which test holds.
bool nothingActive(const ViewState& view) {
  return view.hoverShown == 0 && view.toolActive == 0 && view.hiShown == 0;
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

// Every test in order, on a sample that may answer one. Out of line, so that passing over the
// resting sample takes no frame.
[[gnu::noinline]] void dispatchSample(Game& game) {
  const ViewState& view = game.view;
  game.resting.known = false;
  game.col16 = quotientDown(game.mouse.x, 4);
  game.row16 = quotientDown(game.mouse.y, 4);
  game.col8 = quotientDown(game.mouse.x, 3);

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
  // No handler ran (with nothing active the type step cannot have either).
  if (nothingActive(view)) game.resting = {game.mouse, true};
}

}  // namespace

void waitForRelease(Game& game) {
  do {
    game.mouse = readMouse(game.platform);
  } while (game.mouse.left || game.mouse.right);
}

bool passesOver(const Game& game) {
  // The values the last dispatch derived from that sample still stand: every test would fail
  // again.
  return game.resting.known && game.mouse == game.resting.sample && nothingActive(game.view);
}

void dispatchInput(Game& game) {
  if (!passesOver(game)) dispatchSample(game);
}

int64_t runPasses(Game& game, int64_t most) {
  runPass(game, dispatchInput);
  // Nothing in those passes can change what the dispatch would find: not the sample, which the
  // host repeats, nor the tool or the overlays, which the simulation leaves alone.
  if (most <= 1 || !passesOver(game)) return 1;
  return 1 + runRepeatedPasses(game, most - 1);
}

}  // namespace qv
