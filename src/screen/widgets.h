// The static screen layout and the three widgets: menu button, dialog box, dialog button.
#pragma once

namespace qv {

class Screen;
struct Game;

enum class ButtonStyle { Raised, Sunken };

void drawLayout(Screen& screen);
void drawMenuButton(Screen& screen, int y, ButtonStyle style);
void drawDialogBox(Screen& screen);
void drawDialogButton(Screen& screen, int y, ButtonStyle style);
// The box and the three buttons raised, leaving the pointer alone (start-up, pointer hidden).
void drawDialogBoxWithButtons(Screen& screen);
// Hides the pointer, draws the box and the three buttons raised, shows the pointer.
void drawDialogButtons(Game& game);

}  // namespace qv
