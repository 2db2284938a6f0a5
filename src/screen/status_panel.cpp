// The status panel's last four rows and the warning line under the map, printed from the city's
// values, each only when what it shows changed or something else printed over it.
#include "screen/status_panel.h"

#include <cstdint>
#include <string_view>

#include "model/game.h"
#include "model/layout.h"
#include "platform/numbers.h"
#include "platform/portable.h"

namespace qv {

namespace {

constexpr std::string_view kNoWarning = "                       ";
static_assert(kNoWarning.size() == kWarningColumns);

uint32_t bitsOf(float value) {
  return bitCast<uint32_t>(value);
}

// Anything printed or drawn since our last print may have covered the panel or the warning.
void noteForeignChanges(Game& game) {
  StatusShown& shown = game.statusShown;
  if (game.screen.changeCount() != shown.changeCount) {
    shown.panelValid = false;
    shown.warningValid = false;
  }
}

// Where a full print leaves the cursor, without touching the screen when it is already there.
void placeCursor(Screen& screen, int row, int column) {
  if (screen.cursorRow() != row || screen.cursorColumn() != column) {
    screen.moveCursor(row, column);
  }
}

// Each row is printed only when its values changed or something else touched the screen; a
// reprint of unchanged values would write the very same cells.
void printPanel(Game& game) {
  Screen& screen = game.screen;
  const City& city = game.city;
  const Texts& texts = game.texts;
  StatusShown& shown = game.statusShown;
  noteForeignChanges(game);
  const bool all = !shown.panelValid;

  if (all || bitsOf(city.funds) != shown.funds) {
    screen.moveCursor(kFundsRow, kPanelColumn);
    screen.printText(texts[TextId::fundsLabel], false);
    printSingle(screen, city.funds, false);
    screen.printText("  ", true);  // wipes the tail of a longer number printed before
    shown.funds = bitsOf(city.funds);
  }
  if (all || bitsOf(city.population) != shown.population) {
    screen.moveCursor(kPopulationRow, kPanelColumn);
    screen.printText(texts[TextId::populationLabel], false);
    printSingle(screen, city.population, false);
    screen.printText(" ", true);
    shown.population = bitsOf(city.population);
  }
  if (all || city.year != shown.year) {
    screen.moveCursor(kYearRow, kPanelColumn);
    printInteger(screen, city.year, false);
    screen.printText(texts[TextId::yearSuffix], true);
    shown.year = city.year;
  }
  if (all || city.month != shown.month || city.day != shown.day) {
    screen.moveCursor(kDateRow, kPanelColumn);
    printMonth(screen, texts, city.month);
    printInteger(screen, city.day, false);
    screen.printText(texts[TextId::daySuffix], true);
    shown.month = city.month;
    shown.day = city.day;
  }
  // The line end of the date row would leave the cursor at the start of the next; the warning
  // line, printed next, always moves it on, so it is left where it is.

  shown.panelValid = true;
  shown.changeCount = screen.changeCount();
}

// The warning line after the panel: nothing has been printed in between.
void printWarningAfterPanel(Game& game) {
  Screen& screen = game.screen;
  const City& city = game.city;
  StatusShown& shown = game.statusShown;

  // Later tests replace earlier ones: water wins over power, power over funds.
  int warning = 0;
  if (city.funds < 1) warning = 1;
  if (city.powerBalance < 1) warning = 2;
  if (city.waterBalance < 1) warning = 3;

  if (!shown.warningValid || warning != shown.warning) {
    std::string_view warningText = kNoWarning;
    if (warning == 1) warningText = game.texts[TextId::noFunds];
    if (warning == 2) warningText = game.texts[TextId::needPowerPlant];
    if (warning == 3) warningText = game.texts[TextId::needPump];
    screen.moveCursor(kWarningRow, kWarningColumn);
    screen.printText(warningText, false);
    shown.warning = warning;
  }
  placeCursor(screen, kWarningRow, kWarningEndColumn);

  shown.warningValid = true;
  shown.changeCount = screen.changeCount();
}

// Printed on their own, the panel or the warning line no longer match the values of the last
// status step: the next one checks everything again.
void forgetStatusStep(Game& game) {
  game.statusShown.statusChangeCount = StatusShown::kNoStep;
}

}  // namespace

// Steps 3 and 4 of a pass, once the main cycle found that they no longer stand.
void printStatus(Game& game) {
  printPanel(game);
  printWarningAfterPanel(game);
  StatusShown& shown = game.statusShown;
  shown.powerBalance = bitsOf(game.city.powerBalance);
  shown.waterBalance = bitsOf(game.city.waterBalance);
  shown.statusChangeCount = game.screen.changeCount();
}

void printStatusPanel(Game& game) {
  forgetStatusStep(game);
  printPanel(game);
}

void printWarningLine(Game& game) {
  forgetStatusStep(game);
  noteForeignChanges(game);
  printWarningAfterPanel(game);
}

}  // namespace qv
