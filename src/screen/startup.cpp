// Start-up, the title menu, naming a new city and starting it, and the run of the whole program.
#include "screen/startup.h"

#include <cstddef>
#include <cstdint>
#include <span>

#include "model/game.h"
#include "model/layout.h"
#include "platform/errors.h"
#include "platform/line_input.h"
#include "platform/mouse.h"
#include "platform/numbers.h"
#include "platform/sjis.h"
#include "screen/cell_pictures.h"
#include "screen/commands.h"
#include "screen/dispatch.h"
#include "screen/map_view.h"
#include "screen/widgets.h"
#include "simulation/main_cycle.h"
#include "storage/block_file.h"
#include "storage/slot_commit.h"

namespace qv {

namespace {

// The picture of the last tile type ends at this data byte (8,910 for 34 types); a file that
// stops short of it would leave pictures of size 0 behind, so it is refused at once.
constexpr size_t kMinPatternBytes =
    sizeof(uint16_t) * kTileWords * (kTypeCount - 1) + imageBytes(kCellPixels, kCellPixels);
static_assert(kTypeCount != 34 || kMinPatternBytes == 8910);

void printAt(Screen& screen, int row, int column, std::string_view sjis) {
  screen.moveCursor(row, column);
  screen.printText(sjis, false);
}

void blankButtonTexts(Screen& screen) {
  for (int row16 : kDialogButtonRows) {
    screen.moveCursor(textRowOf(row16), kDialogColumn);
    screen.printBlanks(kDialogColumns);
  }
}

void captureMiniMapAndFrame(Game& game) {
  Screen& s = game.screen;
  constexpr int kLast = kMapSize - 1;
  s.fillBox({0, 0}, {kLast, kLast}, palette::kBlue);  // the sea
  s.fillBox({kSeaBorder, kSeaBorder}, {kLast - kSeaBorder, kLast - kSeaBorder}, palette::kGreen);
  s.captureImage({0, 0}, {kLast, kLast}, game.images.miniMap, 0);
  s.clearScreen();
  // White, put down by XOR: yellow over the sea, magenta over land.
  s.drawBox({0, 0}, {kViewColumns - 1, kViewRows - 1}, palette::kWhite);
  s.captureImage({0, 0}, {kViewColumns - 1, kViewRows - 1}, game.images.viewFrame, 0);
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

// The cell highlight is drawn in the screen's corner and captured from there, as the mini-map
// and the view frame are later.
void captureSmallImages(Game& game) {
  Screen& s = game.screen;
  constexpr int kLast = kCellPixels - 1;
  s.fillBox({0, 0}, {kLast, kLast}, palette::kRed);
  s.captureImage({0, 0}, {kLast, kLast}, game.images.cellHighlight, 0);
  s.clearScreen();
}

void printLabels(Game& game, TableTextReader& reader) {
  Screen& s = game.screen;
  const Texts& t = game.texts;
  s.setTextColour(palette::kWhite);
  // Every caption is read from the table in its turn; a language with its own prints that.
  auto caption = [&](const std::string& own) {
    std::string read = reader.nextCaption();
    return own.empty() ? read : own;
  };
  for (int i = 0; i < kCategoryCount; ++i) {
    printAt(s, textRowOf(kFirstCategoryRow + i), kButtonCaptionColumn,
            caption(t.categoryLabels[i]));
  }
  // Each band's word where it stands on the band's face.
  printAt(s, bandTextRow(kMenuBand), 1, t[TextId::menuBand]);
  printAt(s, bandTextRow(kFunctionsBand), 3, t[TextId::functionsBand]);
  printAt(s, bandTextRow(kStatusBand), 66, t[TextId::statusBand]);
  for (int row16 = kInspectRow; row16 <= kQuitRow; ++row16) {
    printAt(s, textRowOf(row16), kButtonCaptionColumn,
            caption(t.commandLabels[row16 - kInspectRow]));
  }
  printAt(s, textRowAt(kTopBar.from.y), kTitleColumn,
          t[TextId::titleName] + t[TextId::titleCredit]);
}

}  // namespace

void startUp(Game& game) {
  beginStartUp(game);
  loadTilePatterns(game);
  // A save that a crash stopped is finished or undone before anything can read its slot.
  repairSlots(game.platform.gameDirectory);
  TableTextReader reader = prepareTables(game);
  drawGameScreen(game, reader);
  showTitleMenu(game);
}

void beginStartUp(Game& game) {
  attachCityDisplay(game);
  resetMouse(game.platform);  // the pointer stays hidden until the title menu is drawn
  game.screen.clearScreen();
  game.screen.resetTextWindow();
  clearTables(game);
}

void loadTilePatterns(Game& game) {
  auto bytes = std::as_writable_bytes(std::span(game.images.tilePatterns));
  const std::filesystem::path path = game.platform.gameDirectory / kTilePatternFileName;
  const size_t length = readBlockFile(path, bytes);
  if (length < kMinPatternBytes) throw FatalError{kBadFileMode, path.string()};
}

TableTextReader prepareTables(Game& game) {
  captureSmallImages(game);
  // One reader for the whole start-up: the captions printed later come after the table rows.
  TableTextReader reader(toSjis(typeTableTextUtf8()));
  reader.readTypeRows(game.typeNames, game.table);
  game.city.waitFactor = 20;
  reader.readCategoryDefaults(game.categoryDefaults);
  return reader;
}

void drawGameScreen(Game& game, TableTextReader& reader) {
  Screen& s = game.screen;
  // The set-up drawing goes to page 0 while the blank page 1 is shown.
  s.showPage(1);
  prepareStartMap(game.city);
  captureMiniMapAndFrame(game);
  drawLayout(s);
  s.showPage(0);

  printLabels(game, reader);
  // The mini-map well is black, so XOR puts the image down as it is.
  s.drawImage(kMiniMapCorner, game.images.miniMap, 0, DrawMode::Xor);
  drawViewCells(game);
  s.drawImage(kMiniMapCorner, game.images.viewFrame, 0, DrawMode::Xor);
}

void showTitleMenu(Game& game) {
  Screen& s = game.screen;
  drawDialogBoxWithButtons(s);
  const Texts& t = game.texts;
  printAt(s, kDialogTextRows[0], kDialogColumn, t[TextId::titleVersion]);
  printAt(s, kDialogTextRows[1], kDialogColumn, t[TextId::startNewCity]);
  printAt(s, kDialogTextRows[2], kDialogColumn, t[TextId::continueCity]);
  game.newCityPending = 1;
  printAt(s, kDialogTextRows[3], kDialogColumn, t[TextId::quitButton]);
  showPointer(game.platform);
}

void pressDialogButton(Game& game, int row) {
  hidePointer(game.platform);
  drawDialogButton(game.screen, kCellPixels * row, ButtonStyle::Sunken);
  showPointer(game.platform);
  waitForRelease(game);
}

void titleMenu(Game& game) {
  for (;;) {
    game.mouse = readMouse(game.platform);
    const int row16 = game.mouse.y / kCellPixels;
    const int col16 = game.mouse.x / kCellPixels;
    // Taken on the press; the buttons' two lowest pixel rows do not answer.
    if (!game.mouse.left || !inDialogButtonColumns(col16)) continue;
    if (row16 == kDialogButtonRows[0]) {
      pressDialogButton(game, row16);
      nameNewCity(game);
      return;
    }
    if (row16 == kDialogButtonRows[1]) {
      pressDialogButton(game, row16);
      blankButtonTexts(game.screen);
      runCommand(game, kLoadRow);  // as a press on the load button; a cancel starts a new city
      return;
    }
    if (row16 == kDialogButtonRows[2]) {
      pressDialogButton(game, row16);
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
  printAt(s, kDialogTextRows[1], kDialogColumn, t[TextId::namePrompt1]);
  printAt(s, kDialogTextRows[2], kDialogColumn, t[TextId::namePrompt2]);
  pressDialogButton(game, kDialogButtonRows[2]);  // the sunken third button is the name field

  // The field holds 18 columns; a double quote could not be read back from a save record.
  s.moveCursor(kDialogTextRows[3], kDialogColumn);
  LineOptions options;
  options.maxColumns = kDialogColumns;
  options.refuseDoubleQuote = true;
  game.city.cityName = inputText(p, options);
  if (game.city.cityName.empty()) game.city.cityName = t.defaultCityName;
  printAt(s, kNameBandRow, kNameBandColumn, game.city.cityName);

  hidePointer(p);
  redrawDialogArea(game);
  for (int row : kDialogTextRows) printAt(s, row, kDialogColumn, t.blank24);
  showPointer(p);
  startNewCity(game);
}

void startNewCity(Game& game) {
  Screen& s = game.screen;
  const Texts& t = game.texts;
  applyNewCityValues(game.city, game.view);
  game.newCityPending = 0;
  game.history.restart(game.city);

  // Printed once here; from the first pass on the main cycle prints its own, wider lines.
  s.moveCursor(kFundsRow, kPanelColumn);
  s.printText(t[TextId::fundsLabel], false);
  printSingle(s, game.city.funds, true);
  s.moveCursor(kPopulationRow, kPanelColumn);
  s.printText(t[TextId::populationLabel], false);
  printInteger(s, 0, true);
  s.moveCursor(kYearRow, kPanelColumn);
  printInteger(s, game.city.year, false);
  s.printText(t[TextId::yearSuffix], true);
  s.moveCursor(kDateRow, kPanelColumn);
  printMonth(s, t, game.city.month);
  printInteger(s, game.city.day, false);
  s.printText(t[TextId::dayOnlySuffix], true);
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
      reportFatalError(game.platform, error);
    } catch (const ProgramEnd&) {
      // The host ran out of input while the report waited for a key; the error still stands.
    }
    return error.number;
  }
}

}  // namespace qv
