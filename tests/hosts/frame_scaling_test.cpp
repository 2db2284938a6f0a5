// The frame scaled by whole numbers straight into a window's pixels: every output pixel comes
// from the right source pixel, bars and cut edges are left alone, red and blue swap where the
// target keeps them the other way round, and only the rows that changed are found.
#include "window/frame_scaling.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/screen.h"

namespace qv {
namespace {

constexpr uint32_t kUntouched = 0x12345678;

// A frame in which every pixel tells where it stands.
std::vector<uint32_t> numberedFrame() {
  std::vector<uint32_t> frame(kPagePixels);
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) frame[y * kScreenWidth + x] = 0xFF000000u | y << 10 | x;
  return frame;
}

TEST(FrameScalingTest, EveryOutputPixelComesFromItsSourcePixel) {
  struct Case {
    int scaleX, scaleY, left, top, width, height;
    bool swap;
  };
  const Case cases[] = {
      {1, 1, 0, 0, 640, 400, false},     {2, 2, 0, 0, 1280, 800, false},
      {3, 3, 7, 5, 1930, 1210, false},    // bars all round
      {2, 2, -10, -6, 1260, 790, false},  // cut on every side
      {2, 3, 0, 0, 1280, 1200, true},     // a prescale, blue high
  };
  const std::vector<uint32_t> frame = numberedFrame();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message()
                 << c.scaleX << "x" << c.scaleY << " at " << c.left << "," << c.top);
    const int pitch = c.width + 3;  // rows longer than the picture, as surfaces may have
    std::vector<uint32_t> out(static_cast<size_t>(pitch) * c.height, kUntouched);
    const PixelTarget target{out.data(), pitch, c.width, c.height, c.swap};
    scaleRowsInto(frame, {0, kScreenHeight - 1}, c.scaleX, c.scaleY, c.left, c.top, target);
    int wrong = 0;
    for (int y = 0; y < c.height; ++y) {
      for (int x = 0; x < pitch; ++x) {
        const uint32_t got = out[static_cast<size_t>(y) * pitch + x];
        const int sx = x - c.left, sy = y - c.top;
        uint32_t want = kUntouched;
        if (x < c.width && sx >= 0 && sy >= 0 && sx < kScreenWidth * c.scaleX &&
            sy < kScreenHeight * c.scaleY) {
          want = frame[(sy / c.scaleY) * kScreenWidth + sx / c.scaleX];
          if (c.swap) want = (want & 0xFF00FF00u) | (want >> 16 & 0xFF) | (want & 0xFF) << 16;
        }
        if (got != want && ++wrong <= 3) ADD_FAILURE() << "pixel " << x << "," << y;
      }
    }
    EXPECT_EQ(wrong, 0);
  }
}

TEST(FrameScalingTest, OnlyTheBandIsWritten) {
  const std::vector<uint32_t> frame = numberedFrame();
  std::vector<uint32_t> out(1280 * 800, kUntouched);
  scaleRowsInto(frame, {10, 12}, 2, 2, 0, 0, {out.data(), 1280, 1280, 800, false});
  for (int y = 0; y < 800; ++y) {
    const bool inBand = y >= 20 && y < 26;
    EXPECT_EQ(out[y * 1280 + 5] != kUntouched, inBand) << y;
  }
}

TEST(FrameScalingTest, ChangedRowsAreTheFirstAndLastThatDiffer) {
  const std::vector<uint32_t> before = numberedFrame();
  std::vector<uint32_t> after = before;
  EXPECT_FALSE(changedRows(before, after));
  struct Case {
    std::vector<int> rows;
    int first, last;
  };
  const Case cases[] = {{{0}, 0, 0}, {{399}, 399, 399}, {{17, 230}, 17, 230}, {{5, 6, 7}, 5, 7}};
  for (const Case& c : cases) {
    after = before;
    for (int row : c.rows) after[row * kScreenWidth + 639] ^= 1;
    const std::optional<RowBand> band = changedRows(before, after);
    ASSERT_TRUE(band);
    EXPECT_EQ(band->first, c.first);
    EXPECT_EQ(band->last, c.last);
  }
}

}  // namespace
}  // namespace qv
