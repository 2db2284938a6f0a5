// What a host draws over the finished frame and never into the pages: the pointer picture,
// the text being composed in the input method, the help pages, the pause mark and the notices.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "platform/screen.h"
#include "platform/text_page.h"

namespace qv {

constexpr int kPointerWidth = 12;
constexpr int kPointerHeight = 19;

// The pointer, a white arrow with a black outline, its hot spot at the top-left pixel, scaled
// by whole numbers: (kPointerWidth * scaleX) x (kPointerHeight * scaleY) pixels 0xAARRGGBB,
// 0 where transparent. The window's cursor and the page's pointer are made from it.
std::vector<uint32_t> pointerImage(int scaleX, int scaleY);

// The same arrow painted into a 640 x 400 frame (0xFFRRGGBB) with its hot spot at `at`, cut at
// the screen's edges: only for a replay, whose pointer is not the player's.
void drawPointer(std::span<uint32_t> frame, Point at);

// The composition (UTF-8) in white on black from text cell (row, column), cut at `lastColumn`
// (the entry field's edge) and at column 80. The input method's active segment
// (`segmentStart`, `segmentLength`, in characters) is inverted, the rest underlined.
// Characters without a Shift-JIS form or glyph show as a blank cell.
void drawComposition(std::span<uint32_t> frame, int row, int column, std::string_view utf8,
                     int segmentStart = 0, int segmentLength = 0, int lastColumn = kTextColumns);

// The line entry's text cursor: the two bottom pixel rows of text cell (row, column) in the
// text colour (white).
void drawTextCursor(std::span<uint32_t> frame, int row, int column);

// The text cells the first `characters` characters of a composition take (a full-width
// character two, any other one).
int compositionCells(std::string_view utf8, int characters);

// One help page over the whole picture, white text on black; when there is more than one page,
// "n/N" stands at the right end of row 25.
void drawTextPage(std::span<uint32_t> frame, const TextPage& page, int index, int count);

// The pause mark: two white bars in a small framed box at the map view's top-right corner.
void drawPauseMark(std::span<uint32_t> frame);

// A question over the middle of the map view: one line of Shift-JIS, white on black in a grey
// frame, cut at kNoticeColumns cells.
void drawQuestion(std::span<uint32_t> frame, std::string_view sjis);

// The fast-forward mark: two white arrowheads and the factor ("x8") in a framed box like the
// pause mark's, left of it, so that both can show at once.
constexpr int kFastForwardMarkLeft = 404;
constexpr int kFastForwardMarkWidth = 56;
void drawFastForwardMark(std::span<uint32_t> frame, int factor);

// A short notice: one line of Shift-JIS from text cell (kNoticeRow, kNoticeColumn), white on
// black in a grey frame over the lower map view, cut at kNoticeColumns cells. The frame, 4
// pixels out from the text, stays inside the map view (pixels 64 to 495), so that a long notice
// never covers the status panel's year and date on the same rows.
constexpr int kNoticeRow = 23;
constexpr int kNoticeColumn = 10;
constexpr int kNoticeColumns = 52;
void drawNotice(std::span<uint32_t> frame, std::string_view sjis);

// Shift-JIS text with its top-left pixel at (left, top), `ink` on `ground` (0xFFRRGGBB).
void drawTextAt(std::span<uint32_t> frame, int left, int top, std::string_view sjis, uint32_t ink,
                uint32_t ground);
// A whole picture of progress: the label (Shift-JIS) centred over a framed bar `fraction` full.
void drawProgress(std::span<uint32_t> frame, std::string_view sjisLabel, double fraction);

}  // namespace qv
