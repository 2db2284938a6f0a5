// The window's layout and pointer mapping: whole-number scales with black bars, the 4:3
// picture, the display's pixel density, clamping, and the opening scale.
#include "window/view_layout.h"

#include <gtest/gtest.h>

namespace qv {
namespace {

// The expected scale is the smaller of the whole times 640 goes into the output width and 400 (480
// for 4:3) into its height, but at least 1. What is left on each axis is halved for the offset:
// 1920 x 1080 gives min(3, 2) = 2, so x = (1920 - 1280) / 2 = 320 and y = (1080 - 800) / 2 = 140.
TEST(ViewLayoutTest, LargestWholeScaleCentredWithBars) {
  struct Case {
    int outputW, outputH;
    bool aspect;
    // scale and prescale are checked apart because they differ in the last case: 3200 is five
    // times 640, while 2400 is six times 400.
    int x, y, w, h, scale, prescale;
  };
  const Case cases[] = {
      {640, 400, false, 0, 0, 640, 400, 1, 1},
      {1280, 800, false, 0, 0, 1280, 800, 2, 2},
      {1920, 1200, false, 0, 0, 1920, 1200, 3, 3},
      {1920, 1080, false, 320, 140, 1280, 800, 2, 2},  // height limits: bars all round
      {2000, 1200, false, 40, 0, 1920, 1200, 3, 3},    // bars left and right
      {1300, 1300, false, 10, 250, 1280, 800, 2, 2},   // bars above and below
      {641, 401, false, 0, 0, 640, 400, 1, 1},         // odd pixel of bar right and bottom
      {600, 300, false, -20, -50, 640, 400, 1, 1},     // never below scale 1
      {640, 480, true, 0, 0, 640, 480, 1, 1},
      {1280, 960, true, 0, 0, 1280, 960, 2, 2},
      {1920, 1440, true, 0, 0, 1920, 1440, 3, 3},
      {1920, 1200, true, 320, 120, 1280, 960, 2, 2},
      {2560, 1440, true, 320, 0, 1920, 1440, 3, 3},
      {3200, 2400, true, 0, 0, 3200, 2400, 5, 6},
  };
  for (const Case& c : cases) {
    // A failed EXPECT lets the loop go on, so the trace is what tells which case failed.
    SCOPED_TRACE(testing::Message() << c.outputW << "x" << c.outputH << (c.aspect ? " 4:3" : ""));
    const PictureLayout l = layoutPicture(c.outputW, c.outputH, c.aspect);
    EXPECT_EQ(l.x, c.x);
    EXPECT_EQ(l.y, c.y);
    EXPECT_EQ(l.width, c.w);
    EXPECT_EQ(l.height, c.h);
    EXPECT_EQ(l.scale, c.scale);
    EXPECT_EQ(l.prescale, c.prescale);
  }
}

// A position is multiplied by the density, loses the picture's offset and is divided by the scale,
// dropping the fraction. At density 2, (480, 270) becomes (960, 540), then (640, 400) inside the
// picture, then (320, 200) at scale 2.
TEST(ViewLayoutTest, WindowPositionsMapToScreenPixels) {
  struct Case {
    int outputW, outputH;
    bool aspect;
    Density density;
    double wx, wy;
    int x, y;
  };
  // The 4:3 cases at scale 2 pin the row boundary: a screen row is 960 / 400 = 2.4 output rows
  // high, so y = 122, two below the top at 120, is still row 0, and 123 is row 1.
  const Case cases[] = {
      {640, 400, false, {1, 1}, 0, 0, 0, 0},
      {640, 400, false, {1, 1}, 639, 399, 639, 399},
      {1280, 800, false, {1, 1}, 1, 1, 0, 0},
      {1280, 800, false, {1, 1}, 2, 3, 1, 1},
      {1280, 800, false, {1, 1}, 1279, 799, 639, 399},
      {1920, 1200, false, {1, 1}, 2, 2, 0, 0},
      {1920, 1200, false, {1, 1}, 3, 5, 1, 1},
      {1920, 1200, false, {1, 1}, 1919, 1199, 639, 399},
      // Bars: 320 pixels left and right, 140 above and below.
      {1920, 1080, false, {1, 1}, 320, 140, 0, 0},
      {1920, 1080, false, {1, 1}, 1599, 939, 639, 399},
      {1920, 1080, false, {1, 1}, 960, 540, 320, 200},
      {1920, 1080, false, {1, 1}, 10, 10, 0, 0},          // in the bar: clamped
      {1920, 1080, false, {1, 1}, 1900, 1070, 639, 399},  // in the bar: clamped
      {1920, 1080, false, {1, 1}, -50, 5000, 0, 399},     // outside the window while held
      // Two output pixels per window unit: the window counts 960 x 540.
      {1920, 1080, false, {2, 2}, 160, 70, 0, 0},
      {1920, 1080, false, {2, 2}, 480, 270, 320, 200},
      {1920, 1080, false, {2, 2}, 799.5, 469.5, 639, 399},
      // 4:3: 480 rows per scale, each screen row 1.2 output rows high.
      {640, 480, true, {1, 1}, 0, 5, 0, 4},
      {640, 480, true, {1, 1}, 0, 6, 0, 5},
      {640, 480, true, {1, 1}, 639, 479, 639, 399},
      {1920, 1200, true, {1, 1}, 320, 120, 0, 0},
      {1920, 1200, true, {1, 1}, 321, 122, 0, 0},
      {1920, 1200, true, {1, 1}, 322, 123, 1, 1},
      {1920, 1200, true, {1, 1}, 1599, 1079, 639, 399},
      {1920, 1200, true, {2, 2}, 480, 300, 320, 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outputW << "x" << c.outputH << (c.aspect ? " 4:3" : "")
                                    << " density " << c.density.x << " at " << c.wx << "," << c.wy);
    const PictureLayout l = layoutPicture(c.outputW, c.outputH, c.aspect);
    // The layout comes from layoutPicture, so a wrong offset or scale there fails here too.
    const Point p = windowToScreen(l, c.density, c.wx, c.wy);
    EXPECT_EQ(p.x, c.x);
    EXPECT_EQ(p.y, c.y);
  }
}

// The reverse mapping scales first, then adds the offset, then divides by the density: x = 80
// gives 160, 480 and, at density 2, 240. Width and height take no offset.
TEST(ViewLayoutTest, ScreenRectanglesMapBackToTheWindow) {
  struct Case {
    int outputW, outputH;
    bool aspect;
    Density density;
    int x, y, w, h;
    WindowRect expected;
  };
  // The last case has a fractional height, 16 * 2.4 = 38.4, expected as 38.
  const Case cases[] = {
      {640, 400, false, {1, 1}, 80, 160, 8, 16, {80, 160, 8, 16}},
      {1920, 1080, false, {1, 1}, 80, 160, 8, 16, {480, 460, 16, 32}},
      {1920, 1080, false, {2, 2}, 80, 160, 8, 16, {240, 230, 8, 16}},
      {1920, 1200, true, {1, 1}, 0, 0, 8, 16, {320, 120, 16, 38}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outputW << "x" << c.outputH);
    const WindowRect r = screenToWindow(layoutPicture(c.outputW, c.outputH, c.aspect), c.density,
                                        c.x, c.y, c.w, c.h);
    EXPECT_EQ(r.x, c.expected.x);
    EXPECT_EQ(r.y, c.expected.y);
    EXPECT_EQ(r.w, c.expected.w);
    EXPECT_EQ(r.h, c.expected.h);
  }
}

// The scale is held between 1 and 3: 3840 x 2120 has room for 5 but opens at 3, and 500 x 300
// opens at 1 although the picture does not fit.
TEST(ViewLayoutTest, OpensAtTheLargestScaleThatFitsUpToThree) {
  struct Case {
    int usableW, usableH;
    bool aspect;
    int scale;
  };
  // The same area can open differently by aspect: 1400 rows hold three times 400 but only twice
  // 480.
  const Case cases[] = {
      {800, 600, false, 1},   {1024, 768, false, 1},  {1366, 738, false, 1}, {1920, 1050, false, 2},
      {2560, 1400, false, 3}, {3840, 2120, false, 3}, {500, 300, false, 1},  {1280, 900, true, 1},
      {1920, 1050, true, 2},  {2560, 1400, true, 2},  {3840, 2120, true, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.usableW << "x" << c.usableH << (c.aspect ? " 4:3" : ""));
    EXPECT_EQ(openingScale(c.usableW, c.usableH, c.aspect), c.scale);
  }
}

}  // namespace
}  // namespace qv
