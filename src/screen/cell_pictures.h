// Drawing a cell's tile and mini-map pixel, and taking the XOR overlays off and on around it:
// how the screen shows what the simulation changes.
#pragma once

#include "platform/screen.h"

namespace qv {

struct Game;

// The tile picture of `type`, opaque, with its top-left pixel at `at`.
void drawTile(Game& game, int type, Point at);
// The mini-map pixel of map cell (x, y) in the type's miniMapColour.
void plotMiniMapCell(Game& game, int x, int y, int type);
// XOR: the highlight if shown, the committed view frame, the hover frame if shown.
void toggleOverlays(Game& game);

// Sets the city's display to this screen: the status panel and the pictures of changed cells.
void attachCityDisplay(Game& game);

}  // namespace qv
