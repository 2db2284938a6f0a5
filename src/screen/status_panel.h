// The status panel's last four rows (funds, population, year, date) and the warning line.
#pragma once

namespace qv {

struct Game;

// Steps 3 and 4 of a pass, once the main cycle has found they no longer stand as printed.
void printStatus(Game& game);
// The panel, or the warning line, printed on its own (start-up, a load, a closed dialog).
void printStatusPanel(Game& game);
void printWarningLine(Game& game);

}  // namespace qv
