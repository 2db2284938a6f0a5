// The command buttons below the palette: the command step that sinks and raises the button, the
// info box, the speed entry, quit, and the close step that every dialog ends in.
#include "screen/commands.h"

#include "model/game.h"
#include "model/layout.h"
#include "platform/line_input.h"
#include "platform/mouse.h"
#include "platform/numbers.h"
#include "screen/dispatch.h"
#include "screen/map_view.h"
#include "screen/slot_dialogs.h"
#include "screen/startup.h"
#include "screen/widgets.h"

namespace qv {

void runCommand(Game& game, int row) {
  hidePointer(game.platform);
  drawMenuButton(game.screen, kCellPixels * row, ButtonStyle::Sunken);
  game.commandRow = static_cast<int16_t>(row);
  waitForRelease(game);
  showPointer(game.platform);
  switch (row) {
    case kInfoRow:
      showInfoBox(game);
      break;
    case kSaveRow:
      saveDialog(game);
      break;
    case kLoadRow:
      loadDialog(game);
      break;
    case kSpeedRow:
      askWaitFactor(game);
      break;
    case kQuitRow:
      quitProgram(game);
    default:
      break;
  }
  closeCommand(game);
}

void showInfoBox(Game& game) {
  // Drawn with the pointer shown, on purpose: the box lies away from the buttons.
  drawDialogBox(game.screen);
  showPointer(game.platform);
  // Only a press on the info button itself closes the box, taken as the button goes down.
  for (;;) {
    game.mouse = readMouse(game.platform);
    const int row = game.mouse.y / kCellPixels;
    const int col8 = game.mouse.x / 8;
    if (game.mouse.left && inButtonColumn(col8) && row == game.commandRow) break;
  }
  clearDialogTexts(game);
}

void askWaitFactor(Game& game) {
  Screen& screen = game.screen;
  screen.moveCursor(kWarningRow, kWarningColumn);
  screen.printText(game.texts[TextId::waitOpen], false);
  printInteger(screen, game.city.waitFactor, false);
  screen.printText(game.texts[TextId::waitClose], false);
  // The entry stays on the bottom line, retries included, so the text layer never scrolls.
  LineOptions options;
  options.questionMark = true;
  options.stayOnLine = true;
  game.city.waitFactor = inputInteger(game.platform, options);
  clearDialogTexts(game);
}

void quitProgram(Game& game) {
  // Nothing is saved and the sunken quit button is never raised again.
  resetMouse(game.platform);
  game.screen.clearScreen();
  game.quitChosen = true;
  endProgram();
}

void clearDialogTexts(Game& game) {
  for (int row : kDialogTextRows) {
    game.screen.moveCursor(row, kDialogColumn);
    game.screen.printBlanks(kDialogColumns);
  }
}

void closeCommand(Game& game) {
  hidePointer(game.platform);
  drawMenuButton(game.screen, kCellPixels * game.commandRow, ButtonStyle::Raised);
  redrawDialogArea(game);
  showPointer(game.platform);
  // A dialog takes its closing press as the button goes down. Held on into the next pass, that
  // press would open the dialog again, or build on the map under a chosen slot.
  if (game.mouse.left || game.mouse.right) waitForRelease(game);
  if (game.newCityPending == 1) startNewCity(game);
}

}  // namespace qv
