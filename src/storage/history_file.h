// The history file of a slot ("QVHIS" n ".SAV"): the city's months as a save keeps them, beside
// the four files of the city itself and listed in the same manifest.
//
// Bytes: "QVHIS" and the version 1, the number of months (16 bits), then each month as its year
// and month (16 bits each) and its funds, population, power balance, water balance and monthly
// income (the 32-bit patterns of the reals), every number little-endian.
#pragma once

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

#include "model/history.h"

namespace qv {

std::vector<std::byte> historyBytes(const History& history);

// Nothing for bytes that are not such a file: a wrong head or length, more months than a
// history keeps, a month outside 1..12 or a value that is not a finite number.
std::optional<History> parseHistory(std::span<const std::byte> bytes);

}  // namespace qv
