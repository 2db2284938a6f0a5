// The tool palette of the left column, the highlight block that follows the pointer over the map
// view, and the inspect tool, which shows a cell's type and values on the right panel.
#include "screen/tools.h"

#include <algorithm>
#include <string>

#include "model/game.h"
#include "model/layout.h"
#include "platform/mouse.h"
#include "platform/numbers.h"
#include "screen/cell_pictures.h"
#include "screen/dispatch.h"
#include "screen/widgets.h"
#include "simulation/construction.h"

namespace qv {

namespace {

constexpr int kNameRow = kTypeNameRow;
constexpr int kNameColumn = kTypeNameColumn;
constexpr size_t kNameWidth = kTypeNameColumns;
constexpr int kValueColumn = kPanelColumn;
// The cost, or what the inspect tool found: four lines of the upper value well.
constexpr int kCostRow = kFirstValueRow;
constexpr int kTaxRow = kFirstValueRow;
constexpr int kPeopleRow = kFirstValueRow + 1;
constexpr int kWaterRow = kFirstValueRow + 2;
constexpr int kPowerRow = kFirstValueRow + 3;
static_assert(kPowerRow == kLastValueRow);

// From the name's row to the upper value well's last, as wide as the value well: the row
// between them is blank too.
void clearValueWell(Screen& screen) {
  for (int row = kNameRow; row <= kLastValueRow; ++row) {
    screen.moveCursor(row, kValueColumn);
    screen.printBlanks(kPanelColumns);
  }
}

void drawHighlight(Game& game, int col16, int row16) {
  game.screen.drawImage({kCellPixels * col16, kCellPixels * row16}, game.images.cellHighlight, 0,
                        DrawMode::Xor);
}

void printValueLine(Game& game, int row, const std::string& label, float value) {
  game.screen.moveCursor(row, kValueColumn);
  game.screen.printText(label, false);
  printSingle(game.screen, value, true);
}

}  // namespace

void selectTool(Game& game) {
  ViewState& view = game.view;
  hidePointer(game.platform);
  drawMenuButton(game.screen, kCellPixels * game.row16, ButtonStyle::Sunken);
  if (game.row16 != kInspectRow)
    view.selectedType = game.categoryDefaults[game.row16 - kFirstCategoryRow];
  view.selectedRow = game.row16;
  if (game.row16 == kInspectRow) {
    // The panel keeps whatever it showed until the first inspection fills it.
    view.toolActive = 1;
    showPointer(game.platform);
  } else {
    showSelectedType(game);
  }
  waitForRelease(game);
}

void showSelectedType(Game& game) {
  Screen& screen = game.screen;
  const int type = game.view.selectedType;
  hidePointer(game.platform);
  drawTile(game, type, kTypePicture.from);
  // The blanks wipe the rest of a longer name: three, as the game prints them (after a
  // name of 10 columns the last wraps to the start of row 15), and more after a short name, up
  // to the well's edge, where the names of some languages differ more in width.
  const std::string& name = game.shownTypeName(type);
  screen.moveCursor(kNameRow, kNameColumn);
  screen.printText(name + std::string(std::max<size_t>(3, kNameWidth - name.size()), ' '), true);
  screen.moveCursor(kCostRow, kValueColumn);
  screen.printText(game.texts[TextId::costLabel], true);
  screen.moveCursor(kCostRow + 1, kValueColumn);
  printSingle(screen, game.table(type, cost), false);
  screen.printText("   ", true);
  game.view.toolActive = 1;
  showPointer(game.platform);
}

void cycleType(Game& game) {
  game.view.selectedType =
      static_cast<int16_t>(game.table.integer(game.view.selectedType, nextInCategory));
  showSelectedType(game);
  waitForRelease(game);
}

void deselectTool(Game& game) {
  hidePointer(game.platform);
  drawMenuButton(game.screen, kCellPixels * game.row16, ButtonStyle::Raised);
  game.screen.fillBox(kTypePicture.from, kTypePicture.to, palette::kGrey);
  clearValueWell(game.screen);
  game.view.toolActive = 0;
  showPointer(game.platform);
  waitForRelease(game);
}

void trackCursor(Game& game) {
  ViewState& view = game.view;
  if (game.col16 == view.hiCol && game.row16 == view.hiRow && view.hiShown == 1) {
    // Resting in the same cell: the pointer comes back, hidden since the highlight last moved.
    showPointer(game.platform);
  } else {
    // While the highlight moves from cell to cell it is the only cursor; the pointer stays hidden.
    hidePointer(game.platform);
    if (view.hiShown == 1) drawHighlight(game, view.hiCol, view.hiRow);
    drawHighlight(game, game.col16, game.row16);
    view.hiShown = 1;
    view.hiCol = game.col16;
    view.hiRow = game.row16;
  }
  if (game.mouse.left && view.selectedRow == kInspectRow) {
    inspectCell(game);
  } else if (game.mouse.left) {
    // No release wait: dragging builds on every cell the highlight enters, one per pass.
    buildOnCell(game);
  }
}

void eraseHighlight(Game& game) {
  hidePointer(game.platform);
  drawHighlight(game, game.view.hiCol, game.view.hiRow);
  game.view.hiShown = 0;
  showPointer(game.platform);
}

void inspectCell(Game& game) {
  const ViewState& view = game.view;
  Screen& screen = game.screen;
  const int type = game.city.cityMap.at(view.viewX + view.hiCol - kViewCol16,
                                        view.viewY + view.hiRow - kViewRow16, 0);
  // The pointer is over the view, away from the picture well, so it is not hidden for this.
  drawTile(game, type, kTypePicture.from);
  clearValueWell(screen);
  screen.moveCursor(kNameRow, kNameColumn);
  screen.printText(game.shownTypeName(type), true);
  // Kept as the game shows it: the tax line is the last growth step's income, while the other
  // three lines are the totals along the growth chain.
  printValueLine(game, kTaxRow, game.texts[TextId::taxLabel], game.table(type, incomeEffect));
  printValueLine(game, kPeopleRow, game.texts[TextId::populationLabel],
                 game.table(type, totalPopulationEffect));
  printValueLine(game, kWaterRow, game.texts[TextId::waterLabel],
                 game.table(type, totalWaterEffect));
  printValueLine(game, kPowerRow, game.texts[TextId::powerLabel],
                 game.table(type, totalPowerEffect));
}

}  // namespace qv
