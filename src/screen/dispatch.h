// The input dispatch of every pass, and the release wait that handlers share.
#pragma once

#include <cstdint>

namespace qv {

struct Game;

void dispatchInput(Game& game);
// Whether the dispatch would pass over the sample of the pass now: it is the one the last
// dispatch found no handler for, and no tool, hover frame or highlight could answer it.
bool passesOver(const Game& game);
// The main cycle as the program runs it: a pass, then, while its dispatch passes over the
// sample, the passes after it for as long as the host repeats the sample; at least one and at
// most `most` passes. Returns how many ran.
int64_t runPasses(Game& game, int64_t most);
// Reads the mouse into the current sample at least once, until neither button is down.
void waitForRelease(Game& game);

}  // namespace qv
