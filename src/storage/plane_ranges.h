// The values play can leave in the map planes (land value, transport, jobs), worked out from the
// tile type table: a load refuses a slot whose planes hold anything else, so that a slot made by
// hand cannot run the city into an overflow later.
#pragma once

#include <cstdint>

#include "model/type_table.h"

namespace qv {

struct PlaneRange {
  int lowest = 0;
  int highest = 0;
  bool holds(int value) const { return value >= lowest && value <= highest; }
};

struct PlaneRanges {
  PlaneRange landValue;  // CityMap plane 1
  PlaneRange transport;  // FieldMap plane 0
  PlaneRange jobs;       // FieldMap plane 1
};

// A cell's value is the sum of what the buildings whose areas cover it left there: at most 81 of
// them (the square of the largest radius), each giving what its type and the growth chain below
// it gave at that distance, as built, grown and declined. Where the table's removal takes back
// exactly what was given, that sum bounds the plane. Where it does not (a building whose
// demolition leaves some of its effect behind, or takes more than it gave), building and
// demolishing it again and again moves the plane without end: that side is bounded only by the
// 16-bit range, less the most the 81 buildings around a cell can still add or take away at once.
PlaneRanges planeRangesOf(const TypeTable& table, const CategoryDefaults& defaults);

// The ranges of the game's built-in table, worked out once.
const PlaneRanges& builtInPlaneRanges();

}  // namespace qv
