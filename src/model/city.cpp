// The map a game starts from and the values a newly named city starts with.
#include "model/city.h"

namespace qv {

namespace {

constexpr int kLandFirst = 4;   // the sea border is four cells wide on every side,
constexpr int kLandLast = 107;  // so no area of effect (radius at most 4) leaves the grid

}  // namespace

void prepareStartMap(City& city) {
  city.cityMap.words.fill(0);
  city.fieldMap.words.fill(0);
  for (int y = kLandFirst; y <= kLandLast; ++y) {
    for (int x = kLandFirst; x <= kLandLast; ++x) city.cityMap.at(x, y, 0) = 1;
  }
}

void applyNewCityValues(City& city, ViewState& view) {
  view.viewX = 0;
  view.viewY = 0;
  view.hoverX = 0;
  view.hoverY = 0;
  view.hoverShown = 0;
  view.frameX = 512;
  view.frameY = 48;
  view.toolActive = 0;
  view.selectedType = 0;
  city.year = 2000;
  city.month = 1;
  city.day = 1;
  city.funds = 3000;
  view.hiCol = 4;
  view.hiRow = 1;
  view.hiShown = 0;
}

}  // namespace qv
