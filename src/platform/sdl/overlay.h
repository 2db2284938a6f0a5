// What the window draws over the finished frame and never into the pages: the mouse pointer
// and the text being composed in the input method.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "platform/screen.h"

namespace qv {

// A white arrow with a black outline, its hot spot at `at`, cut at the screen's edges.
// `frame` holds 640 x 400 pixels 0xFFRRGGBB.
void drawPointer(std::span<uint32_t> frame, Point at);

// The composition (UTF-8) in white on black from text cell (row, column), underlined, cut at
// column 80. Characters without a Shift-JIS form or glyph show as a blank cell.
void drawComposition(std::span<uint32_t> frame, int row, int column, std::string_view utf8);

}  // namespace qv
