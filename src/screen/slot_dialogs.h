// The save and load dialogs: three slots listed by name, chosen with the mouse or cancelled.
// Each returns to the command step, which closes it.
#pragma once

#include <string>
#include <vector>

#include "texts/text_set.h"

namespace qv {

struct Game;

// The lines of an error's message as the dialog box shows them (Shift-JIS, at most 18 columns
// each): broken between words in a language that puts blanks between them.
std::vector<std::string> failureLines(int errorNumber, const TextSet& texts);

void saveDialog(Game& game);
void loadDialog(Game& game);
void listSlots(Game& game);

}  // namespace qv
