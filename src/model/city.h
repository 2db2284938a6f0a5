// The one city in memory: the two grids, the totals, the calendar and the random source, and
// beside it the view and tool state of the screen.
#pragma once

#include <array>
#include <cstdint>
#include <string>

namespace qv {

constexpr int kMapSize = 112;
constexpr int kPlaneWords = kMapSize * kMapSize;  // 12,544
constexpr int kGridWords = 2 * kPlaneWords;       // 25,088 words, 50,176 bytes
// The sea around the island is four cells wide on every side, so that no area of effect
// (radius at most 4) leaves the grid.
constexpr int kSeaBorder = 4;

// 112 x 112 x 2 signed 16-bit words, x fastest, then y, then the plane: the layout the save
// files copy byte for byte.
struct Grid {
  std::array<int16_t, kGridWords> words{};

  int16_t& at(int x, int y, int plane) { return words[(plane * kMapSize + y) * kMapSize + x]; }
  int16_t at(int x, int y, int plane) const { return words[(plane * kMapSize + y) * kMapSize + x]; }
};

// CityMap planes: 0 TileType, 1 landValue. FieldMap planes: 0 transport, 1 jobs.
struct City {
  Grid cityMap;
  Grid fieldMap;
  float funds = 0;
  float population = 0;
  float powerBalance = 0;
  float waterBalance = 0;
  float monthlyIncome = 0;
  int16_t year = 0;
  int16_t month = 0;
  int16_t day = 0;
  int16_t tickCounter = 0;
  int16_t waitFactor = 0;
  std::string cityName;  // Shift-JIS
  uint32_t randomState = 327680;
};

struct ViewState {
  int16_t viewX = 0;
  int16_t viewY = 0;
  int16_t frameX = 0;
  int16_t frameY = 0;
  int16_t hoverX = 0;
  int16_t hoverY = 0;
  int16_t hoverShown = 0;
  int16_t toolActive = 0;
  int16_t selectedType = 0;
  int16_t selectedRow = 0;
  int16_t hiCol = 0;
  int16_t hiRow = 0;
  int16_t hiShown = 0;
};

// Sea everywhere but cleared land inside the sea border (x, y = 4..107); every other plane 0.
void prepareStartMap(City& city);
// The new-city values of the city and the view (maps, balances, waitFactor, name untouched).
void applyNewCityValues(City& city, ViewState& view);

}  // namespace qv
