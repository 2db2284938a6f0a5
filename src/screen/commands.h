// The command buttons: the command step, info box, speed entry, quit, and closing a command.
#pragma once

namespace qv {

struct Game;

// Sinks the button, waits for the release, runs the command (which ends with its
// clearDialogTexts), then closes it with closeCommand. Quit never returns.
void runCommand(Game& game, int row);
void showInfoBox(Game& game);
void askWaitFactor(Game& game);
[[noreturn]] void quitProgram(Game& game);
void clearDialogTexts(Game& game);
void closeCommand(Game& game);

}  // namespace qv
