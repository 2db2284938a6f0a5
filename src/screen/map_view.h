// The map view, the dialog area under it, and moving the view by pointing at the mini-map.
#pragma once

namespace qv {

struct Game;

void drawView(Game& game);          // hides and shows the pointer itself
void drawViewCells(Game& game);     // the same without touching the pointer (start-up)
void redrawDialogArea(Game& game);  // the caller hides and shows the pointer
void hoverMiniMap(Game& game);
void endHover(Game& game);
void moveView(Game& game, int px, int py);

}  // namespace qv
