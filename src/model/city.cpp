// The map a game starts from and the values a newly named city starts with.
#include "model/city.h"

#include "model/layout.h"
#include "model/type_table.h"

namespace qv {

namespace {

constexpr int kLandFirst = kSeaBorder;
constexpr int kLandLast = kMapSize - 1 - kSeaBorder;

}  // namespace

void prepareStartMap(City& city) {
  city.cityMap.words.fill(0);
  city.fieldMap.words.fill(0);
  for (int y = kLandFirst; y <= kLandLast; ++y) {
    for (int x = kLandFirst; x <= kLandLast; ++x) city.cityMap.at(x, y, 0) = kClearedLand;
  }
}

void applyNewCityValues(City& city, ViewState& view) {
  view.viewX = 0;
  view.viewY = 0;
  view.hoverX = 0;
  view.hoverY = 0;
  view.hoverShown = 0;
  view.frameX = kMiniMapLeft;
  view.frameY = kMiniMapTop;
  view.toolActive = 0;
  view.selectedType = 0;
  city.year = 2000;
  city.month = 1;
  city.day = 1;
  city.funds = 3000;
  view.hiCol = kViewCol16;
  view.hiRow = kViewRow16;
  view.hiShown = 0;
}

}  // namespace qv
