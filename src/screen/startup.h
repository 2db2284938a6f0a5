// Start-up, the title menu, naming a city and starting it; and the whole run of the program.
#pragma once

#include "model/type_table.h"

namespace qv {

struct Game;

// The whole program: start-up, title menu, then the main cycle for ever. Returns the exit
// status: 0 after quit (or when the host's input runs out), the error number after a fatal error.
int runGame(Game& game);

void startUp(Game& game);

// The steps of start-up, in its order; a test fixture runs them with tile pictures of its own
// in place of the pattern file.
void beginStartUp(Game& game);      // mouse reset, screen cleared, tables and images emptied
void loadTilePatterns(Game& game);  // QVCHR.DAT from the game directory
// The highlight image captured, the type table, names and category defaults read, and the
// speed set; the reader is left at the captions.
TableTextReader prepareTables(Game& game);
// The start map, the layout with its captions, the mini-map and the view.
void drawGameScreen(Game& game, TableTextReader& reader);
void showTitleMenu(Game& game);  // the dialog box with the title's buttons, the pointer shown
void titleMenu(Game& game);      // returns once a city runs
void pressDialogButton(Game& game, int row);
void nameNewCity(Game& game);
void startNewCity(Game& game);

}  // namespace qv
