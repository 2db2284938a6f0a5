// A small grown city for the storage tests: sea border, land, a few built cells, sums on every
// plane, and a mini-map picture; `seed` makes each one different.
#pragma once

#include <array>
#include <cstdint>

#include "model/city.h"
#include "platform/sjis.h"
#include "storage/slot_files.h"

namespace qv::test {

// A small grown city: sea border, land, a few built cells, sums on every plane.
struct Sample {
  City city;
  ViewState view;
  std::array<uint16_t, kMiniMapWords> miniMap{};
  // As the game keeps it: a few months before the saved one, so that every file of a slot is
  // written.
  History history;
};

inline Sample sampleCity(int seed) {
  Sample s;
  for (int y = 0; y < kMapSize; ++y) {
    for (int x = 0; x < kMapSize; ++x) {
      bool land = x >= 4 && x < 108 && y >= 4 && y < 108;
      s.city.cityMap.at(x, y, 0) = land ? static_cast<int16_t>(1 + (x * 7 + y + seed) % 33) : 0;
      // Within what play leaves on each plane (plane_ranges.h), negative values included.
      s.city.cityMap.at(x, y, 1) = static_cast<int16_t>((x * 3 + y * 5 + seed) % 400 - 9);
      s.city.fieldMap.at(x, y, 0) = static_cast<int16_t>((x * y + seed) % 200);
      s.city.fieldMap.at(x, y, 1) = static_cast<int16_t>(-x - seed);
    }
  }
  s.city.funds = 12345 + seed;
  s.city.population = 860;
  s.city.powerBalance = -40;
  s.city.waterBalance = 15;
  s.city.monthlyIncome = -7;
  s.city.year = 2004;
  s.city.month = 11;
  s.city.day = 29;
  s.city.waitFactor = 5;
  s.city.tickCounter = 9;
  s.city.cityName = toSjis(" 湖畔,市");
  for (int month = 8; month <= 11; ++month) {
    s.city.month = static_cast<int16_t>(month);
    s.city.funds = 12345.0f + static_cast<float>(seed + month);
    s.history.record(s.city);
  }
  s.city.funds = 12345 + seed;
  s.view.viewX = 85;
  s.view.viewY = 89;
  s.view.frameX = 597;
  s.view.frameY = 137;
  s.miniMap[0] = 112;
  s.miniMap[1] = 112;
  for (size_t i = 2; i < 3138; ++i) s.miniMap[i] = static_cast<uint16_t>(i * 2654435761u + seed);
  return s;
}

}  // namespace qv::test
