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

int16_t plusOne(int16_t value) {
  if (value == INT16_MAX)
    throw FatalError{kOverflow};  // the 16-bit overflow every integer sum checks
  return static_cast<int16_t>(value + 1);
}

uint32_t bitsOf(float value) {
  return bitCast<uint32_t>(value);
}

// Whether the panel and the warning line stand as printed from the values of the city now: then
// printing them again would write no cell and leave the cursor where it is.
inline bool statusStands(const Game& game) {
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

// Steps 3 and 4 of a pass: printed only when what they show is no longer what stands.
void showStatus(Game& game) {
  if (!statusStands(game)) game.display.showStatus(game);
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
  if (monthChanged) {
    city.funds += city.monthlyIncome;
    game.history.record(city);
    if (game.monthBegun) game.monthBegun(game);
  }
  return monthChanged;
}

void runPass(Game& game, Dispatcher dispatch) {
  ++game.passes;
  advanceCalendar(game);
  showStatus(game);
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
    if (city.tickCounter == 0 || cellChanged) showStatus(game);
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
