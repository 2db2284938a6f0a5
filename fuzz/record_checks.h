// How a save record that was written must read back: names and integers exactly, reals to the
// seven digits the record keeps.
#pragma once

#include <cmath>
#include <limits>
#include <string>

#include "fuzz_support.h"
#include "storage/save_record.h"

namespace qv::fuzz {

// The writer leaves double quotes out of the name, as they would end it when read.
inline std::string withoutQuotes(const std::string& name) {
  std::string kept;
  for (char c : name) {
    if (c != '"') kept += c;
  }
  return kept;
}

// Seven significant digits are within half a unit of the seventh digit; reading the text back
// into a single adds at most half a unit of its last bit, and a tiny value has only the
// spacing of the smallest singles.
inline bool closeReal(float written, float read) {
  const double a = written;
  const double b = read;
  const double allowed = std::fabs(a) * 6e-7 + std::numeric_limits<float>::denorm_min();
  if (!(std::fabs(a - b) <= allowed)) return false;
  return a == 0 || b == 0 || std::signbit(a) == std::signbit(b);
}

inline void checkReadBack(const SaveRecord& written, const SaveRecord& read) {
  QV_FUZZ_CHECK(read.cityName == withoutQuotes(written.cityName));
  QV_FUZZ_CHECK(read.savedMarker == written.savedMarker);
  QV_FUZZ_CHECK(closeReal(written.funds, read.funds));
  QV_FUZZ_CHECK(closeReal(written.population, read.population));
  QV_FUZZ_CHECK(closeReal(written.waterBalance, read.waterBalance));
  QV_FUZZ_CHECK(closeReal(written.powerBalance, read.powerBalance));
  QV_FUZZ_CHECK(closeReal(written.monthlyIncome, read.monthlyIncome));
  QV_FUZZ_CHECK(read.viewX == written.viewX);
  QV_FUZZ_CHECK(read.viewY == written.viewY);
  QV_FUZZ_CHECK(read.frameX == written.frameX);
  QV_FUZZ_CHECK(read.frameY == written.frameY);
  QV_FUZZ_CHECK(read.waitFactor == written.waitFactor);
  QV_FUZZ_CHECK(read.year == written.year);
  QV_FUZZ_CHECK(read.month == written.month);
  QV_FUZZ_CHECK(read.day == written.day);
}

}  // namespace qv::fuzz
