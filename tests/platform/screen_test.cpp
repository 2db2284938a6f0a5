// The graphics primitives: cutting to the screen, corner order, the pen, pages and the change
// count the window relies on.
#include <gtest/gtest.h>

#include "platform/errors.h"
#include "platform/screen.h"

namespace qv {
namespace {

// Counts the pixels of `page` in the rectangle (inclusive) that hold `colour`, and all others.
struct Tally {
  int inside = 0;   // pixels of the rectangle with the colour
  int outside = 0;  // pixels outside the rectangle that are not 0
};
// Rectangle pixels of a different colour land in neither count, so callers compare `inside` with
// the full expected area. The corners are not sorted here: `a` must be the upper left one. With
// {0, 0} and {-1, -1} the rectangle is empty, and `outside` becomes the number of non-black pixels
// on the whole page.
Tally tally(const Screen& s, int page, Point a, Point b, int colour) {
  Tally t;
  for (int y = 0; y < kScreenHeight; ++y)
    for (int x = 0; x < kScreenWidth; ++x) {
      const bool in = x >= a.x && x <= b.x && y >= a.y && y <= b.y;
      const int p = s.pixel(page, x, y);
      if (in && p == colour) ++t.inside;
      if (!in && p != 0) ++t.outside;
    }
  return t;
}

class ScreenTest : public ::testing::Test {
 protected:
  // Googletest builds a new fixture object for each TEST_F, so every test starts with an untouched
  // screen.
  Screen s;
};

TEST_F(ScreenTest, StartsBlackWithPenAtCentreAndPageZero) {
  EXPECT_EQ(s.drawPage(), 0);
  EXPECT_EQ(s.displayPage(), 0);
  EXPECT_EQ(s.pen().x, 320);
  EXPECT_EQ(s.pen().y, 200);
  EXPECT_EQ(s.textColour(), 7);
  EXPECT_EQ(tally(s, 0, {0, 0}, {-1, -1}, 0).outside, 0);
  EXPECT_EQ(tally(s, 1, {0, 0}, {-1, -1}, 0).outside, 0);
}

TEST(PaletteTest, FollowsTheBitRuleWithGreyEight) {
  struct Case {
    int number;
    Rgb rgb;
  };
  // Bit 0 switches blue on, bit 1 green and bit 2 red: 5 = 4 + 1 gives red and blue. Numbers 9 to
  // 15 repeat 1 to 7 with 170 in place of 255. By that rule 8 would be black again, so it is a
  // grey of its own.
  const Case cases[] = {
      {0, {0, 0, 0}},       {1, {0, 0, 255}},    {2, {0, 255, 0}},    {3, {0, 255, 255}},
      {4, {255, 0, 0}},     {5, {255, 0, 255}},  {6, {255, 255, 0}},  {7, {255, 255, 255}},
      {8, {119, 119, 119}}, {9, {0, 0, 170}},    {10, {0, 170, 0}},   {11, {0, 170, 170}},
      {12, {170, 0, 0}},    {13, {170, 0, 170}}, {14, {170, 170, 0}}, {15, {170, 170, 170}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.number);
    EXPECT_EQ(DefaultPalette[c.number].r, c.rgb.r);
    EXPECT_EQ(DefaultPalette[c.number].g, c.rgb.g);
    EXPECT_EQ(DefaultPalette[c.number].b, c.rgb.b);
  }
  EXPECT_EQ(TextColours[2].g, 255);  // text colour 2 is green, 4 red
  EXPECT_EQ(TextColours[2].r, 0);
  EXPECT_EQ(TextColours[4].r, 255);
  EXPECT_EQ(TextColours[4].g, 0);
}

TEST_F(ScreenTest, FillBoxIsCutToTheScreen) {
  // The second corner lies below the last row, 399. Columns 0 to 62 and rows 0 to 399 remain,
  // hence 63 * 400, yet the pen takes the corner as given, y = 639 included.
  s.fillBox({0, 0}, {62, 639}, 9);
  const Tally t = tally(s, 0, {0, 0}, {62, 399}, 9);
  EXPECT_EQ(t.inside, 63 * 400);
  EXPECT_EQ(t.outside, 0);
  EXPECT_EQ(s.pen().x, 62);
  EXPECT_EQ(s.pen().y, 639);
}

TEST_F(ScreenTest, FillBoxCornersInAnyOrder) {
  struct Case {
    Point first, second;
  };
  // One square named from each of its four corners. Both corners belong to it, so it measures 6 x
  // 6 = 36 pixels, and the pen must end at whichever corner came second.
  const Case cases[] = {
      {{5, 5}, {10, 10}}, {{10, 10}, {5, 5}}, {{10, 5}, {5, 10}}, {{5, 10}, {10, 5}}};
  for (const Case& c : cases) {
    // A new screen for each case; otherwise pixels from the previous one would hide a call that
    // drew nothing.
    Screen screen;
    screen.fillBox(c.first, c.second, 3);
    const Tally t = tally(screen, 0, {5, 5}, {10, 10}, 3);
    EXPECT_EQ(t.inside, 36);
    EXPECT_EQ(t.outside, 0);
    EXPECT_EQ(screen.pen().x, c.second.x);
    EXPECT_EQ(screen.pen().y, c.second.y);
  }
}

TEST_F(ScreenTest, FillBoxWhollyOutsideDrawsNothingButMovesThePen) {
  // The boxes miss the screen by a single column on each side: the first ends at x = -1, the
  // second begins at 640, just past column 639.
  s.fillBox({-20, -20}, {-1, 399}, 5);
  s.fillBox({640, 0}, {700, 10}, 5);
  EXPECT_EQ(tally(s, 0, {0, 0}, {-1, -1}, 0).outside, 0);
  EXPECT_EQ(s.pen().x, 700);
  EXPECT_EQ(s.pen().y, 10);
}

TEST_F(ScreenTest, LineFromPenByOffsetStartsWhereTheLastEnded) {
  s.drawLine({9, 31}, {56, 31}, 7);
  // The pen rests at (56, 31), so the offset leads to (56, 16). The shared starting point is
  // painted over, from 7 to 4.
  s.drawLineBy(0, -15, 4);
  for (int y = 16; y <= 31; ++y) EXPECT_EQ(s.pixel(56, y), 4) << y;
  EXPECT_EQ(s.pixel(56, 15), 0);
  EXPECT_EQ(s.pixel(55, 31), 7);
  EXPECT_EQ(s.pen().x, 56);
  EXPECT_EQ(s.pen().y, 16);
  // This repaints (56, 16) in colour 2, which is why the check of the vertical line has to come
  // before it.
  s.drawLineTo({60, 16}, 2);
  for (int x = 56; x <= 60; ++x) EXPECT_EQ(s.pixel(x, 16), 2);
  EXPECT_EQ(s.pixel(61, 16), 0);
  EXPECT_EQ(s.pen().x, 60);
}

TEST_F(ScreenTest, LinesIncludeBothEndsAndAreClipped) {
  s.drawLine({630, 5}, {700, 5}, 6);  // runs off the right edge
  // Columns 630 to 639 are left of the line. Only `inside` is compared in this test, because the
  // lines of earlier steps stay on the same screen.
  EXPECT_EQ(tally(s, 0, {630, 5}, {639, 5}, 6).inside, 10);
  s.drawLine({3, -50}, {3, 2}, 6);  // comes in from above
  EXPECT_EQ(tally(s, 0, {3, 0}, {3, 2}, 6).inside, 3);
  EXPECT_EQ(s.pen().y, 2);
  s.drawLine({100, 100}, {100, 100}, 1);  // a single point
  EXPECT_EQ(s.pixel(100, 100), 1);
  s.drawLine({200, 200}, {203, 203}, 2);  // slanted: both ends drawn
  EXPECT_EQ(s.pixel(200, 200), 2);
  EXPECT_EQ(s.pixel(203, 203), 2);
  s.drawLine({-10, -10}, {-3, -3}, 2);  // wholly outside, nothing happens but the pen
  EXPECT_EQ(s.pen().x, -3);
}

TEST_F(ScreenTest, BoxDrawsOnlyTheEdges) {
  // The lower right corner is passed first, so the pen has to finish at the upper left one.
  s.drawBox({20, 40}, {10, 30}, 5);
  const Tally edges = tally(s, 0, {10, 30}, {20, 40}, 5);
  // Four sides of 11 pixels share four corners: 44 - 4 = 40.
  EXPECT_EQ(edges.inside, 4 * 10);  // an 11 x 11 outline
  EXPECT_EQ(edges.outside, 0);
  EXPECT_EQ(s.pixel(15, 35), 0);
  EXPECT_EQ(s.pen().x, 10);
  EXPECT_EQ(s.pen().y, 30);
  Screen clipped;
  clipped.drawBox({630, 390}, {650, 410}, 7);  // only the top and left edges are on screen
  // The top edge keeps columns 630 to 639, ten pixels. The left edge keeps rows 390 to 399, but
  // its first pixel is already counted with the top, leaving nine.
  EXPECT_EQ(tally(clipped, 0, {630, 390}, {639, 399}, 7).inside, 10 + 9);
}

TEST_F(ScreenTest, SetPixelIgnoresPointsOffScreen) {
  s.setPixel({639, 399}, 12);
  EXPECT_EQ(s.pixel(639, 399), 12);
  // In a buffer stored row by row, an unchecked x of 640 would land on (0, 1); the tally below
  // would find such a stray pixel.
  s.setPixel({640, 0}, 12);
  s.setPixel({0, -1}, 12);
  EXPECT_EQ(tally(s, 0, {639, 399}, {639, 399}, 12).outside, 0);
  EXPECT_EQ(s.pen().x, 0);
  EXPECT_EQ(s.pen().y, -1);
}

TEST_F(ScreenTest, ClearScreenClearsOnlyTheDrawingPage) {
  // These three calls move the pen and the text cursor away from their starting places and fill
  // both layers, so that each reset checked below is a real change.
  s.fillBox({0, 0}, {639, 399}, 4);
  s.printText("HELLO", false);
  s.setPixel({1, 1}, 2);
  s.clearScreen();
  EXPECT_EQ(tally(s, 0, {0, 0}, {-1, -1}, 0).outside, 0);
  EXPECT_EQ(s.pen().x, 320);
  EXPECT_EQ(s.pen().y, 200);
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_EQ(s.cursorColumn(), 1);
  EXPECT_EQ(s.rowText(1), std::string(80, ' '));
}

TEST_F(ScreenTest, ShowPageSwitchesWithoutDrawing) {
  s.fillBox({0, 0}, {9, 9}, 6);
  // Only the displayed page changes. The drawing page stays 0, so the next box must leave page 1
  // black.
  s.showPage(1);
  EXPECT_EQ(s.displayPage(), 1);
  EXPECT_EQ(s.drawPage(), 0);
  s.fillBox({20, 20}, {29, 29}, 6);  // still drawn on page 0
  EXPECT_EQ(s.pixel(0, 25, 25), 6);
  EXPECT_EQ(tally(s, 1, {0, 0}, {-1, -1}, 0).outside, 0);
  s.showPage(0);
  EXPECT_EQ(s.displayPage(), 0);
  EXPECT_THROW(s.showPage(2), FatalError);
}

TEST_F(ScreenTest, TextColourOutsideTheEightIsRefused) {
  s.setTextColour(3);
  EXPECT_EQ(s.textColour(), 3);
  // EXPECT_THROW would check only the type; catching the error by hand lets the test check its
  // number too. 8 is the first value above the range 0 to 7.
  try {
    s.setTextColour(8);
    FAIL() << "no error";
  } catch (const FatalError& e) {
    EXPECT_EQ(e.number, 5);
  }
}

TEST_F(ScreenTest, ChangeCountGrowsOnlyForVisibleChanges) {
  uint64_t last = s.changeCount();
  // Every call moves the mark forward, so an answer covers just what happened since the previous
  // call. Calling it twice in a row would give false the second time.
  auto changed = [&] {
    const bool grew = s.changeCount() > last;
    last = s.changeCount();
    return grew;
  };
  s.fillBox({0, 0}, {15, 15}, 3);
  EXPECT_TRUE(changed());
  s.fillBox({0, 0}, {15, 15}, 3);  // the same again
  EXPECT_FALSE(changed());
  // Both land inside the square that already has colour 3, so neither alters a pixel.
  s.drawLine({0, 0}, {15, 0}, 3);
  s.setPixel({5, 5}, 3);
  EXPECT_FALSE(changed());
  s.setPixel({5, 5}, 4);
  EXPECT_TRUE(changed());

  s.moveCursor(3, 10);
  s.printText("STATUS", false);
  EXPECT_TRUE(changed());
  // Printing leaves the cursor at column 16, behind the six letters. Without this move the second
  // text would fill other cells and count as a change.
  s.moveCursor(3, 10);
  s.printText("STATUS", false);  // reprinting the same bytes over the same cells
  EXPECT_FALSE(changed());
  s.moveCursor(3, 10);
  s.printText("STATUs", false);
  EXPECT_TRUE(changed());

  s.showPage(1);
  EXPECT_TRUE(changed());
  s.showPage(1);
  EXPECT_FALSE(changed());
  // The hidden page does change here, but the count stays put until that page is shown again.
  s.fillBox({100, 100}, {120, 120}, 5);  // drawn on page 0 while page 1 is shown
  EXPECT_FALSE(changed());
  s.showPage(0);
  EXPECT_TRUE(changed());
}

TEST_F(ScreenTest, CopiesAreIndependent) {
  s.setPixel({7, 7}, 9);
  Screen copy = s;
  // With shared pixel storage, this would turn the original's 9 into 1 as well.
  copy.setPixel({7, 7}, 1);
  EXPECT_EQ(s.pixel(7, 7), 9);
  EXPECT_EQ(copy.pixel(7, 7), 1);
}

}  // namespace
}  // namespace qv
