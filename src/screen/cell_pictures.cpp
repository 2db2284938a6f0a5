// Tiles and mini-map pixels of single cells, and the XOR overlays lifted off and put back around
// them so that the screen stays the base picture with every shown overlay on top.
#include "screen/cell_pictures.h"

#include "model/game.h"
#include "model/layout.h"
#include "platform/mouse.h"
#include "screen/status_panel.h"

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

namespace {

// The built tile, drawn under the highlight that sits on it; the view frame may run over the
// cell's mini-map pixel.
void showBuilt(Game& game, int hx, int hy, int type) {
  const ViewState& view = game.view;
  const Point tile{kCellPixels * view.hiCol, kCellPixels * view.hiRow};
  hidePointer(game.platform);
  game.screen.drawImage(tile, game.images.cellHighlight, 0, DrawMode::Xor);
  drawTile(game, type, tile);
  game.screen.drawImage(tile, game.images.cellHighlight, 0, DrawMode::Xor);
  const Point frame{view.frameX, view.frameY};
  game.screen.drawImage(frame, game.images.viewFrame, 0, DrawMode::Xor);
  plotMiniMapCell(game, hx, hy, type);
  game.screen.drawImage(frame, game.images.viewFrame, 0, DrawMode::Xor);
  showPointer(game.platform);
}

void beginLevelChange(Game& game, const PickedCell& cell, int newType) {
  hidePointer(game.platform);
  toggleOverlays(game);
  drawTile(game, newType, viewCellPoint(cell.pickCol, cell.pickRow));
}

void endLevelChange(Game& game, const PickedCell& cell, int newType) {
  plotMiniMapCell(game, cell.x, cell.y, newType);
  toggleOverlays(game);
  showPointer(game.platform);
}

}  // namespace

void attachCityDisplay(Game& game) {
  game.display = {printStatus, showBuilt, beginLevelChange, endLevelChange};
}

}  // namespace qv
