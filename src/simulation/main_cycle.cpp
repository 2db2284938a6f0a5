// One pass of the main cycle: the tick and the 30-day calendar, the monthly income, the status
// panel and the warning line, one mouse sample, one simulated cell, then the input dispatch.
#include "simulation/main_cycle.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

#include "model/game.h"
#include "model/layout.h"
#include "platform/errors.h"
#include "platform/mouse.h"
#include "platform/numbers.h"
#include "platform/portable.h"
#include "simulation/growth.h"

namespace qv {

namespace {

constexpr std::string_view kNoWarning = "                       ";  // 23 blanks
static_assert(kNoWarning.size() == 23);
constexpr int kWarningEndColumn = kWarningColumn + static_cast<int>(kNoWarning.size());

int16_t plusOne(int16_t value) {
  if (value == INT16_MAX)
    throw FatalError{kOverflow};  // the 16-bit overflow every integer sum checks
  return static_cast<int16_t>(value + 1);
}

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

}  // namespace

bool advanceCalendar(Game& game) {
  City& city = game.city;
  city.tickCounter = plusOne(city.tickCounter);
  // Kept as the game computes it, in 16 bits: above 6553 the product wraps, and a negative or zero
  // day length makes every pass a day.
  const auto dayLength = static_cast<int16_t>(5 * city.waitFactor);
  bool monthChanged = false;
  if (city.tickCounter > dayLength) {
    city.tickCounter = 0;
    city.day = plusOne(city.day);
    if (city.day == 31) {
      city.day = 1;
      city.month = plusOne(city.month);
      monthChanged = true;
      if (city.month == 13) {
        city.month = 1;
        city.year = plusOne(city.year);
      }
    }
  }
  if (monthChanged) city.funds += city.monthlyIncome;
  return monthChanged;
}

namespace {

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
    screen.printText(texts.fundsLabel, false);
    printSingle(screen, city.funds, false);
    screen.printText("  ", true);  // wipes the tail of a longer number printed before
    shown.funds = bitsOf(city.funds);
  }
  if (all || bitsOf(city.population) != shown.population) {
    screen.moveCursor(kPopulationRow, kPanelColumn);
    screen.printText(texts.populationLabel, false);
    printSingle(screen, city.population, false);
    screen.printText(" ", true);
    shown.population = bitsOf(city.population);
  }
  if (all || city.year != shown.year) {
    screen.moveCursor(kYearRow, kPanelColumn);
    printInteger(screen, city.year, false);
    screen.printText(texts.yearSuffix, true);
    shown.year = city.year;
  }
  if (all || city.month != shown.month || city.day != shown.day) {
    screen.moveCursor(kDateRow, kPanelColumn);
    printMonth(screen, texts, city.month);
    printInteger(screen, city.day, false);
    screen.printText(texts.daySuffix, true);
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
    if (warning == 1) warningText = game.texts.noFunds;
    if (warning == 2) warningText = game.texts.needPowerPlant;
    if (warning == 3) warningText = game.texts.needPump;
    screen.moveCursor(kWarningRow, kWarningColumn);
    screen.printText(warningText, false);
    shown.warning = warning;
  }
  placeCursor(screen, kWarningRow, kWarningEndColumn);

  shown.warningValid = true;
  shown.changeCount = screen.changeCount();
}

// Whether the panel and the warning line stand as printed from the values of the city now: then
// printing them again would write no cell and leave the cursor where it is.
bool statusStands(const Game& game) {
  const StatusShown& shown = game.statusShown;
  const City& city = game.city;
  const Screen& screen = game.screen;
  return screen.changeCount() == shown.statusChangeCount && screen.cursorRow() == kWarningRow &&
         screen.cursorColumn() == kWarningEndColumn && bitsOf(city.funds) == shown.funds &&
         bitsOf(city.population) == shown.population &&
         bitsOf(city.powerBalance) == shown.powerBalance &&
         bitsOf(city.waterBalance) == shown.waterBalance && city.year == shown.year &&
         city.month == shown.month && city.day == shown.day;
}

// Steps 3 and 4 of a pass.
void printStatus(Game& game) {
  if (statusStands(game)) return;
  printPanel(game);
  printWarningAfterPanel(game);
  StatusShown& shown = game.statusShown;
  shown.powerBalance = bitsOf(game.city.powerBalance);
  shown.waterBalance = bitsOf(game.city.waterBalance);
  shown.statusChangeCount = game.screen.changeCount();
}

// Printed on their own, the panel or the warning line no longer match the values of the last
// status step: the next one checks everything again.
void forgetStatusStep(Game& game) {
  game.statusShown.statusChangeCount = StatusShown::kNoStep;
}

}  // namespace

void printStatusPanel(Game& game) {
  forgetStatusStep(game);
  printPanel(game);
}

void printWarningLine(Game& game) {
  forgetStatusStep(game);
  noteForeignChanges(game);
  printWarningAfterPanel(game);
}

void runPass(Game& game, Dispatcher dispatch) {
  ++game.passes;
  advanceCalendar(game);
  printStatus(game);
  game.mouse = readMouse(game.platform);
  // The sample is acted on only after the simulation step of the same pass.
  simulateOneCell(game);
  dispatch(game);
}

namespace {

// The passes themselves, kept apart (not inlined) from the object that gives the samples back:
// in the browser build a call made where an object must be destroyed on the way out goes
// through JavaScript, which would cost more than the pass.
[[gnu::noinline]] void runCountedPasses(Game& game, int64_t count, int64_t& taken) {
  const City& city = game.city;
  bool cellChanged = true;  // the pass before may have changed its picked cell
  for (int64_t pass = 0; pass < count; ++pass) {
    ++game.passes;
    advanceCalendar(game);
    // With the sample and the dispatch out of the way, only a new day or a changed cell can
    // change what the status shows (a new day sets the tick counter back to 0).
    if (city.tickCounter == 0 || cellChanged) printStatus(game);
    ++taken;
    cellChanged = simulateOneCell(game);
  }
}

}  // namespace

int64_t runRepeatedPasses(Game& game, int64_t most) {
  const int64_t count = std::min(most, repeatedMouseSamples(game.platform));
  // The samples the passes used are taken from the host when they end, however they end, so that
  // an error in one leaves the host where reading them one by one would have.
  struct Taken {
    Platform& platform;
    int64_t samples = 0;
    ~Taken() { skipMouseSamples(platform, samples); }
  } taken{game.platform};
  runCountedPasses(game, count, taken.samples);
  return count;
}

void mainCycle(Game& game, Dispatcher dispatch) {
  for (;;) runPass(game, dispatch);
}

}  // namespace qv
