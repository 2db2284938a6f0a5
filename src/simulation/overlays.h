// Drawing a cell's tile and mini-map pixel, and taking the XOR overlays off and on around it.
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

}  // namespace qv
