// The static layout and the menu button, dialog box and dialog button in both styles.
#include "screen/widgets.h"

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "model/game.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "support/fake_host.h"

namespace qv {
namespace {

// One probe: the colour number that must stand at a screen position, and a label that only serves
// the failure message.
struct PixelCase {
  int x, y, colour;
  const char* what;
};

// Checks each probe against the screen. EXPECT rather than ASSERT lets the remaining probes run
// after a mismatch, so one failing run lists all wrong pixels of a drawing. The failure is
// reported from inside this helper, so the label and coordinates are what identify the probe.
void expectPixels(const Screen& screen, std::initializer_list<PixelCase> cases) {
  for (const PixelCase& c : cases) {
    EXPECT_EQ(screen.pixel(c.x, c.y), c.colour) << c.what << " at (" << c.x << ", " << c.y << ")";
  }
}

// Stripes of every colour, so that a pixel a widget forgets to paint shows.
void paintBackground(Screen& screen, int shift) {
  // Each column gets one colour, (x + shift) % 16, so neighbouring columns differ and the pattern
  // repeats every 16 columns. With shift 3, column 7 holds 10 and column 57 holds 12, which is how
  // the tests work out what an untouched pixel must be.
  for (int x = 0; x < kScreenWidth; ++x)
    screen.fillBox({x, 0}, {x, kScreenHeight - 1}, (x + shift) % 16);
}

// Takes a snapshot of page 0 that later drawing on the same screen cannot change. It holds one
// byte per pixel, row after row, so pixel (x, y) is at y * kScreenWidth + x.
std::vector<uint8_t> pageCopy(const Screen& screen) {
  return {screen.page(0).begin(), screen.page(0).end()};
}

// The button covers x 8 to 56 and y to y + 15. The face fills x 9 to 54, with the two shadow lines
// to its right at 55 and 56 and below it at y + 14 and y + 15.
TEST(MenuButton, RaisedHasLightFaceAndDarkShadows) {
  auto screen = std::make_unique<Screen>();
  paintBackground(*screen, 3);
  drawMenuButton(*screen, 48, ButtonStyle::Raised);
  // The corners settle which edge wins where two meet: the light left column runs down through the
  // bottom row at (8, 63), while the outer shadow takes the top row's right end at (56, 48). The
  // last three probes lie one pixel outside the button and must still show their stripe.
  expectPixels(*screen, {
                            {8, 48, 7, "top-left"},
                            {30, 48, 7, "top row"},
                            {8, 55, 7, "left column"},
                            {8, 63, 7, "left column, bottom row"},
                            {9, 49, 15, "face corner"},
                            {54, 61, 15, "face corner"},
                            {30, 55, 15, "face"},
                            {55, 55, 8, "inner right shadow"},
                            {30, 62, 8, "inner bottom shadow"},
                            {56, 48, 0, "outer right shadow, top"},
                            {56, 55, 0, "outer right shadow"},
                            {30, 63, 0, "outer bottom shadow"},
                            {7, 55, (7 + 3) % 16, "left of the button untouched"},
                            {57, 55, (57 + 3) % 16, "right of the button untouched"},
                            {30, 64, (30 + 3) % 16, "below the button untouched"},
                        });
}

// Sunken swaps the lighting: dark lines at the top and left, a light line at the right and bottom.
// There is no inner shadow, so the face reaches x 55 and y + 14, where the raised style has its
// shadow.
TEST(MenuButton, SunkenHasDarkFaceAndLightEdgeBelowRight) {
  auto screen = std::make_unique<Screen>();
  drawMenuButton(*screen, 48, ButtonStyle::Sunken);
  // Here the top row and the left column keep their far ends, (56, 48) and (8, 63), so the light
  // right column starts below the top row and the light bottom row starts to the right of the left
  // column.
  expectPixels(*screen, {
                            {9, 49, 0, "inner top-left"},
                            {20, 49, 0, "inner top row"},
                            {9, 60, 0, "inner left column"},
                            {56, 63, 7, "right column, bottom"},
                            {30, 63, 7, "bottom row"},
                            {56, 48, 8, "outer top row"},
                            {56, 50, 7, "right column"},
                            {30, 55, 8, "face"},
                            {55, 55, 8, "face's right column"},
                            {30, 62, 8, "face's bottom row"},
                            {8, 48, 8, "outer top-left"},
                            {8, 63, 8, "outer left column"},
                        });
}

// A button changes state by being drawn over its other style, with nothing erased in between, so
// each style has to cover whatever the other one left.
TEST(MenuButton, EachStylePaintsItsWholeAreaSoRaisingAgainRestoresTheFirstDrawing) {
  // These are 16 times rows 3, 12 and 21: the first and last buttons of the upper group and the
  // last button of the lower group.
  for (int y : {48, 192, 336}) {
    auto screen = std::make_unique<Screen>();
    paintBackground(*screen, 5);
    drawMenuButton(*screen, y, ButtonStyle::Raised);
    const std::vector<uint8_t> raised = pageCopy(*screen);
    drawMenuButton(*screen, y, ButtonStyle::Sunken);
    const std::vector<uint8_t> sunken = pageCopy(*screen);
    // Without this check, a sunken style that drew nothing would pass the restoring check below.
    EXPECT_NE(sunken, raised);
    drawMenuButton(*screen, y, ButtonStyle::Raised);
    // The whole page is compared, so a stray pixel left anywhere outside the button by the sunken
    // drawing fails as well.
    EXPECT_EQ(pageCopy(*screen), raised) << "button at y = " << y;

    // On another background the sunken button looks the same: no pixel of the old one shows.
    auto other = std::make_unique<Screen>();
    // Shifts 5 and 11 give every column a different colour on the two screens; column 8, for
    // instance, holds 13 on one and 3 on the other. A pixel that neither style paints therefore
    // cannot match by chance.
    paintBackground(*other, 11);
    drawMenuButton(*other, y, ButtonStyle::Sunken);
    // Only the button's own 49 by 16 pixels are compared, because the stripes around it differ
    // between the two screens by design. ASSERT ends the test at the first mismatch instead of
    // reporting hundreds.
    for (int py = y; py <= y + 15; ++py)
      for (int px = 8; px <= 56; ++px)
        ASSERT_EQ(other->pixel(px, py), sunken[py * kScreenWidth + px]);
  }
}

// A dialog button spans x 208 to 351 and 18 rows, y to y + 17, two rows more than a menu button.
// The two drawn here cover y 176 to 193 and 240 to 257, so they can share a screen without
// touching.
TEST(DialogButton, RaisedAndSunkenPixels) {
  auto screen = std::make_unique<Screen>();
  drawDialogButton(*screen, 176, ButtonStyle::Raised);
  // Unlike on the menu button, the light top row keeps its right end at (351, 176), and the outer
  // shadow starts below it.
  expectPixels(*screen, {
                            {208, 176, 7, "top-left"},
                            {208, 193, 7, "left column, bottom row"},
                            {300, 185, 15, "face"},
                            {350, 185, 8, "inner right shadow"},
                            {300, 192, 8, "inner bottom shadow"},
                            {351, 185, 0, "outer right shadow"},
                            {300, 193, 0, "outer bottom shadow"},
                            {351, 176, 7, "top row's right end"},
                        });
  drawDialogButton(*screen, 240, ButtonStyle::Sunken);
  // The sunken face runs to x 350 and y + 16, right up to the light lines at 351 and 257.
  expectPixels(*screen, {
                            {208, 240, 8, "outer top-left"},
                            {209, 241, 0, "inner top-left"},
                            {300, 241, 0, "inner top row"},
                            {209, 250, 0, "inner left column"},
                            {351, 250, 7, "right column"},
                            {300, 257, 7, "bottom row"},
                            {300, 250, 8, "face"},
                            {350, 256, 8, "face's far corner"},
                        });
}

// The box spans x 192 to 367 and y 128 to 271. Its edges follow the raised dialog button,
// including the top row that stays light up to its right end.
TEST(DialogBox, RaisedFaceWithShadowsCoversTheDialogArea) {
  auto screen = std::make_unique<Screen>();
  paintBackground(*screen, 1);
  drawDialogBox(*screen);
  // The last four probes sit one pixel beyond each side. With shift 1 they must show 0 at column
  // 191, 1 at column 368 and 13 at column 300.
  expectPixels(*screen, {
                            {192, 128, 7, "top-left"},
                            {192, 271, 7, "left column, bottom"},
                            {367, 128, 7, "top row, right end"},
                            {193, 129, 15, "face corner"},
                            {300, 200, 15, "face"},
                            {365, 269, 15, "face's far corner"},
                            {366, 200, 8, "inner right shadow"},
                            {300, 270, 8, "inner bottom shadow"},
                            {367, 200, 0, "outer right shadow"},
                            {300, 271, 0, "outer bottom shadow"},
                            {191, 200, (191 + 1) % 16, "left of the box untouched"},
                            {368, 200, (368 + 1) % 16, "right of the box untouched"},
                            {300, 127, (300 + 1) % 16, "above the box untouched"},
                            {300, 272, (300 + 1) % 16, "below the box untouched"},
                        });
}

// Drawing while the pointer is on screen has to be bracketed by hiding it and showing it again,
// and the pointer must end up visible as it began.
TEST(DialogButtons, DrawBoxAndThreeRaisedButtonsUnderAHiddenPointer) {
  test::FakeHost host;
  auto platform = std::make_unique<Platform>(host, ".");
  auto game = std::make_unique<Game>(*platform);
  showPointer(*platform);
  // The count is read after the pointer is shown, so that this first change is not mistaken for
  // one made by the drawing.
  const int changes = host.pointerChanges;
  drawDialogButtons(*game);
  EXPECT_EQ(host.pointerChanges, changes + 2);  // hidden for the drawing, shown again after
  EXPECT_TRUE(host.pointerVisible);
  // The buttons start at y 176, 208 and 240, 32 apart and 18 high, which leaves 14 rows of box
  // face between them. The second button's outer shadow is thus at 208 + 17 = 225, and the third
  // ends at 257, above the face probe at 263.
  expectPixels(game->screen, {
                                 {192, 128, 7, "box"},
                                 {300, 150, 15, "box face above the buttons"},
                                 {208, 176, 7, "first button"},
                                 {351, 185, 0, "first button's shadow"},
                                 {208, 208, 7, "second button"},
                                 {300, 225, 0, "second button's shadow"},
                                 {208, 240, 7, "third button"},
                                 {350, 250, 8, "third button's inner shadow"},
                                 {300, 263, 15, "box face below the buttons"},
                             });
}

// Probes sit on both sides of most borders, so a panel, band or well that is shifted or resized by
// a pixel shows up. Bands read from top to bottom as grey line, black line, grey face, light line.
// Wells have a grey outer and a black inner line at the top and left, and a light line at the
// right and bottom.
TEST(Layout, EveryPanelBandAndWellInItsColours) {
  auto screen = std::make_unique<Screen>();
  drawLayout(*screen);
  // The button probes depend on y = 16 * row: row 3 starts at 48, row 16 at 256, and row 21 ends
  // at 351. The gap between rows 12 and 16, y 208 to 255, holds the functions band at 224 to 240.
  // The picture well's lines at 511 and 528, and at 207 and 224, leave an interior of 16 by 16
  // pixels.
  expectPixels(*screen, {
                            {63, 100, 0, "column beside the view"},
                            {62, 100, 8, "column separator"},
                            {10, 50, 15, "category button face"},
                            {56, 48, 0, "category button's right shadow"},
                            {8, 48, 7, "category button's light edge"},
                            {0, 0, 15, "left column face"},
                            {3, 100, 15, "left column face beside the buttons"},
                            {30, 215, 15, "left column face below the category buttons"},
                            {30, 370, 15, "left column face below the command buttons"},
                            {30, 15, 8, "menu band, top line"},
                            {30, 16, 0, "menu band, black line"},
                            {30, 24, 8, "menu band face"},
                            {30, 31, 7, "menu band, bottom line"},
                            {30, 40, 15, "face between menu band and buttons"},
                            {30, 224, 8, "functions band, top line"},
                            {30, 225, 0, "functions band, black line"},
                            {30, 232, 8, "functions band face"},
                            {30, 240, 7, "functions band, bottom line"},
                            {8, 256, 7, "inspect button's light edge"},
                            {30, 262, 15, "inspect button face"},
                            {56, 351, 0, "quit button's shadow"},
                            {30, 350, 8, "quit button's inner shadow"},
                            {496, 100, 7, "right panel edge"},
                            {600, 5, 15, "right panel face"},
                            {64, 5, 7, "top bar, left edge"},
                            {300, 5, 15, "top bar face"},
                            {494, 5, 8, "top bar, right shadow"},
                            {300, 14, 8, "top bar, bottom shadow"},
                            {495, 5, 0, "beside the top bar"},
                            {300, 15, 0, "between top bar and view"},
                            {300, 200, 0, "map view"},
                            {300, 384, 7, "bottom bar, top edge"},
                            {64, 390, 7, "bottom bar, left edge"},
                            {300, 392, 15, "bottom bar face"},
                            {494, 392, 8, "bottom bar, right shadow"},
                            {495, 392, 0, "beside the bottom bar"},
                            {560, 15, 8, "name band, top line"},
                            {560, 16, 0, "name band, black line"},
                            {560, 22, 8, "name band face"},
                            {560, 30, 7, "name band, bottom line"},
                            {510, 46, 8, "mini-map well, outer corner"},
                            {510, 100, 8, "mini-map well, outer left"},
                            {560, 46, 8, "mini-map well, outer top"},
                            {624, 100, 7, "mini-map well, right"},
                            {560, 160, 7, "mini-map well, bottom"},
                            {511, 47, 0, "mini-map well, black from its inner edge"},
                            {560, 100, 0, "mini-map"},
                            {623, 159, 0, "mini-map well interior's far corner"},
                            {625, 100, 15, "panel face right of the mini-map well"},
                            {560, 175, 8, "status band, top"},
                            {560, 176, 0, "status band, black line"},
                            {560, 184, 8, "status band face"},
                            {560, 191, 7, "status band, bottom line"},
                            {510, 206, 8, "picture well, outer"},
                            {511, 215, 0, "picture well, inner left"},
                            {520, 207, 0, "picture well, inner top"},
                            {528, 215, 7, "picture well, right"},
                            {520, 224, 7, "picture well, bottom"},
                            {520, 215, 8, "picture well interior"},
                            {535, 215, 15, "panel face between the wells"},
                            {542, 206, 8, "name well, outer"},
                            {543, 215, 0, "name well, inner left"},
                            {624, 215, 7, "name well, right"},
                            {580, 215, 8, "name well interior"},
                            {510, 240, 8, "upper value well, outer"},
                            {560, 241, 0, "upper value well, inner top"},
                            {560, 303, 7, "upper value well, bottom"},
                            {560, 270, 8, "upper value well interior"},
                            {510, 320, 8, "lower value well, outer"},
                            {511, 350, 0, "lower value well, inner left"},
                            {624, 350, 7, "lower value well, right"},
                            {560, 350, 8, "lower value well interior"},
                            {560, 390, 15, "panel face below the wells"},
                        });
}

TEST(Layout, AllSixteenMenuButtonsAreRaised) {
  auto screen = std::make_unique<Screen>();
  drawLayout(*screen);
  // Rows 13 to 15 are left out because no button stands there; the functions band lies in that
  // gap.
  for (int row : {3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 16, 17, 18, 19, 20, 21}) {
    const int y = 16 * row;
    // Each of the four probes tells the styles apart: a sunken button would give 8, 8, 7 and 7
    // here instead of 7, 15, 0 and 0.
    EXPECT_EQ(screen->pixel(8, y), 7) << "row " << row;
    EXPECT_EQ(screen->pixel(30, y + 7), 15) << "row " << row;
    EXPECT_EQ(screen->pixel(56, y + 7), 0) << "row " << row;
    EXPECT_EQ(screen->pixel(30, y + 15), 0) << "row " << row;
  }
}

}  // namespace
}  // namespace qv
