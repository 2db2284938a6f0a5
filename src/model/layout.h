// Where things stand on the 640 x 400 screen: the map view, the mini-map, the left column's
// rows, the dialog box and the right panel. Pixels unless a name says otherwise; `col16` and
// `row16` count 16-pixel cells, `col8` 8-pixel columns, text rows and columns count from 1.
#pragma once

#include <array>

#include "model/city.h"
#include "platform/screen.h"

namespace qv {

constexpr int kCellPixels = 16;  // a tile's side, and the unit of col16 and row16

// The text row that lies over a row of 16-pixel cells.
constexpr int textRowOf(int row16) {
  return row16 + 1;
}

// The map view: 27 x 23 tiles, view cell (c, r) at pixel (64 + 16c, 16 + 16r), showing map
// cell (viewX + c, viewY + r).
constexpr int kViewColumns = 27;
constexpr int kViewRows = 23;
constexpr int kViewLeft = 64;
constexpr int kViewTop = 16;
constexpr int kViewCol16 = kViewLeft / kCellPixels;  // 4
constexpr int kViewRow16 = kViewTop / kCellPixels;   // 1
// The last top-left map cell of a view that stays on the map.
constexpr int kLastViewX = kMapSize - kViewColumns;  // 85
constexpr int kLastViewY = kMapSize - kViewRows;     // 89

constexpr Point viewCellPoint(int c, int r) {
  return {kViewLeft + kCellPixels * c, kViewTop + kCellPixels * r};
}

// The mini-map: map cell (x, y) is the pixel (512 + x, 48 + y). The view frame's top-left
// corner is the pixel of the view's top-left cell.
constexpr int kMiniMapLeft = 512;
constexpr int kMiniMapTop = 48;
constexpr Point kMiniMapCorner{kMiniMapLeft, kMiniMapTop};
constexpr Point kMiniMapFarCorner{kMiniMapLeft + kMapSize - 1, kMiniMapTop + kMapSize - 1};

// The left column: its buttons answer on col8 1..6; the rows are row16 values.
constexpr int kButtonFirstCol8 = 1;
constexpr int kButtonLastCol8 = 6;
constexpr int kFirstCategoryRow = 3;  // category 0, demolition; the ten categories follow
constexpr int kInspectRow = 16;
constexpr int kInfoRow = 17;
constexpr int kSaveRow = 18;
constexpr int kLoadRow = 19;
constexpr int kSpeedRow = 20;
constexpr int kQuitRow = 21;

// The buttons of the left column answer on x 8..55, one pixel short of their drawn right edge.
constexpr bool inButtonColumn(int col8) {
  return col8 >= kButtonFirstCol8 && col8 <= kButtonLastCol8;
}

// The dialog box: its texts from text column 27, 18 columns wide, on four text rows; its three
// buttons on row16 11, 13 and 15 answer on col16 13..21.
constexpr int kDialogColumn = 27;
constexpr int kDialogColumns = 18;
constexpr std::array<int, 4> kDialogTextRows = {10, 12, 14, 16};
constexpr std::array<int, 3> kDialogButtonRows = {11, 13, 15};
constexpr int kDialogButtonFirstCol16 = 13;
constexpr int kDialogButtonLastCol16 = 21;

// Over x 208..351 the dialog buttons answer.
constexpr bool inDialogButtonColumns(int col16) {
  return col16 >= kDialogButtonFirstCol16 && col16 <= kDialogButtonLastCol16;
}

// The city's name on the band above the mini-map.
constexpr int kNameBandRow = 2;
constexpr int kNameBandColumn = 63;

// The right panel's texts start in this column; the status lines are its last four rows.
constexpr int kPanelColumn = 65;
constexpr int kFundsRow = 21;
constexpr int kPopulationRow = 22;
constexpr int kYearRow = 23;
constexpr int kDateRow = 24;

// The bottom line: the warning, and the speed entry in the same place.
constexpr int kWarningRow = 25;
constexpr int kWarningColumn = 9;
constexpr int kWarningColumns = 23;
constexpr int kWarningEndColumn = kWarningColumn + kWarningColumns;  // where its print ends

}  // namespace qv
