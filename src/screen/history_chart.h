// The city's history as a chart in the game's own pixels and 16 colours: population, funds and
// the power and water balances over the months, a page for the whole history and one for each
// decade. Shown over the picture by F3 and written by --chart; never drawn into the pages.
#pragma once

#include <cstdint>
#include <span>
#include <string>

#include "model/history.h"
#include "texts/text_set.h"

namespace qv {

constexpr int kHistoryDecadeMonths = 120;

// The whole history, then one page for each decade when there is more than one.
int historyPageCount(const History& history);

// Page `page` (0: the whole history) into a 640 x 400 frame (0xFFRRGGBB, the palette's colours);
// `cityName` in Shift-JIS. With `keys`, the keys that page and close it stand on the last row.
void drawHistoryChart(std::span<uint32_t> frame, const History& history, const TextSet& texts,
                      const std::string& cityName, int page, bool keys);

// The palette's colour `index` as 0xFFRRGGBB.
uint32_t paletteColour(int index);

}  // namespace qv
