// Each source row is widened once into the first of its output rows, which is then copied down.
#include "platform/sdl/frame_scaling.h"

#include <algorithm>
#include <cstring>

#include "platform/screen.h"

namespace qv {

namespace {

// Exchanges red and blue and keeps alpha and green: 0xFF112233 becomes 0xFF332211.
uint32_t swapped(uint32_t argb) {
  return (argb & 0xFF00FF00u) | (argb >> 16 & 0xFFu) | (argb & 0xFFu) << 16;
}

}  // namespace

// Both spans must hold a whole frame. The band is inclusive and takes in unchanged rows between
// changed ones: if only rows 3 and 90 differ, it is {3, 90}.
std::optional<RowBand> changedRows(std::span<const uint32_t> before,
                                   std::span<const uint32_t> after) {
  auto rowDiffers = [&](int y) {
    return std::memcmp(before.data() + y * kScreenWidth, after.data() + y * kScreenWidth,
                       kScreenWidth * sizeof(uint32_t)) != 0;
  };
  int first = 0;
  while (first < kScreenHeight && !rowDiffers(first)) ++first;
  if (first == kScreenHeight) return std::nullopt;
  // Row `first` is known to differ, so this scan needs no check of its own for equal frames.
  int last = kScreenHeight - 1;
  while (last > first && !rowDiffers(last)) --last;
  return RowBand{first, last};
}

// `left` and `top` may be negative, which cuts the picture at the target's edge; `target.pitch`
// counts pixels, not bytes.
void scaleRowsInto(std::span<const uint32_t> frame, RowBand band, int scaleX, int scaleY, int left,
                   int top, const PixelTarget& target) {
  // The part of a widened row that lies inside the target.
  const int from = std::max(0, -left);
  const int to = std::min(kScreenWidth * scaleX, target.width - left);
  if (from >= to) return;
  for (int y = band.first; y <= band.last; ++y) {
    // With scaleY 3 and top -4, source row 0 ends above the target and is skipped, while row 1
    // fills output rows 0 and 1.
    const int outFirst = std::max(top + y * scaleY, 0);
    const int outEnd = std::min(top + (y + 1) * scaleY, target.height);
    if (outFirst >= outEnd) continue;
    const uint32_t* source = frame.data() + static_cast<size_t>(y) * kScreenWidth;
    uint32_t* first = target.pixels + static_cast<size_t>(outFirst) * target.pitch;
    for (int x = from; x < to;) {
      const uint32_t pixel = target.swapRedBlue ? swapped(source[x / scaleX]) : source[x / scaleX];
      // A cut on the left can start inside a source pixel: with scaleX 3 and from 5, the first run
      // is column 5 alone.
      const int runEnd = std::min(to, (x / scaleX + 1) * scaleX);
      for (; x < runEnd; ++x) first[left + x] = pixel;
    }
    // The copies take pixels already swapped, and leave columns outside from..to untouched.
    for (int out = outFirst + 1; out < outEnd; ++out) {
      std::memcpy(target.pixels + static_cast<size_t>(out) * target.pitch + left + from,
                  first + left + from, static_cast<size_t>(to - from) * sizeof(uint32_t));
    }
  }
}

}  // namespace qv
