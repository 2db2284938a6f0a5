// Start-up, the title menu, naming a city and starting it; and the whole run of the program.
#pragma once

namespace qv {

struct Game;

// The whole program: start-up, title menu, then the main cycle for ever. Returns the exit
// status: 0 after quit (or when the host's input runs out), the error number after a fatal error.
int runGame(Game& game);

void startUp(Game& game);
void titleMenu(Game& game);  // returns once a city runs
void pressDialogButton(Game& game, int row);
void nameNewCity(Game& game);
void startNewCity(Game& game);

}  // namespace qv
