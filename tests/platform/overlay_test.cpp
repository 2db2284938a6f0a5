// What a host draws over the frame: the pointer arrow at its hot spot, cut at the edges,
// and the underlined composition at the entry's cell.
#include "platform/overlay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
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

TEST_F(OverlayTest, ThePointerImageIsTheArrowScaledWithTransparentGround) {
  const std::vector<uint32_t> one = pointerImage(1, 1);
  ASSERT_EQ(one.size(), static_cast<size_t>(kPointerWidth * kPointerHeight));
  // The same arrow as painted into a frame, with nothing where the frame keeps its ground.
  drawPointer(frame, {0, 0});
  for (int y = 0; y < kPointerHeight; ++y)
    for (int x = 0; x < kPointerWidth; ++x) {
      const uint32_t painted = at(x, y);
      EXPECT_EQ(one[y * kPointerWidth + x], painted == kGround ? 0u : painted) << x << "," << y;
    }
  const std::vector<uint32_t> scaled = pointerImage(2, 3);
  const int width = kPointerWidth * 2;
  ASSERT_EQ(scaled.size(), static_cast<size_t>(width * kPointerHeight * 3));
  for (int y = 0; y < kPointerHeight * 3; ++y)
    for (int x = 0; x < width; ++x)
      EXPECT_EQ(scaled[y * width + x], one[(y / 3) * kPointerWidth + x / 2]) << x << "," << y;
}

TEST_F(OverlayTest, ATextPageCoversThePictureWithItsRowsAndThePageNumber) {
  TextPage page;
  page.rows = {toSjis("A港"), "", std::string(90, 'x')};
  page.rows.resize(30, "z");  // rows past 25 are not shown
  drawTextPage(frame, page, 1, 3);
  EXPECT_EQ(countOf(kGround), 0);  // nothing of the game shows through

  auto expectGlyph = [&](int left, int top, auto rows, int width) {
    for (int r = 0; r < 16; ++r)
      for (int c = 0; c < width; ++c) {
        const bool ink = (rows[r] >> (width - 1 - c)) & 1;
        EXPECT_EQ(at(left + c, top + r), ink ? kWhite : kBlack) << left << "," << top;
      }
  };
  expectGlyph(0, 0, halfWidthGlyph('A'), 8);
  expectGlyph(8, 0, fullWidthGlyph(0x8D60), 16);  // 港
  expectGlyph(632, 32, halfWidthGlyph('x'), 8);   // column 80 of row 3, the rest cut
  // "2/3" at the end of row 25.
  expectGlyph(616, 384, halfWidthGlyph('2'), 8);
  expectGlyph(624, 384, halfWidthGlyph('/'), 8);
  expectGlyph(632, 384, halfWidthGlyph('3'), 8);
  // Row 25 left of the number is the page's own: "z".
  expectGlyph(0, 384, halfWidthGlyph('z'), 8);

  // A single page has no number.
  std::fill(frame.begin(), frame.end(), kGround);
  drawTextPage(frame, TextPage{}, 0, 1);
  EXPECT_EQ(countOf(kBlack), kScreenWidth * kScreenHeight);
}

TEST_F(OverlayTest, ThePauseMarkStaysInItsCorner) {
  drawPauseMark(frame);
  int changed = 0;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x)
      if (at(x, y) != kGround) {
        ++changed;
        EXPECT_TRUE(x >= 464 && x < 488 && y >= 24 && y < 48) << x << "," << y;
      }
  EXPECT_EQ(changed, 24 * 24);
  EXPECT_EQ(at(471, 30), kWhite);  // the bars
  EXPECT_EQ(at(480, 40), kWhite);
  EXPECT_EQ(at(475, 35), kBlack);  // between them
}

// The fast-forward mark stands left of the pause mark, in a box of its own: two arrowheads and
// the factor, so that both marks can show at once.
TEST_F(OverlayTest, TheFastForwardMarkShowsItsFactorBesideThePauseMark) {
  for (int factor : {8, 64}) {
    SCOPED_TRACE(factor);
    std::fill(frame.begin(), frame.end(), kGround);
    drawFastForwardMark(frame, factor);
    for (int y = 0; y < kScreenHeight; ++y) {
      for (int x = 0; x < kScreenWidth; ++x) {
        if (at(x, y) != kGround) {
          EXPECT_TRUE(x >= 404 && x < 460 && y >= 24 && y < 48) << x << "," << y;
        }
      }
    }
    EXPECT_EQ(at(404, 24), 0xFF777777u);  // the frame
    EXPECT_EQ(at(409, 35), kWhite);       // the arrowheads' backs
    EXPECT_EQ(at(416, 35), kWhite);
    // "x" then the factor's digits, from pixel 426, 28.
    const std::string text = "x" + std::to_string(factor);
    for (size_t i = 0; i < text.size(); ++i) {
      const uint8_t* glyph = halfWidthGlyph(static_cast<uint8_t>(text[i]));
      for (int r = 0; r < 16; ++r)
        for (int c = 0; c < 8; ++c)
          EXPECT_EQ(at(426 + 8 * static_cast<int>(i) + c, 28 + r),
                    (glyph[r] >> (7 - c)) & 1 ? kWhite : kBlack);
    }
  }
  // Beside the pause mark, neither covers the other.
  std::fill(frame.begin(), frame.end(), kGround);
  drawPauseMark(frame);
  drawFastForwardMark(frame, 8);
  EXPECT_EQ(at(471, 30), kWhite);
  EXPECT_EQ(at(409, 35), kWhite);
}

// The notice's text from row 23, column 10 (pixel 72, 352), framed 4 pixels out in grey; a
// text too long is cut where its frame would leave the map view (its last pixel 495, beside
// the status panel), and nothing else of the frame is touched.
TEST_F(OverlayTest, ANoticeIsOneFramedLineOverTheLowerMapView) {
  constexpr uint32_t kGrey = 0xFF777777;
  struct Case {
    std::string text;  // UTF-8
    int cells;         // as drawn
  };
  const Case cases[] = {{"Sound off", 9}, {"音を消しました", 14}, {std::string(90, 'w'), 52}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::fill(frame.begin(), frame.end(), kGround);
    drawNotice(frame, toSjis(c.text));
    const int left = 68, top = 348, right = 72 + 8 * c.cells + 3, bottom = 371;
    for (int y = 0; y < kScreenHeight; ++y)
      for (int x = 0; x < kScreenWidth; ++x) {
        const bool inside = x >= left && x <= right && y >= top && y <= bottom;
        const bool frameLine = inside && (x == left || x == right || y == top || y == bottom);
        if (!inside) {
          ASSERT_EQ(at(x, y), kGround) << x << "," << y;
        } else if (frameLine) {
          ASSERT_EQ(at(x, y), kGrey) << x << "," << y;
        } else {
          ASSERT_TRUE(at(x, y) == kBlack || at(x, y) == kWhite) << x << "," << y;
        }
      }
  }
  // The first character's glyph stands at its cell.
  std::fill(frame.begin(), frame.end(), kGround);
  drawNotice(frame, toSjis("音"));
  const uint16_t* glyph = fullWidthGlyph(0x89B9);  // 音
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c)
      EXPECT_EQ(at(72 + c, 352 + r), (glyph[r] >> (15 - c)) & 1 ? kWhite : kBlack) << c << "," << r;
  // Nothing to tell: nothing drawn.
  std::fill(frame.begin(), frame.end(), kGround);
  drawNotice(frame, "");
  EXPECT_EQ(countOf(kGround), kScreenWidth * kScreenHeight);
}

TEST_F(OverlayTest, TheActiveSegmentIsInvertedAndTheRestUnderlined) {
  drawComposition(frame, 1, 1, "aあb", 1, 1);
  EXPECT_EQ(at(0, 15), kWhite);   // a: underlined
  EXPECT_EQ(at(24, 15), kWhite);  // b: underlined
  EXPECT_EQ(at(0, 0), kBlack);
  EXPECT_EQ(at(8, 0), kWhite);  // あ: inverted, white ground
  const uint16_t* glyph = fullWidthGlyph(0x82A0);
  ASSERT_NE(glyph, nullptr);
  for (int r = 0; r < 16; ++r)
    for (int c = 0; c < 16; ++c)
      EXPECT_EQ(at(8 + c, r), ((glyph[r] >> (15 - c)) & 1) ? kBlack : kWhite) << r << "," << c;
  EXPECT_EQ(compositionCells("aあb", 0), 0);
  EXPECT_EQ(compositionCells("aあb", 2), 3);
  EXPECT_EQ(compositionCells("aあb", 9), 4);
}

}  // namespace
}  // namespace qv
