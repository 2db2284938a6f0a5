// Where things stand on the 640 x 400 screen: the map view, the mini-map, the left column's
// rows, the dialog box and the right panel. Pixels unless a name says otherwise; `col16` and
// `row16` count 16-pixel cells, `col8` 8-pixel columns, text rows and columns count from 1.
#pragma once

#include <array>

#include "model/city.h"
#include "platform/screen.h"
#include "texts/text_ids.h"

namespace qv {

constexpr int kCellPixels = 16;  // a tile's side, and the unit of col16 and row16

// The text row that lies over a row of 16-pixel cells.
constexpr int textRowOf(int row16) {
  return row16 + 1;
}

// The text row and column (from 1) of a pixel: text cells are 8 x 16 pixels.
constexpr int kTextCellWidth = 8;
constexpr int kTextCellHeight = 16;
constexpr int textRowAt(int y) {
  return y / kTextCellHeight + 1;
}
constexpr int textColumnAt(int x) {
  return x / kTextCellWidth + 1;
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

// The dialog box over the middle of the map view, and its three buttons on row16 11, 13 and 15:
// 18 pixels high, their faces x 208..351. Its texts stand on the buttons' columns, on four text
// rows; the map's cells under the box are drawn again when it goes.
constexpr Box kDialogBox{{192, 128}, {367, 271}};
constexpr int kDialogButtonLeft = 208;
constexpr int kDialogButtonRight = 351;
constexpr int kDialogButtonHeight = 18;
constexpr std::array<int, 3> kDialogButtonRows = {11, 13, 15};
constexpr std::array<int, 4> kDialogTextRows = {10, 12, 14, 16};
constexpr int kDialogColumn = textColumnAt(kDialogButtonLeft);                                 // 27
constexpr int kDialogColumns = (kDialogButtonRight + 1 - kDialogButtonLeft) / kTextCellWidth;  // 18
constexpr int kDialogButtonFirstCol16 = kDialogButtonLeft / kCellPixels;                       // 13
constexpr int kDialogButtonLastCol16 = kDialogButtonRight / kCellPixels;                       // 21
constexpr int kDialogAreaFirstCol16 = kDialogBox.from.x / kCellPixels;                         // 12
constexpr int kDialogAreaLastCol16 = kDialogBox.to.x / kCellPixels;                            // 22
constexpr int kDialogAreaFirstRow16 = kDialogBox.from.y / kCellPixels;                         // 8
constexpr int kDialogAreaLastRow16 = kDialogBox.to.y / kCellPixels;                            // 16
static_assert(kDialogLine.columns == kDialogColumns && kDialogButton.columns == kDialogColumns);

// Over x 208..351 the dialog buttons answer.
constexpr bool inDialogButtonColumns(int col16) {
  return col16 >= kDialogButtonFirstCol16 && col16 <= kDialogButtonLastCol16;
}

// The left column: its face up to the dark line at x 62, the buttons' faces x 8..56, 16 pixels
// high, and the two bands over them ("MENU" and the functions).
constexpr int kLeftColumnRight = 62;
constexpr int kMenuButtonLeft = 8;
constexpr int kMenuButtonRight = 56;
constexpr int kMenuButtonHeight = 16;
constexpr Box kMenuBand{{0, 15}, {kLeftColumnRight, 31}};
constexpr Box kFunctionsBand{{0, 224}, {kLeftColumnRight, 240}};
// A button's caption, and a band's, on the text row of its face.
constexpr int kButtonCaptionColumn = textColumnAt(kMenuButtonLeft + 1);  // 2
constexpr int bandTextRow(Box band) {
  return textRowAt(band.from.y + 2);
}

// The bars above and below the map view.
constexpr Box kTopBar{{64, 0}, {494, 14}};
constexpr int kTitleColumn = 13;  // the title line on the top bar
constexpr Box kBottomBar{{64, 384}, {494, 399}};

// The right panel from its light line at x 496: the bands and the sunken wells. A well's
// interior lies two pixels in from its top-left corner and one from its bottom-right; the
// panel's texts stand in the wells' interiors.
constexpr int kRightPanelLeft = 496;
constexpr Box kNameBand{{kRightPanelLeft, 15}, {639, 30}};
constexpr Box kStatusBand{{kRightPanelLeft, 175}, {639, 191}};
constexpr Box kMiniMapWell{{510, 46}, {624, 160}};
constexpr Box kPictureWell{{510, 206}, {528, 224}};
constexpr Box kNameWell{{542, 206}, {624, 224}};
constexpr Box kUpperValueWell{{510, 240}, {624, 303}};
constexpr Box kLowerValueWell{{510, 320}, {624, 383}};
constexpr Box interiorOf(Box well) {
  return {{well.from.x + 2, well.from.y + 2}, {well.to.x - 1, well.to.y - 1}};
}
constexpr int columnsOf(Box box) {
  return (box.to.x + 1 - box.from.x) / kTextCellWidth;
}
// The picture of the chosen or inspected type.
constexpr Box kTypePicture = interiorOf(kPictureWell);

// The city's name on the band above the mini-map.
constexpr int kNameBandRow = 2;
constexpr int kNameBandColumn = 63;

// The type's name in the name well; the cost, or what the inspect tool found, in the upper
// value well; the status lines in the lower one. All from the column of the value wells.
constexpr int kPanelColumn = textColumnAt(interiorOf(kUpperValueWell).from.x);  // 65
constexpr int kPanelColumns = columnsOf(interiorOf(kUpperValueWell));           // 14
constexpr int kTypeNameRow = textRowAt(interiorOf(kNameWell).from.y);           // 14
constexpr int kTypeNameColumn = textColumnAt(interiorOf(kNameWell).from.x);     // 69
constexpr int kTypeNameColumns = columnsOf(interiorOf(kNameWell));              // 10
constexpr int kFirstValueRow = textRowAt(interiorOf(kUpperValueWell).from.y);   // 16
constexpr int kLastValueRow = textRowAt(interiorOf(kUpperValueWell).to.y);      // 19
constexpr int kFundsRow = textRowAt(interiorOf(kLowerValueWell).from.y);        // 21
constexpr int kPopulationRow = kFundsRow + 1;
constexpr int kYearRow = kFundsRow + 2;
constexpr int kDateRow = kFundsRow + 3;
static_assert(kDateRow == textRowAt(interiorOf(kLowerValueWell).to.y));
// The mini-map fills its well's interior but for a black rim at the bottom and right.
static_assert(kMiniMapLeft == interiorOf(kMiniMapWell).from.x &&
              kMiniMapTop == interiorOf(kMiniMapWell).from.y);

// The bottom line: the warning, and the speed entry in the same place.
constexpr int kWarningRow = 25;
constexpr int kWarningColumn = 9;
constexpr int kWarningColumns = 23;
constexpr int kWarningEndColumn = kWarningColumn + kWarningColumns;  // where its print ends
static_assert(kWarningField.columns == kWarningColumns);

}  // namespace qv
