// What the window draws over the frame: the pointer arrow at its hot spot, cut at the edges,
// and the underlined composition at the entry's cell.
#include "platform/sdl/overlay.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/font.h"
#include "platform/sjis.h"

namespace qv {
namespace {

constexpr uint32_t kBlack = 0xFF000000;
constexpr uint32_t kWhite = 0xFFFFFFFF;
constexpr uint32_t kGround = 0xFF0000AA;  // a colour neither overlay uses

struct OverlayTest : ::testing::Test {
  std::vector<uint32_t> frame = std::vector<uint32_t>(kScreenWidth * kScreenHeight, kGround);
  uint32_t at(int x, int y) const { return frame[y * kScreenWidth + x]; }
  int countOf(uint32_t colour) const {
    int n = 0;
    for (uint32_t p : frame) n += p == colour;
    return n;
  }
};

TEST_F(OverlayTest, PointerHasItsHotSpotAtTheTipAndAWhiteBody) {
  drawPointer(frame, {100, 50});
  EXPECT_EQ(at(100, 50), kBlack);   // the tip is outline
  EXPECT_EQ(at(99, 50), kGround);   // nothing left of the hot spot
  EXPECT_EQ(at(100, 49), kGround);  // nothing above it
  EXPECT_EQ(at(101, 55), kWhite);   // inside the arrow
  EXPECT_EQ(at(110, 51), kGround);  // right of the slanted edge
  const int black = countOf(kBlack), white = countOf(kWhite);
  EXPECT_GT(black, 20);
  EXPECT_GT(white, 40);
  // Everything lies in the arrow's 12 x 19 box.
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (at(x, y) != kGround) {
        EXPECT_TRUE(x >= 100 && x < 112 && y >= 50 && y < 69) << x << "," << y;
      }
}

TEST_F(OverlayTest, PointerAtTheCornerIsCut) {
  drawPointer(frame, {639, 399});
  EXPECT_EQ(at(639, 399), kBlack);
  EXPECT_EQ(countOf(kBlack) + countOf(kWhite), 1);
}

TEST_F(OverlayTest, CompositionIsDrawnAtTheCellUnderlined) {
  // Row 3, column 11: pixels from (80, 32); "あa" takes three cells.
  drawComposition(frame, 3, 11, "あa");
  for (int x = 80; x < 104; ++x) EXPECT_EQ(at(x, 47), kWhite) << x;  // the underline
  EXPECT_EQ(at(79, 47), kGround);
  EXPECT_EQ(at(104, 47), kGround);
  EXPECT_EQ(at(80, 31), kGround);
  EXPECT_EQ(at(80, 48), kGround);

  // The glyph pixels above the underline are those of the font.
  const uint16_t* full = fullWidthGlyph(0x82A0);  // あ
  const uint8_t* half = halfWidthGlyph('a');
  ASSERT_NE(full, nullptr);
  ASSERT_NE(half, nullptr);
  for (int r = 0; r < 15; ++r) {
    for (int c = 0; c < 16; ++c) {
      const bool ink = (full[r] >> (15 - c)) & 1;
      EXPECT_EQ(at(80 + c, 32 + r), ink ? kWhite : kBlack) << r << "," << c;
    }
    for (int c = 0; c < 8; ++c) {
      const bool ink = (half[r] >> (7 - c)) & 1;
      EXPECT_EQ(at(96 + c, 32 + r), ink ? kWhite : kBlack) << r << "," << c;
    }
  }
}

TEST_F(OverlayTest, CompositionStopsAtColumn80) {
  // A full-width character needs two cells: at column 80 it is not drawn.
  drawComposition(frame, 25, 79, "aあ");
  EXPECT_EQ(at(623, 399), kGround);
  EXPECT_EQ(at(624, 399), kWhite);
  EXPECT_EQ(at(631, 399), kWhite);
  EXPECT_EQ(at(632, 399), kGround);
  EXPECT_EQ(at(639, 399), kGround);
}

}  // namespace
}  // namespace qv
