// The save and load dialogs: three slots listed by name, chosen with the mouse or cancelled.
// Each returns to the command step, which closes it.
#pragma once

namespace qv {

struct Game;

void saveDialog(Game& game);
void loadDialog(Game& game);
void listSlots(Game& game);

}  // namespace qv
