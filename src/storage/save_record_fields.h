// The save record's fields, described once: their order in the line, their kind (the member's
// type: text, 16-bit integer or single real), where the running game keeps each, and the values
// a load accepts. Writing, reading, the range checks and the copying to and from the city all
// walk this table.
#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <tuple>

#include "model/city.h"
#include "model/layout.h"
#include "storage/save_record.h"

namespace qv {

constexpr int16_t kSavedMarker = 1;  // a slot that holds a save; an empty slot's record has 0

// The values a load accepts for an integer field, lowest..highest; counted from the value of
// another field when `from` is set.
struct FieldRange {
  int lowest = std::numeric_limits<int16_t>::min();
  int highest = std::numeric_limits<int16_t>::max();
  int16_t SaveRecord::*from = nullptr;
};

template <typename Value>
struct RecordField {
  const char* name;
  Value SaveRecord::*member;
  // Where the running game keeps the value: the city or the view; neither for the marker.
  Value City::*inCity = nullptr;
  Value ViewState::*inView = nullptr;
  FieldRange range = {};  // integers only
};

inline constexpr std::tuple kRecordFields{
    RecordField<std::string>{"cityName", &SaveRecord::cityName, &City::cityName},
    RecordField<int16_t>{.name = "savedMarker",
                         .member = &SaveRecord::savedMarker,
                         .range = {kSavedMarker, kSavedMarker}},
    RecordField<float>{"funds", &SaveRecord::funds, &City::funds},
    RecordField<float>{"population", &SaveRecord::population, &City::population},
    RecordField<float>{"waterBalance", &SaveRecord::waterBalance, &City::waterBalance},
    RecordField<float>{"powerBalance", &SaveRecord::powerBalance, &City::powerBalance},
    RecordField<float>{"monthlyIncome", &SaveRecord::monthlyIncome, &City::monthlyIncome},
    // The view stays on the map, and each frame stands on the view's mini-map pixel.
    RecordField<int16_t>{.name = "viewX",
                         .member = &SaveRecord::viewX,
                         .inView = &ViewState::viewX,
                         .range = {0, kLastViewX}},
    RecordField<int16_t>{.name = "viewY",
                         .member = &SaveRecord::viewY,
                         .inView = &ViewState::viewY,
                         .range = {0, kLastViewY}},
    RecordField<int16_t>{.name = "frameX",
                         .member = &SaveRecord::frameX,
                         .inView = &ViewState::frameX,
                         .range = {kMiniMapLeft, kMiniMapLeft, &SaveRecord::viewX}},
    RecordField<int16_t>{.name = "frameY",
                         .member = &SaveRecord::frameY,
                         .inView = &ViewState::frameY,
                         .range = {kMiniMapTop, kMiniMapTop, &SaveRecord::viewY}},
    RecordField<int16_t>{"waitFactor", &SaveRecord::waitFactor, &City::waitFactor},
    RecordField<int16_t>{"year", &SaveRecord::year, &City::year},
    // The calendar has twelve months of 30 days.
    RecordField<int16_t>{
        .name = "month", .member = &SaveRecord::month, .inCity = &City::month, .range = {1, 12}},
    RecordField<int16_t>{
        .name = "day", .member = &SaveRecord::day, .inCity = &City::day, .range = {1, 30}},
};

// Calls visit(field) for every field, in the order of the line.
template <typename Visit>
constexpr void forEachRecordField(Visit&& visit) {
  std::apply([&](const auto&... field) { (visit(field), ...); }, kRecordFields);
}

namespace detail {

// The number of members of an aggregate: the most initialisers it takes.
struct AnyInitialiser {
  template <typename T>
  operator T() const;
};
template <typename T, typename... Given>
constexpr size_t aggregateMembers() {
  if constexpr (requires { T{Given{}..., AnyInitialiser{}}; }) {
    return aggregateMembers<T, Given..., AnyInitialiser>();
  } else {
    return sizeof...(Given);
  }
}

}  // namespace detail

static_assert(detail::aggregateMembers<SaveRecord>() == std::tuple_size_v<decltype(kRecordFields)>,
              "every member of SaveRecord has its row in kRecordFields");

}  // namespace qv
