// The needs view (key N): what the next level of each zone or building on the map view lacks
// first, read from the table and the maps only, and drawn by a host over its copy of the frame,
// never into the pages.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "model/layout.h"
#include "platform/screen.h"

namespace qv {

struct Game;

// In the order the growth test checks them: the first one short is the one shown.
enum class Lack : uint8_t { None, LandValue, Jobs, Transport, Power, Water, TopLevel, Ready };
constexpr int kLackKinds = 7;  // every one but None

// What map cell (x, y) needs to grow one level: None for a cell that is no zone or building.
Lack lackOfCell(const Game& game, int x, int y);

// The tint of each kind (0xRRGGBB), in the order of Lack from LandValue on.
constexpr std::array<uint32_t, kLackKinds> kLackColours = {
    0x20D020,  // land value: green, as the trees and parks that raise it
    0xFF8000,  // jobs: orange
    0xFFE000,  // transport: yellow, as a road's lines
    0xFF2020,  // power: red
    0x2080FF,  // water: blue
    0xC040FF,  // grown to its top level: violet
    0xFFFFFF,  // ready: every need met, it grows when its chance comes
};

// The two lines about map cell (x, y) (Shift-JIS): its land value, jobs and transport beside
// the next level's needs, and the city's power and water to spare beside them.
std::array<std::string, 2> needsLines(const Game& game, int x, int y);

// Tints every visible cell by its need (over the frame, or on a transparent layer where a
// pixel's alpha is 0), with the legend on the view's last row and, when the
// pointer is over the view, the lines about the cell under it (above the legend, or at the
// view's top when the pointer is low).
void drawNeedsView(std::span<uint32_t> frame, const Game& game, std::optional<Point> pointer);

}  // namespace qv
