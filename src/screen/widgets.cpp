// The static screen layout and the three widgets. Every widget is a fixed run of fills, boxes
// and lines whose order matters: later steps paint over the edges of earlier ones.
#include "screen/widgets.h"

#include "model/game.h"
#include "model/layout.h"
#include "platform/mouse.h"
#include "platform/screen.h"

namespace qv {

namespace {

// The colours of the raised and sunken look: the light grey face, a white edge towards the
// light, a dark grey one away from it, and the black line of the deepest edge.
constexpr int kFace = palette::kLightGrey;
constexpr int kLight = palette::kWhite;
constexpr int kShade = palette::kGrey;
constexpr int kEdge = palette::kBlack;

// A box `in` pixels from every side of `b`, `shortBy` more from the right and the bottom.
constexpr Box inset(Box b, int in, int shortBy = 0) {
  return {{b.from.x + in, b.from.y + in}, {b.to.x - in - shortBy, b.to.y - in - shortBy}};
}
// The box from one pixel in at the top left to the bottom-right corner itself.
constexpr Box shifted(Box b) {
  return {{b.from.x + 1, b.from.y + 1}, b.to};
}

void fill(Screen& s, Box b, int colour) {
  s.fillBox(b.from, b.to, colour);
}
void frame(Screen& s, Box b, int colour) {
  s.drawBox(b.from, b.to, colour);
}
void line(Screen& s, Point from, Point to, int colour) {
  s.drawLine(from, to, colour);
}
void horizontal(Screen& s, int x1, int x2, int y, int colour) {
  line(s, {x1, y}, {x2, y}, colour);
}
void vertical(Screen& s, int x, int y1, int y2, int colour) {
  line(s, {x, y1}, {x, y2}, colour);
}

// Raised: light outside, black and dark edges at the bottom right, the face inside. The dialog
// box and its buttons.
void drawRaised(Screen& s, Box b) {
  fill(s, b, kLight);
  frame(s, shifted(b), kEdge);
  frame(s, inset(shifted(b), 0, 1), kShade);
  fill(s, {shifted(b).from, {b.to.x - 2, b.to.y - 2}}, kFace);
}

// Sunken: dark outside, a light edge at the bottom right, black at the top left, then the
// interior. The wells of the right panel and a pressed button.
void drawSunken(Screen& s, Box b, int interior) {
  fill(s, b, kShade);
  frame(s, shifted(b), kLight);
  frame(s, {shifted(b).from, {b.to.x - 1, b.to.y - 1}}, kEdge);
  fill(s, {{b.from.x + 2, b.from.y + 2}, {b.to.x - 1, b.to.y - 1}}, interior);
}

// A band across a column: a dark line, a black one, the dark face and a light line at its foot.
void drawBand(Screen& s, Box b) {
  horizontal(s, b.from.x, b.to.x, b.from.y, kShade);
  horizontal(s, b.from.x, b.to.x, b.from.y + 1, kEdge);
  fill(s, {{b.from.x, b.from.y + 2}, b.to}, kShade);
  horizontal(s, b.from.x, b.to.x, b.to.y, kLight);
}

Box menuButton(int y) {
  return {{kMenuButtonLeft, y}, {kMenuButtonRight, y + kMenuButtonHeight - 1}};
}

}  // namespace

void drawMenuButton(Screen& screen, int y, ButtonStyle style) {
  const Box b = menuButton(y);
  if (style == ButtonStyle::Raised) {
    // Thinner than the dialog's: the face reaches one pixel further, the edges are black lines.
    fill(screen, b, kLight);
    fill(screen, shifted(b), kShade);
    fill(screen, {shifted(b).from, {b.to.x - 2, b.to.y - 2}}, kFace);
    horizontal(screen, b.from.x + 1, b.to.x, b.to.y, kEdge);
    vertical(screen, b.to.x, b.to.y, b.from.y, kEdge);
  } else {
    drawSunken(screen, b, kShade);
  }
}

void drawDialogBox(Screen& screen) {
  drawRaised(screen, kDialogBox);
}

void drawDialogButton(Screen& screen, int y, ButtonStyle style) {
  const Box b{{kDialogButtonLeft, y}, {kDialogButtonRight, y + kDialogButtonHeight - 1}};
  if (style == ButtonStyle::Raised) {
    drawRaised(screen, b);
  } else {
    drawSunken(screen, b, kShade);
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
  const int bottom = kScreenHeight - 1;
  const int right = kScreenWidth - 1;
  // Left column: face, separator, the ten category buttons, then the bands over them.
  fill(s, {{0, 0}, {kLeftColumnRight, bottom}}, kFace);
  fill(s, {{kLeftColumnRight, 0}, {kLeftColumnRight, bottom}}, kShade);
  for (int i = 0; i < kCategoryCount; ++i) {
    drawMenuButton(s, kCellPixels * (kFirstCategoryRow + i), ButtonStyle::Raised);
  }
  drawBand(s, kMenuBand);
  for (int row16 = kInspectRow; row16 <= kQuitRow; ++row16) {
    drawMenuButton(s, kCellPixels * row16, ButtonStyle::Raised);
  }
  drawBand(s, kFunctionsBand);

  // Right panel.
  vertical(s, kRightPanelLeft, 0, bottom, kLight);
  fill(s, {{kRightPanelLeft + 1, 0}, {right, bottom}}, kFace);

  // Top and bottom bars around the map view: the top one sunk under the panel's edge, the
  // bottom one raised.
  vertical(s, kTopBar.from.x, kTopBar.from.y, kTopBar.to.y, kLight);
  fill(s, {{kTopBar.from.x + 1, kTopBar.from.y}, kTopBar.to}, kShade);
  fill(s, {{kTopBar.from.x + 1, kTopBar.from.y}, {kTopBar.to.x - 1, kTopBar.to.y - 1}}, kFace);
  fill(s, kBottomBar, kLight);
  fill(s, {shifted(kBottomBar).from, {kBottomBar.to.x - 1, kBottomBar.to.y}}, kFace);
  vertical(s, kBottomBar.to.x, kBottomBar.from.y + 1, kBottomBar.to.y, kShade);

  drawBand(s, kNameBand);

  // The mini-map well has no inner black edge of its own: its interior is black already.
  fill(s, kMiniMapWell, kShade);
  frame(s, shifted(kMiniMapWell), kLight);
  fill(s, {shifted(kMiniMapWell).from, {kMiniMapWell.to.x - 1, kMiniMapWell.to.y - 1}}, kEdge);

  drawBand(s, kStatusBand);

  for (const Box& well : {kPictureWell, kNameWell, kUpperValueWell, kLowerValueWell}) {
    drawSunken(s, well, kShade);
  }
}

}  // namespace qv
