// The main cycle: one pass is tick and calendar, monthly income, the status panel and warning
// line (shown through the city's display), one mouse sample, one simulated cell, and the input
// dispatch.
#pragma once

#include <cstdint>

namespace qv {

struct Game;

using Dispatcher = void (*)(Game&);

// One pass of the main cycle; `dispatch` is the input dispatch (a no-op in simulation tests).
void runPass(Game& game, Dispatcher dispatch);
// The passes after one whose dispatch passed over its sample, for as long as the host repeats
// that sample (at most `most`): each as runPass runs it, with the repeated samples taken at once
// and the dispatch, which would pass over them again, left out. Returns how many ran.
int64_t runRepeatedPasses(Game& game, int64_t most);
// Passes for ever; the program leaves it only by ProgramEnd or FatalError.
[[noreturn]] void mainCycle(Game& game, Dispatcher dispatch);

// Step 1 and 2: tick, calendar and monthly income. Returns true when the month changed.
bool advanceCalendar(Game& game);

}  // namespace qv
