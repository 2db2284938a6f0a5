// Whole-number scaling of the 640 x 400 frame straight into a window's pixels, row band by row
// band, so that a frame in which little changed costs little.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace qv {

// 32-bit pixels somewhere in memory: a window surface or a staging buffer.
struct PixelTarget {
  uint32_t* pixels = nullptr;
  int pitch = 0;  // pixels from one row to the next
  int width = 0;
  int height = 0;
  bool swapRedBlue = false;  // the target keeps blue in the high byte (0xAABBGGRR)
};

// The first and last rows in which two 640 x 400 frames differ, or nothing when they are equal.
struct RowBand {
  int first = 0;
  int last = 0;
};
std::optional<RowBand> changedRows(std::span<const uint32_t> before,
                                   std::span<const uint32_t> after);

// Writes the frame's rows `band` scaled by (scaleX, scaleY), nearest neighbour, with the frame's
// top-left corner at (left, top) of the target; whatever falls outside the target is cut.
void scaleRowsInto(std::span<const uint32_t> frame, RowBand band, int scaleX, int scaleY, int left,
                   int top, const PixelTarget& target);

}  // namespace qv
