// Each source row is widened once into the first of its output rows, which is then copied down.
#include "window/frame_scaling.h"

#include <algorithm>
#include <cstring>

#include "platform/screen.h"

namespace qv {

namespace {

// Exchanges the red and blue bytes while alpha and green stay put: 0xFF112233 becomes 0xFF332211.
// Applying it twice gives the pixel back.
uint32_t swapped(uint32_t argb) {
  return (argb & 0xFF00FF00u) | (argb >> 16 & 0xFFu) | (argb & 0xFFu) << 16;
}

template <int kScale>
void widenWhole(const uint32_t* source, int count, bool swap, uint32_t* out) {
  for (int i = 0; i < count; ++i) {
    const uint32_t pixel = swap ? swapped(source[i]) : source[i];
    for (int k = 0; k < kScale; ++k) out[i * kScale + k] = pixel;
  }
}

// Output pixels from..to-1 of one source row widened by `scale`, written from `out` on.
void widenRow(const uint32_t* source, int from, int to, int scale, bool swap, uint32_t* out) {
  // Positions count widened pixels, so x / scale is the source pixel. With from 5, to 14 and scale
  // 3, position 5 ends source pixel 1, two whole pixels cover 6 to 11, and 12 and 13 begin source
  // pixel 4.
  auto pixel = [&](int x) { return swap ? swapped(source[x / scale]) : source[x / scale]; };
  int x = from;
  for (; x < to && x % scale != 0; ++x) *out++ = pixel(x);  // the cut start of a wide pixel
  const int whole = (to - x) / scale;
  const uint32_t* first = source + x / scale;
  switch (scale) {
    case 1:
      widenWhole<1>(first, whole, swap, out);
      break;
    case 2:
      widenWhole<2>(first, whole, swap, out);
      break;
    case 3:
      widenWhole<3>(first, whole, swap, out);
      break;
    default:
      for (int i = 0; i < whole; ++i) {
        const uint32_t p = swap ? swapped(first[i]) : first[i];
        std::fill(out + i * scale, out + (i + 1) * scale, p);
      }
  }
  out += whole * scale;
  for (x += whole * scale; x < to; ++x) *out++ = pixel(x);  // the cut end
}

}  // namespace

std::optional<RowBand> changedRows(std::span<const uint32_t> before,
                                   std::span<const uint32_t> after) {
  // Both spans must hold a full frame, as their sizes are not checked here. The comparison is
  // bytewise, so a difference in alpha alone also counts.
  auto rowDiffers = [&](int y) {
    return std::memcmp(before.data() + y * kScreenWidth, after.data() + y * kScreenWidth,
                       kScreenWidth * sizeof(uint32_t)) != 0;
  };
  int first = 0;
  while (first < kScreenHeight && !rowDiffers(first)) ++first;
  if (first == kScreenHeight) return std::nullopt;
  // Row `first` is known to differ, so the upward search can stop there untested; a single changed
  // row gives first == last.
  int last = kScreenHeight - 1;
  while (last > first && !rowDiffers(last)) --last;
  return RowBand{first, last};
}

void scaleRowsInto(std::span<const uint32_t> frame, RowBand band, int scaleX, int scaleY, int left,
                   int top, const PixelTarget& target) {
  // The part of a widened row that lies inside the target.
  const int from = std::max(0, -left);
  // With left -100, scaleX 2 and a target 800 wide, the range is 100 to 900, landing on target
  // columns 0 to 799.
  const int to = std::min(kScreenWidth * scaleX, target.width - left);
  if (from >= to) return;
  for (int y = band.first; y <= band.last; ++y) {
    const int outFirst = std::max(top + y * scaleY, 0);
    const int outEnd = std::min(top + (y + 1) * scaleY, target.height);
    if (outFirst >= outEnd) continue;
    const uint32_t* source = frame.data() + static_cast<size_t>(y) * kScreenWidth;
    uint32_t* first = target.pixels + static_cast<size_t>(outFirst) * target.pitch + left + from;
    widenRow(source, from, to, scaleX, target.swapRedBlue, first);
    // The copies come from the finished target row, so clipping, widening and the colour swap are
    // done once per source row.
    for (int out = outFirst + 1; out < outEnd; ++out) {
      std::memcpy(target.pixels + static_cast<size_t>(out) * target.pitch + left + from, first,
                  static_cast<size_t>(to - from) * sizeof(uint32_t));
    }
  }
}

}  // namespace qv
