// Tiles and mini-map pixels of single cells, and the XOR overlays lifted off and put back around
// them so that the screen stays the base picture with every shown overlay on top.
#include "simulation/overlays.h"

#include "model/game.h"
#include "model/layout.h"

namespace qv {

void drawTile(Game& game, int type, Point at) {
  game.screen.drawImage(at, game.images.tilePatterns, static_cast<size_t>(kTileWords) * type,
                        DrawMode::Opaque);
}

void plotMiniMapCell(Game& game, int x, int y, int type) {
  game.screen.setPixel({kMiniMapLeft + x, kMiniMapTop + y},
                       game.table.integer(type, miniMapColour));
}

void toggleOverlays(Game& game) {
  const ViewState& view = game.view;
  if (view.hiShown == 1) {
    game.screen.drawImage({kCellPixels * view.hiCol, kCellPixels * view.hiRow},
                          game.images.cellHighlight, 0, DrawMode::Xor);
  }
  game.screen.drawImage({view.frameX, view.frameY}, game.images.viewFrame, 0, DrawMode::Xor);
  if (view.hoverShown == 1) {
    game.screen.drawImage({view.hoverX, view.hoverY}, game.images.viewFrame, 0, DrawMode::Xor);
  }
}

}  // namespace qv
