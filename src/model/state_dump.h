// The game state as one JSON object: what a replay's `dump` writes and what tests compare.
#pragma once

#include <string>

namespace qv {

struct Game;

// One key a line (the maps each on a line of their own), so that two dumps compared line by
// line name the first field that differs.
std::string dumpState(const Game& game);

}  // namespace qv
