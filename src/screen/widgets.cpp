// The static screen layout and the three widgets. Every widget is a fixed run of fills, boxes
// and lines whose order matters: later steps paint over the edges of earlier ones.
#include "screen/widgets.h"

#include "model/game.h"
#include "model/layout.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace qv {

namespace {

void fill(Screen& s, int x1, int y1, int x2, int y2, int colour) {
  s.fillBox({x1, y1}, {x2, y2}, colour);
}
void box(Screen& s, int x1, int y1, int x2, int y2, int colour) {
  s.drawBox({x1, y1}, {x2, y2}, colour);
}
void line(Screen& s, int x1, int y1, int x2, int y2, int colour) {
  s.drawLine({x1, y1}, {x2, y2}, colour);
}

// A sunken frame around a well: dark outer top and left, light right and bottom, black inner
// top and left, then the interior.
void drawWell(Screen& s, int x1, int y1, int x2, int y2, int interior) {
  fill(s, x1, y1, x2, y2, 8);
  box(s, x1 + 1, y1 + 1, x2, y2, 7);
  box(s, x1 + 1, y1 + 1, x2 - 1, y2 - 1, 0);
  fill(s, x1 + 2, y1 + 2, x2 - 1, y2 - 1, interior);
}

}  // namespace

void drawMenuButton(Screen& screen, int y, ButtonStyle style) {
  if (style == ButtonStyle::Raised) {
    fill(screen, 8, y, 56, y + 15, 7);
    fill(screen, 9, y + 1, 56, y + 15, 8);
    fill(screen, 9, y + 1, 54, y + 13, 15);
    line(screen, 9, y + 15, 56, y + 15, 0);
    line(screen, 56, y + 15, 56, y, 0);
  } else {
    fill(screen, 8, y, 56, y + 15, 8);
    box(screen, 9, y + 1, 56, y + 15, 7);
    box(screen, 9, y + 1, 55, y + 14, 0);
    fill(screen, 10, y + 2, 55, y + 14, 8);
  }
}

void drawDialogBox(Screen& screen) {
  fill(screen, 192, 128, 367, 271, 7);
  box(screen, 193, 129, 367, 271, 0);
  box(screen, 193, 129, 366, 270, 8);
  fill(screen, 193, 129, 365, 269, 15);
}

void drawDialogButton(Screen& screen, int y, ButtonStyle style) {
  if (style == ButtonStyle::Raised) {
    fill(screen, 208, y, 351, y + 17, 7);
    box(screen, 209, y + 1, 351, y + 17, 0);
    box(screen, 209, y + 1, 350, y + 16, 8);
    fill(screen, 209, y + 1, 349, y + 15, 15);
  } else {
    fill(screen, 208, y, 351, y + 17, 8);
    box(screen, 209, y + 1, 351, y + 17, 7);
    box(screen, 209, y + 1, 350, y + 16, 0);
    fill(screen, 210, y + 2, 350, y + 16, 8);
  }
}

void drawDialogBoxWithButtons(Screen& screen) {
  drawDialogBox(screen);
  for (int row16 : kDialogButtonRows)
    drawDialogButton(screen, kCellPixels * row16, ButtonStyle::Raised);
}

void drawDialogButtons(Game& game) {
  hidePointer(game.platform);
  drawDialogBoxWithButtons(game.screen);
  showPointer(game.platform);
}

void drawLayout(Screen& s) {
  // Left column: face, separator, the ten category buttons, then the bands over them.
  fill(s, 0, 0, 62, 399, 15);
  fill(s, 62, 0, 62, 399, 8);
  for (int i = 0; i < kCategoryCount; ++i) {
    drawMenuButton(s, kCellPixels * (kFirstCategoryRow + i), ButtonStyle::Raised);
  }
  line(s, 0, 15, 62, 15, 8);  // "ＭＥＮＵ" band
  line(s, 0, 16, 62, 16, 0);
  fill(s, 0, 17, 62, 31, 8);
  line(s, 0, 31, 62, 31, 7);
  for (int row16 = kInspectRow; row16 <= kQuitRow; ++row16) {
    drawMenuButton(s, kCellPixels * row16, ButtonStyle::Raised);
  }
  line(s, 0, 224, 62, 224, 8);  // "機能" band
  line(s, 0, 225, 62, 225, 0);
  fill(s, 0, 226, 62, 240, 8);
  line(s, 0, 240, 62, 240, 7);

  // Right panel.
  line(s, 496, 0, 496, 399, 7);
  fill(s, 497, 0, 639, 399, 15);

  // Top and bottom bars around the map view.
  line(s, 64, 0, 64, 14, 7);
  fill(s, 65, 0, 494, 14, 8);
  fill(s, 65, 0, 493, 13, 15);
  fill(s, 64, 384, 494, 399, 7);
  fill(s, 65, 385, 493, 399, 15);
  line(s, 494, 385, 494, 399, 8);

  line(s, 496, 15, 639, 15, 8);  // name band
  line(s, 496, 16, 639, 16, 0);
  fill(s, 496, 17, 639, 29, 8);
  line(s, 496, 30, 639, 30, 7);

  // The mini-map well has no inner black edge of its own: its interior is black already.
  fill(s, 510, 46, 624, 160, 8);
  box(s, 511, 47, 624, 160, 7);
  fill(s, 511, 47, 623, 159, 0);

  // "ＳＴＡＴＵＳ" band: its dark face goes first, so the lines lie on it.
  fill(s, 496, 175, 639, 191, 8);
  line(s, 496, 176, 639, 176, 0);
  line(s, 496, 191, 639, 191, 7);

  drawWell(s, 510, 206, 528, 224, 8);  // picture well
  drawWell(s, 542, 206, 624, 224, 8);  // name well
  drawWell(s, 510, 240, 624, 303, 8);  // upper value well
  drawWell(s, 510, 320, 624, 383, 8);  // lower value well
}

}  // namespace qv
