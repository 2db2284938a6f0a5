// Start-up, the title menu, naming a new city and starting it, and the run of the whole program.
#include "screen/startup.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/game.h"
#include "platform/errors.h"
#include "platform/line_input.h"
#include "platform/mouse.h"
#include "platform/numbers.h"
#include "platform/sjis.h"
#include "screen/commands.h"
#include "screen/dispatch.h"
#include "screen/map_view.h"
#include "screen/widgets.h"
#include "simulation/main_cycle.h"
#include "storage/block_file.h"

namespace qv {

namespace {

// The picture of the last tile type ends at this data byte; a file that stops short of it would
// leave pictures of size 0 behind, so it is refused at once.
constexpr size_t kMinPatternBytes = 8910;
constexpr int kDialogColumn = 27;

void printAt(Screen& screen, int row, int column, std::string_view sjis) {
  screen.moveCursor(row, column);
  screen.printText(sjis, false);
}

void blankButtonTexts(Screen& screen) {
  for (int row : {12, 14, 16}) {
    screen.moveCursor(row, kDialogColumn);
    screen.printBlanks(18);
  }
}

void loadTilePatterns(Game& game) {
  auto bytes = std::as_writable_bytes(std::span(game.images.tilePatterns));
  const size_t length = readBlockFile(game.platform.gameDirectory / "QVCHR.DAT", bytes);
  if (length < kMinPatternBytes) throw FatalError{54};
}

// The three small images are drawn in the screen's corner and captured, as the game always did.
void captureSmallImages(Game& game) {
  Screen& s = game.screen;
  s.fillBox({0, 0}, {15, 15}, 4);
  s.captureImage({0, 0}, {15, 15}, game.images.cellHighlight, 0);
  s.clearScreen();
}

void captureMiniMapAndFrame(Game& game) {
  Screen& s = game.screen;
  s.fillBox({0, 0}, {111, 111}, 1);
  s.fillBox({4, 4}, {107, 107}, 2);
  s.captureImage({0, 0}, {111, 111}, game.images.miniMap, 0);
  s.clearScreen();
  s.drawBox({0, 0}, {26, 22}, 7);
  s.captureImage({0, 0}, {26, 22}, game.images.viewFrame, 0);
  s.clearScreen();
}

void clearTables(Game& game) {
  game.images.tilePatterns.fill(0);
  for (auto& name : game.typeNames) name.clear();
  for (auto& row : game.table.values) row.fill(0);
  game.city.cityMap.words.fill(0);
  game.images.miniMap.fill(0);
  game.images.cellHighlight.fill(0);
  game.city.fieldMap.words.fill(0);
  game.images.viewFrame.fill(0);
}

void printLabels(Game& game, TableTextReader& reader) {
  Screen& s = game.screen;
  const Texts& t = game.texts;
  s.setTextColour(7);
  for (int i = 0; i < kCategoryCount; ++i) printAt(s, i + 4, 2, reader.nextCaption());
  printAt(s, 2, 1, t.menuBand);
  printAt(s, 15, 3, t.functionsBand);
  printAt(s, 12, 66, t.statusBand);
  for (int i = 0; i < 6; ++i) printAt(s, i + 17, 2, reader.nextCaption());
  printAt(s, 1, 13, t.titleLine);
}

}  // namespace

void startUp(Game& game) {
  Platform& p = game.platform;
  Screen& s = game.screen;
  resetMouse(p);  // the pointer stays hidden until the title menu is drawn
  s.clearScreen();
  s.resetTextWindow();
  clearTables(game);
  loadTilePatterns(game);
  captureSmallImages(game);

  // One reader for the whole start-up: the captions printed below come after the table rows.
  TableTextReader reader(toSjis(typeTableTextUtf8()));
  reader.readTypeRows(game.typeNames, game.table);
  game.city.waitFactor = 20;
  reader.readCategoryDefaults(game.categoryDefaults);

  // The set-up drawing goes to page 0 while the blank page 1 is shown.
  s.showPage(1);
  prepareStartMap(game.city);
  captureMiniMapAndFrame(game);
  drawLayout(s);
  s.showPage(0);

  printLabels(game, reader);
  // The mini-map well is black, so XOR puts the image down as it is.
  s.drawImage({512, 48}, game.images.miniMap, 0, DrawMode::Xor);
  drawViewCells(game);
  s.drawImage({512, 48}, game.images.viewFrame, 0, DrawMode::Xor);
  drawDialogBoxWithButtons(s);

  const Texts& t = game.texts;
  printAt(s, 10, kDialogColumn, t.titleVersion);
  printAt(s, 12, kDialogColumn, t.startNewCity);
  printAt(s, 14, kDialogColumn, t.continueCity);
  game.newCityPending = 1;
  printAt(s, 16, kDialogColumn, t.quitButton);
  showPointer(p);
}

void pressDialogButton(Game& game, int row) {
  hidePointer(game.platform);
  drawDialogButton(game.screen, 16 * row, ButtonStyle::Sunken);
  showPointer(game.platform);
  waitForRelease(game);
}

void titleMenu(Game& game) {
  for (;;) {
    game.mouse = readMouse(game.platform);
    const int row16 = game.mouse.y / 16;
    const int col16 = game.mouse.x / 16;
    // Taken on the press, over x 208..351; the buttons' two lowest pixel rows do not answer.
    if (!game.mouse.left || col16 <= 12 || col16 >= 22) continue;
    if (row16 == 11) {
      pressDialogButton(game, 11);
      nameNewCity(game);
      return;
    }
    if (row16 == 13) {
      pressDialogButton(game, 13);
      blankButtonTexts(game.screen);
      runCommand(game, 19);  // as a press on the load button; a cancel starts a new city
      return;
    }
    if (row16 == 15) {
      pressDialogButton(game, 15);
      quitProgram(game);
    }
  }
}

void nameNewCity(Game& game) {
  Platform& p = game.platform;
  Screen& s = game.screen;
  const Texts& t = game.texts;
  hidePointer(p);
  blankButtonTexts(s);
  drawDialogBox(s);
  printAt(s, 12, kDialogColumn, t.namePrompt1);
  printAt(s, 14, kDialogColumn, t.namePrompt2);
  pressDialogButton(game, 15);  // the sunken third button is the name field

  // The field holds 18 columns; a double quote could not be read back from a save record.
  s.moveCursor(16, kDialogColumn);
  LineOptions options;
  options.maxColumns = 18;
  options.refuseDoubleQuote = true;
  game.city.cityName = inputText(p, options);
  if (game.city.cityName.empty()) game.city.cityName = t.defaultCityName;
  printAt(s, 2, 63, game.city.cityName);

  hidePointer(p);
  redrawDialogArea(game);
  for (int row : {10, 12, 14, 16}) printAt(s, row, kDialogColumn, t.blank24);
  showPointer(p);
  startNewCity(game);
}

void startNewCity(Game& game) {
  Screen& s = game.screen;
  const Texts& t = game.texts;
  applyNewCityValues(game.city, game.view);
  game.newCityPending = 0;

  // Printed once here; from the first pass on the main cycle prints its own, wider lines.
  s.moveCursor(21, 65);
  s.printText(t.fundsLabel, false);
  printSingle(s, game.city.funds, true);
  s.moveCursor(22, 65);
  s.printText(t.populationLabel, false);
  printInteger(s, 0, true);
  s.moveCursor(23, 65);
  printInteger(s, game.city.year, false);
  s.printText(t.yearSuffix, true);
  s.moveCursor(24, 65);
  printInteger(s, game.city.month, false);
  s.printText(t.monthSuffix, false);
  printInteger(s, game.city.day, false);
  s.printText(t.dayOnlySuffix, true);
}

int runGame(Game& game) {
  try {
    startUp(game);
    titleMenu(game);
    for (;;) runPasses(game, INT64_MAX);
  } catch (const ProgramEnd& end) {
    return end.status;
  } catch (const FatalError& error) {
    try {
      reportFatalError(game.platform, error.number);
    } catch (const ProgramEnd&) {
      // The host ran out of input while the report waited for a key; the error still stands.
    }
    return error.number;
  }
}

}  // namespace qv
