// The city's history: its totals at the start of every game month since it was founded (or,
// for a slot that kept none, since it was loaded), for the history chart and the timelapse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "model/city.h"

namespace qv {

struct HistoryMonth {
  int16_t year = 0;
  int16_t month = 0;
  float funds = 0;
  float population = 0;
  float powerBalance = 0;
  float waterBalance = 0;
  float monthlyIncome = 0;
};

// The months kept: two centuries, the oldest dropped beyond them, so that a city run fast for
// thousands of years keeps a history a save can hold in one small file.
constexpr size_t kHistoryMonths = 2400;

struct History {
  std::vector<HistoryMonth> months;  // oldest first

  // The city's totals now, as the month that has just begun.
  void record(const City& city);
  // A history that begins with the city as it is now (a new city, or a load without one).
  void restart(const City& city);
};

}  // namespace qv
