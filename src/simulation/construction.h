// Building on the highlighted cell, and demolishing what stands there with the demolition tool.
#pragma once

namespace qv {

struct Game;

void buildOnCell(Game& game);
void demolishCell(Game& game, int hx, int hy, int removedType);

}  // namespace qv
