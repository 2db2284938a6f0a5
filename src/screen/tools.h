// The tool palette, the map cursor and the inspect tool.
#pragma once

namespace qv {

struct Game;

void selectTool(Game& game);
void cycleType(Game& game);
void showSelectedType(Game& game);
void deselectTool(Game& game);
void trackCursor(Game& game);
void eraseHighlight(Game& game);
void inspectCell(Game& game);

}  // namespace qv
