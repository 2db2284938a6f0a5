// The input dispatch of every pass, and the release wait that handlers share.
#pragma once

namespace qv {

struct Game;

void dispatchInput(Game& game);
// Reads the mouse into the current sample at least once, until neither button is down.
void waitForRelease(Game& game);

}  // namespace qv
