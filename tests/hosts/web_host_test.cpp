// The web page's host on a fake page with its own clock: quick clicks are latched, the focusing
// click is dropped, positions are mapped and clamped, the pace, the unpaced turns, a hidden page
// takes no samples, the line entry with the input method, the key wait, frames only on change,
// the pointer's picture, samples by grant, and the page's requests.
#include "page/web_host.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/line_input.h"
#include "platform/overlay.h"
#include "platform/screen.h"
#include "platform/sjis.h"

namespace qv {
namespace {

// Events come at their times on the page's clock, which moves only when the host waits (or the
// test moves it). A host that would wait for ever ends the run instead.
class FakePage : public Page {
 public:
  double now() override { return clock; }
  void wait(double deadline) override {
    ++waits;
    if (clock > kGiveUpMs) throw ProgramEnd{99};
    double next = std::max(clock, deadline);
    if (!scheduled.empty() && scheduled.front().time < next)
      next = std::max(clock, scheduled.front().time);
    clock = next;
  }
  bool nextEvent(PageEvent& event) override {
    if (scheduled.empty() || scheduled.front().time > clock) return false;
    event = scheduled.front();
    scheduled.pop_front();
    return true;
  }
  void present(std::span<const uint32_t> frame) override {
    presents.push_back(clock);
    lastFrame.assign(frame.begin(), frame.end());
  }
  void setPointer(std::span<const uint32_t> picture, int width, int height) override {
    pointer.assign(picture.begin(), picture.end());
    pointerWidth = width;
    pointerHeight = height;
    ++pointerChanges;
  }
  void setEntry(bool active, const CellRect& cell) override {
    entryActive = active;
    entries.emplace_back(active, cell);
  }
  void showHelp(std::span<const uint32_t> picture) override {
    help.assign(picture.begin(), picture.end());
    helpPictures.push_back(help);
    ++helpShown;
  }
  void beep() override { ++beeps; }
  void toggleMute() override { ++muteToggles; }
  void expose(const PageStatus&) override { ++exposed; }

  // Queues an event at `at` ms (now, when not given).
  PageEvent& at(double at, PageEvent::Kind kind) {
    PageEvent e;
    e.kind = kind;
    e.time = at;
    // In time order, so that nextEvent can take the front.
    auto place = scheduled.begin();
    while (place != scheduled.end() && place->time <= at) ++place;
    return *scheduled.insert(place, e);
  }
  PageEvent& move(double at, double x, double y, double width = 640, double height = 400) {
    PageEvent& e = this->at(at, PageEvent::kPointerMove);
    e.x = x;
    e.y = y;
    e.width = width;
    e.height = height;
    return e;
  }
  PageEvent& button(double at, bool down, int button = 0, double x = 100, double y = 100) {
    PageEvent& e = this->at(at, down ? PageEvent::kButtonDown : PageEvent::kButtonUp);
    e.button = button;
    e.x = x;
    e.y = y;
    return e;
  }
  PageEvent& key(double at, PageEvent::Key key, bool composing = false) {
    PageEvent& e = this->at(at, PageEvent::kKeyDown);
    e.key = key;
    e.composing = composing;
    return e;
  }
  PageEvent& text(double at, PageEvent::Kind kind, const std::string& utf8) {
    PageEvent& e = this->at(at, kind);
    e.text = utf8;
    return e;
  }
  PageEvent& request(double at, PageEvent::Request request, int value) {
    PageEvent& e = this->at(at, PageEvent::kRequest);
    e.request = request;
    e.value = value;
    return e;
  }

  static constexpr double kGiveUpMs = 1e7;
  double clock = 1000;
  int waits = 0;
  std::deque<PageEvent> scheduled;
  std::vector<double> presents;
  std::vector<uint32_t> lastFrame;
  std::vector<uint32_t> pointer;
  int pointerWidth = -1;
  int pointerHeight = -1;
  int pointerChanges = 0;
  bool entryActive = false;
  std::vector<std::pair<bool, CellRect>> entries;
  int beeps = 0;
  int muteToggles = 0;
  int exposed = 0;
  std::vector<uint32_t> help;
  std::vector<std::vector<uint32_t>> helpPictures;
  int helpShown = 0;
};

class WebHostTest : public ::testing::Test {
 protected:
  FakePage page;
};

TEST_F(WebHostTest, ExposesItsStatusOnce) {
  WebHost host(page, 60);
  EXPECT_EQ(page.exposed, 1);
  EXPECT_EQ(host.status().pace, 60);
}

// Each press and release between two samples reaches the game in a sample of its own, in
// order, as in the window: two quick clicks are two clicks, and two buttons held together are
// let go one by one (left down, right down, left up, right up leaves none down).
TEST_F(WebHostTest, EveryPressAndReleaseBetweenSamplesIsSeenInOrder) {
  struct Case {
    const char* what;
    std::vector<std::pair<bool, int>> changes;   // down?, button (0 left, 2 right)
    std::vector<std::pair<bool, bool>> samples;  // left, right
  };
  const Case cases[] = {
      {"a left click, then a right click",
       {{true, 0}, {false, 0}, {true, 2}, {false, 2}},
       {{true, false}, {false, false}, {false, true}, {false, false}, {false, false}}},
      {"the chord",
       {{true, 0}, {true, 2}, {false, 0}, {false, 2}},
       {{true, false}, {true, true}, {false, true}, {false, false}, {false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePage fresh;
    WebHost host(fresh, 0);
    for (const auto& [down, button] : c.changes) fresh.button(fresh.clock, down, button);
    fresh.clock += 20;  // after the first turn of an unpaced run
    for (size_t i = 0; i < c.samples.size(); ++i) {
      const MouseSample s = host.sampleMouse();
      EXPECT_EQ(s.left, c.samples[i].first) << i;
      EXPECT_EQ(s.right, c.samples[i].second) << i;
    }
    EXPECT_EQ(host.status().buttons, 0);
  }
}

TEST_F(WebHostTest, AButtonHeldStaysDownUntilReleased) {
  WebHost host(page, 60);
  page.button(page.clock, true, 0);
  EXPECT_TRUE(host.sampleMouse().left);
  EXPECT_TRUE(host.sampleMouse().left);
  page.button(page.clock, false, 0);
  EXPECT_FALSE(host.sampleMouse().left);
}

TEST_F(WebHostTest, TheClickThatFocusesThePageDoesNothing) {
  struct Case {
    const char* what;
    double focusAt;
    double downAt;
    bool seen;
  };
  const Case cases[] = {
      // Samples fall at 900 + 16.67 n: each pair below comes between two of them.
      {"focus, then the press", 1001, 1012, false},
      {"the press, then the focus", 1010, 1001, false},
      {"a press long after the focus", 1001, 1500, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    FakePage fresh;
    fresh.clock = 900;
    WebHost host(fresh, 60);
    fresh.at(c.focusAt, PageEvent::kFocus);
    fresh.button(c.downAt, true);
    fresh.button(c.downAt + 5, false);
    bool pressed = false;
    for (int i = 0; i < 60; ++i) pressed = host.sampleMouse().left || pressed;
    EXPECT_EQ(pressed, c.seen);
  }
}

TEST_F(WebHostTest, PositionsAreMappedFromTheCanvasAndClamped) {
  struct Case {
    double x, y, width, height;
    int16_t gameX, gameY;
  };
  const Case cases[] = {
      {0, 0, 640, 400, 0, 0},
      {639.9, 399.9, 640, 400, 639, 399},
      {641, 401, 1280, 800, 320, 200},
      {-30, -1, 1280, 800, 0, 0},
      {5000, 5000, 1280, 800, 639, 399},
      {213.4, 133.4, 426.67, 266.67, 320, 200},
  };
  WebHost host(page, 0);
  for (const Case& c : cases) {
    page.move(page.clock, c.x, c.y, c.width, c.height);
    page.clock += 20;
    const MouseSample s = host.sampleMouse();
    EXPECT_EQ(s.x, c.gameX) << c.x;
    EXPECT_EQ(s.y, c.gameY) << c.y;
    EXPECT_EQ(host.status().pointerX, c.gameX);
  }
}

TEST_F(WebHostTest, SamplesComeAtThePace) {
  WebHost host(page, 60);
  const double start = page.clock;
  for (int i = 0; i < 61; ++i) host.sampleMouse();
  // The first at once, then one each sixtieth of a second.
  EXPECT_NEAR(page.clock - start, 1000.0, 1.0);
  EXPECT_EQ(host.status().samples, 61);
}

TEST_F(WebHostTest, AnUnpacedRunGivesTheBrowserATurnAboutEveryTenMilliseconds) {
  WebHost host(page, 0);
  // Each pass of the game costs two microseconds here: 100,000 passes are 200 ms.
  for (int i = 0; i < 100000; ++i) {
    host.sampleMouse();
    page.clock += 0.002;
  }
  EXPECT_GE(page.waits, 15);
  EXPECT_LE(page.waits, 25);
}

TEST_F(WebHostTest, UnpacedSamplesRepeatUntilTheClockIsReadAgain) {
  WebHost host(page, 0);
  for (int i = 0; i < 1000; ++i) {
    host.sampleMouse();
    page.clock += 0.0001;
  }
  const int64_t repeated = host.repeatedSamples();
  EXPECT_GT(repeated, 0);
  const double samples = host.status().samples;
  const int waits = page.waits;
  host.skipRepeatedSamples(repeated);
  EXPECT_EQ(host.status().samples, samples + static_cast<double>(repeated));
  EXPECT_EQ(host.repeatedSamples(), 0);  // the next sample reads the clock
  host.sampleMouse();
  EXPECT_EQ(page.waits, waits);
}

TEST_F(WebHostTest, NoSampleRepeatsAfterALatchedPressOrWhenPaced) {
  WebHost unpaced(page, 0);
  page.button(page.clock, true);
  page.button(page.clock, false);
  page.clock += 20;
  EXPECT_TRUE(unpaced.sampleMouse().left);
  EXPECT_EQ(unpaced.repeatedSamples(), 0);  // the next sample has the button up
  FakePage other;
  WebHost paced(other, 60);
  for (int i = 0; i < 5; ++i) {
    paced.sampleMouse();
    EXPECT_EQ(paced.repeatedSamples(), 0);
  }
  WebHost granted(other, kPacePerGrant);
  EXPECT_EQ(granted.repeatedSamples(), 0);
}

TEST_F(WebHostTest, AHiddenPageTakesNoSamples) {
  WebHost host(page, 60);
  const double hiddenAt = page.clock + 100;
  const double shownAt = page.clock + 60000;
  page.at(hiddenAt, PageEvent::kVisibility).hidden = true;
  page.at(shownAt, PageEvent::kVisibility).hidden = false;
  std::vector<double> times;
  for (int i = 0; i < 20; ++i) {
    host.sampleMouse();
    times.push_back(page.clock);
  }
  for (double t : times) EXPECT_FALSE(t > hiddenAt && t < shownAt) << "a sample at " << t;
  EXPECT_GE(times.back(), shownAt);
  EXPECT_EQ(host.status().hidden, 0);
}

TEST_F(WebHostTest, PacingByGrantsTakesExactlyTheSamplesGranted) {
  WebHost host(page, kPacePerGrant);
  page.request(page.clock + 50, PageEvent::kGrantSamples, 3);
  for (int i = 0; i < 3; ++i) host.sampleMouse();
  EXPECT_EQ(host.status().granted, 0);
  EXPECT_EQ(host.status().samples, 3);
  // No more without a grant: the fake page gives up rather than wait for ever.
  EXPECT_THROW(host.sampleMouse(), ProgramEnd);
}

TEST_F(WebHostTest, ThePageSetsThePace) {
  WebHost host(page, kPacePerGrant);
  page.request(page.clock + 10, PageEvent::kSetPace, 0);
  host.sampleMouse();
  EXPECT_EQ(host.status().pace, 0);
  const double before = page.clock;
  for (int i = 0; i < 1000; ++i) host.sampleMouse();
  EXPECT_LT(page.clock - before, 50);  // unpaced: no waiting between samples
}

class WebHostScreenTest : public WebHostTest {
 protected:
  WebHostScreenTest() : host(page, 60) { host.attach(screen); }
  Screen screen;
  WebHost host;
};

TEST_F(WebHostScreenTest, AFrameIsPresentedOnlyWhenThePictureChanged) {
  host.sampleMouse();
  host.sampleMouse();
  ASSERT_EQ(page.presents.size(), 1u);  // the first picture
  for (int i = 0; i < 30; ++i) host.sampleMouse();
  EXPECT_EQ(page.presents.size(), 1u);
  screen.printText(toSjis("ABC"), false);
  host.sampleMouse();
  host.sampleMouse();
  ASSERT_EQ(page.presents.size(), 2u);
  std::vector<uint32_t> expected(kPagePixels);
  composeFrame(screen, expected);
  EXPECT_EQ(page.lastFrame, expected);
  // Confirmed while waiting for the last sample taken, before the game had it.
  EXPECT_EQ(host.status().frameSample, host.status().samples - 1);
}

TEST_F(WebHostScreenTest, FramesComeAtMostOncePerDisplayRefresh) {
  WebHost fast(page, 0);
  fast.attach(screen);
  for (int i = 0; i < 20000; ++i) {
    screen.printText(toSjis("x"), false);
    fast.sampleMouse();
    page.clock += 0.01;
  }
  // 200 ms of changes: the first frame, then at most one each 1/60 s.
  EXPECT_LE(page.presents.size(), 14u);
  EXPECT_GE(page.presents.size(), 2u);
  for (size_t i = 1; i < page.presents.size(); ++i) {
    EXPECT_GE(page.presents[i] - page.presents[i - 1], 1000.0 / 60 - 1e-9);
  }
}

TEST_F(WebHostScreenTest, ThePointerIsTheGamesPictureAtTheCanvasScale) {
  page.at(page.clock, PageEvent::kResize).scale = 3;
  host.setPointerVisible(true);
  host.sampleMouse();
  EXPECT_EQ(page.pointerWidth, kPointerWidth * 3);
  EXPECT_EQ(page.pointerHeight, kPointerHeight * 3);
  EXPECT_EQ(page.pointer, pointerImage(3, 3));
  EXPECT_EQ(host.status().pointerVisible, 1);
  const int changes = page.pointerChanges;
  host.sampleMouse();
  EXPECT_EQ(page.pointerChanges, changes);  // nothing changed, nothing sent
  // Hidden and shown again between two samples: the page never sees it flicker.
  host.setPointerVisible(false);
  host.setPointerVisible(true);
  host.sampleMouse();
  EXPECT_EQ(page.pointerChanges, changes);
  host.setPointerVisible(false);
  host.sampleMouse();
  EXPECT_TRUE(page.pointer.empty());
  EXPECT_EQ(page.pointerWidth, 0);
  EXPECT_EQ(host.status().pointerVisible, 0);
}

TEST_F(WebHostScreenTest, ALineEntryTakesTypingAndTheInputMethodsText) {
  screen.moveCursor(5, 10);
  LineEditor editor(screen, 5, 10, 18);
  const double t = page.clock;
  page.text(t + 10, PageEvent::kText, "Ab");
  page.key(t + 20, PageEvent::kBackspace);
  page.text(t + 30, PageEvent::kComposition, "と");
  page.key(t + 31, PageEvent::kEnter);  // composing: the input method's
  page.text(t + 40, PageEvent::kComposition, "");
  page.key(t + 41, PageEvent::kEnter, /*composing=*/true);  // the Enter that commits
  page.text(t + 42, PageEvent::kText, "都市");
  page.key(t + 50, PageEvent::kModifier);
  page.key(t + 60, PageEvent::kEnter);
  host.editLine(editor);
  EXPECT_EQ(editor.text(), toSjis("A都市"));
  EXPECT_FALSE(page.entryActive);
  EXPECT_EQ(host.status().entryActive, 0);
  EXPECT_GE(page.clock, t + 60);
}

TEST_F(WebHostScreenTest, TheEntryFieldStandsOverTheTextCursor) {
  screen.moveCursor(5, 10);
  LineEditor editor(screen, 5, 10, 18);
  page.text(page.clock + 10, PageEvent::kText, "ＡＢ");
  page.key(page.clock + 20, PageEvent::kBackspace);
  page.key(page.clock + 30, PageEvent::kEnter);
  host.editLine(editor);
  // Placed at column 10 of row 5, moved past the two full-width characters, back over the one
  // erased, then put away.
  struct Placing {
    bool active;
    int x, y;
  };
  const std::vector<Placing> expected = {
      {true, 72, 64}, {true, 104, 64}, {true, 88, 64}, {false, 0, 0}};
  ASSERT_EQ(page.entries.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(page.entries[i].first, expected[i].active);
    if (!expected[i].active) continue;
    EXPECT_EQ(page.entries[i].second.x, expected[i].x);
    EXPECT_EQ(page.entries[i].second.y, expected[i].y);
    EXPECT_EQ(page.entries[i].second.w, 8);
    EXPECT_EQ(page.entries[i].second.h, 16);
  }
  EXPECT_EQ(editor.text(), toSjis("Ａ"));
  EXPECT_EQ(host.status().entryRow, 5);
  EXPECT_EQ(host.status().entryColumn, 12);
}

TEST_F(WebHostScreenTest, AFullRowKeepsTheFieldOnItsLastCell) {
  screen.moveCursor(25, 79);
  LineEditor editor(screen, 25, 79, 0);
  page.text(page.clock + 10, PageEvent::kText, "12");
  page.key(page.clock + 20, PageEvent::kEnter);
  host.editLine(editor);
  EXPECT_EQ(editor.text(), "12");
  ASSERT_GE(page.entries.size(), 2u);
  const CellRect last = page.entries[page.entries.size() - 2].second;
  EXPECT_EQ(last.x, 8 * 79);
  EXPECT_EQ(last.y, 16 * 24);
}

TEST_F(WebHostScreenTest, AKeyWaitTakesANewKeyOnly) {
  page.key(page.clock, PageEvent::kOtherKey);  // typed before the wait
  page.key(page.clock + 100, PageEvent::kModifier);
  page.key(page.clock + 200, PageEvent::kOtherKey).repeat = true;
  page.key(page.clock + 300, PageEvent::kOtherKey);
  const double t = page.clock;
  host.waitForKey();
  EXPECT_GE(page.clock, t + 300);
  EXPECT_EQ(host.status().waitingForKey, 0);
}

TEST_F(WebHostScreenTest, ThePagesRequestsReachTheHandlerAtAWait) {
  std::vector<int> seen;
  host.setRequestHandler([&](const PageEvent& e) { seen.push_back(e.request * 10 + e.value); });
  page.request(page.clock + 5, PageEvent::kExportSlot, 2);
  page.request(page.clock + 6, PageEvent::kImportSlot, 3);
  for (int i = 0; i < 3; ++i) host.sampleMouse();
  EXPECT_EQ(seen, (std::vector<int>{12, 23}));
}

std::vector<TextPage> threeHelpPages() {
  std::vector<TextPage> pages(3);
  for (size_t i = 0; i < pages.size(); ++i)
    pages[i].rows = {toSjis("Page " + std::to_string(i + 1))};
  return pages;
}

TEST_F(WebHostScreenTest, F1ShowsTheHelpOverTheCanvasAndTheGameWaits) {
  host.setHelpPages(threeHelpPages());
  EXPECT_EQ(host.status().helpPages, 3);
  host.sampleMouse();
  const std::vector<uint32_t> before = page.lastFrame;
  const double t = page.clock;
  page.key(t + 5, PageEvent::kHelpKey);
  page.key(t + 100, PageEvent::kNextPage);
  page.key(t + 200, PageEvent::kNextPage);
  page.key(t + 300, PageEvent::kNextPage);  // stays on the last page
  page.key(t + 400, PageEvent::kPreviousPage);
  page.key(t + 500, PageEvent::kEscape);
  // The sample after F1 comes only once the help is put away.
  host.sampleMouse();
  host.sampleMouse();
  EXPECT_GE(page.clock, t + 500);
  EXPECT_EQ(host.status().helpPage, -1);
  EXPECT_TRUE(page.help.empty());
  EXPECT_EQ(page.helpShown, 5);       // pages 1, 2, 3, 2, then none
  EXPECT_EQ(page.lastFrame, before);  // the game's picture never had the help in it
}

// N shows the needs view on the layer over the picture, the game going on beneath it, and
// hides it again; the game's picture (the canvas a screenshot takes) never has it.
TEST_F(WebHostScreenTest, NShowsTheNeedsViewOverTheCanvas) {
  std::optional<Point> drawnWith;
  host.setNeedsView([&](std::span<uint32_t> frame, std::optional<Point> pointer) {
    frame[0] = 0xFF123456;
    drawnWith = pointer;
  });
  host.sampleMouse();
  const std::vector<uint32_t> before = page.lastFrame;
  const double t = page.clock;
  page.key(t + 5, PageEvent::kNeedsKey);
  while (page.clock < t + 100) host.sampleMouse();  // the game goes on meanwhile
  ASSERT_FALSE(page.help.empty());
  EXPECT_EQ(page.help[0], 0xFF123456u);
  EXPECT_TRUE(drawnWith.has_value());
  EXPECT_EQ(page.lastFrame, before) << "the needs view went into the game's picture";
  page.key(page.clock + 5, PageEvent::kNeedsKey);
  const double t2 = page.clock;
  while (page.clock < t2 + 100) host.sampleMouse();
  EXPECT_TRUE(page.help.empty()) << "the needs view stayed";
}

TEST_F(WebHostScreenTest, TheHelpIsDrawnWithTheGamesGlyphsAndAClickPutsItAway) {
  host.setHelpPages(threeHelpPages());
  host.sampleMouse();
  page.request(page.clock + 1, PageEvent::kToggleHelp, 0);
  page.button(page.clock + 50, true);
  page.button(page.clock + 60, false);
  const MouseSample s = host.sampleMouse();
  EXPECT_FALSE(s.left);  // the click that put the help away is not the game's
  std::vector<uint32_t> expected(kPagePixels);
  drawTextPage(expected, threeHelpPages()[0], 0, 3);
  ASSERT_EQ(page.helpPictures.size(), 2u);
  EXPECT_EQ(page.helpPictures[0], expected);
  EXPECT_TRUE(page.helpPictures[1].empty());
  // The pointer showed over the help, to click it away, and went with it.
  EXPECT_EQ(page.pointerWidth, 0);
  EXPECT_GE(page.pointerChanges, 2);
}

TEST_F(WebHostScreenTest, NoHelpDuringAnEntryOrWithoutPages) {
  page.key(page.clock + 1, PageEvent::kHelpKey);
  host.sampleMouse();
  host.sampleMouse();
  EXPECT_EQ(page.helpShown, 0);  // no pages: F1 does nothing
  host.setHelpPages(threeHelpPages());
  screen.moveCursor(5, 10);
  LineEditor editor(screen, 5, 10, 18);
  page.key(page.clock + 5, PageEvent::kHelpKey);
  page.request(page.clock + 6, PageEvent::kToggleHelp, 0);
  page.key(page.clock + 10, PageEvent::kEnter);
  host.editLine(editor);
  EXPECT_EQ(page.helpShown, 0);
  EXPECT_EQ(host.status().helpPage, -1);
}

TEST_F(WebHostScreenTest, TheBeepGoesToThePage) {
  host.beep();
  EXPECT_EQ(page.beeps, 1);
  EXPECT_EQ(host.status().beeps, 1);
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

PageEvent& touchAt(FakePage& page, PageEvent::Kind kind, double at, double x, double y) {
  PageEvent& e = page.at(at, kind);
  e.x = x;
  e.y = y;
  return e;
}

// A tap somewhere new is first a move there, then the click, each in a sample of its own (a
// tap on the save button after one on the mini-map opens the dialog at once); a touch held
// still half a second is a right click, and its lift nothing more.
TEST_F(WebHostTest, ATapMovesThereFirstAndAHeldTouchIsARightClick) {
  WebHost host(page, 60);
  host.sampleMouse();
  const double t = page.clock;
  touchAt(page, PageEvent::kTouchStart, t + 1, 500.5, 300.5);
  touchAt(page, PageEvent::kTouchEnd, t + 60, 500.5, 300.5);
  std::vector<MouseSample> seen;
  for (int i = 0; i < 8; ++i) seen.push_back(host.sampleMouse());
  const auto firstPressed = std::find_if(seen.begin(), seen.end(), [](auto& s) { return s.left; });
  ASSERT_NE(firstPressed, seen.end());
  ASSERT_NE(firstPressed, seen.begin());
  EXPECT_EQ(firstPressed[-1].x, 500);  // the sample before the press is there already
  EXPECT_FALSE(firstPressed[-1].left);
  EXPECT_FALSE(firstPressed[1].left);

  const double u = page.clock;
  touchAt(page, PageEvent::kTouchStart, u + 1, 30.5, 200.5);
  // Moving less than the still radius is still held still.
  touchAt(page, PageEvent::kTouchMove, u + 100, 33.5, 203.5);
  touchAt(page, PageEvent::kTouchEnd, u + 2000, 33.5, 203.5);
  int rights = 0, lefts = 0;
  double rightAt = 0;
  while (page.clock < u + 2100) {
    const MouseSample s = host.sampleMouse();
    if (s.right && !rights++) rightAt = page.clock;
    lefts += s.left ? 1 : 0;
  }
  EXPECT_EQ(rights, 1);
  EXPECT_EQ(lefts, 0);
  EXPECT_NEAR(rightAt, u + 1 + InputModel::kLongPressMs, 20);
  EXPECT_EQ(host.status().longPresses, 1);
}

TEST_F(WebHostTest, ATouchThatMovesDragsWithTheLeftButton) {
  WebHost host(page, 60);
  host.sampleMouse();
  const double t = page.clock;
  touchAt(page, PageEvent::kTouchStart, t + 1, 100.5, 100.5);
  touchAt(page, PageEvent::kTouchMove, t + 40, 140.5, 100.5);
  touchAt(page, PageEvent::kTouchMove, t + 80, 180.5, 100.5);
  touchAt(page, PageEvent::kTouchEnd, t + 900, 180.5, 100.5);
  bool pressedAtStart = false, draggedTo180 = false, right = false;
  while (page.clock < t + 1000) {
    const MouseSample s = host.sampleMouse();
    pressedAtStart = pressedAtStart || (s.left && s.x == 100);
    draggedTo180 = draggedTo180 || (s.left && s.x == 180);
    right = right || s.right;
  }
  EXPECT_TRUE(pressedAtStart);
  EXPECT_TRUE(draggedTo180);
  EXPECT_FALSE(right) << "a drag held past half a second became a right click";
  EXPECT_EQ(host.status().buttons, 0);
}

TEST_F(WebHostTest, TabFastForwardsAtTheFactorTimesThePaceAndPPauses) {
  WebHost host(page, 60);
  host.setFastForwardFactor(8);
  host.sampleMouse();
  page.key(page.clock, PageEvent::kFastForward);
  host.sampleMouse();
  double start = page.clock;
  for (int i = 0; i < 48; ++i) host.sampleMouse();
  EXPECT_NEAR(page.clock - start, 47 * 1000.0 / 480, 1);  // the first at once
  EXPECT_EQ(host.status().fastForward, 1);
  page.key(page.clock, PageEvent::kFastForward);
  host.sampleMouse();
  start = page.clock;
  for (int i = 0; i < 6; ++i) host.sampleMouse();
  EXPECT_NEAR(page.clock - start, 5 * 1000.0 / 60, 1);
  EXPECT_EQ(host.status().fastForward, 0);

  // P holds the samples until pressed again; M asks the page to mute, outside an entry.
  const double t = page.clock;
  page.key(t + 1, PageEvent::kPause);
  page.key(t + 3000, PageEvent::kPause);
  page.key(t + 3001, PageEvent::kMute);
  for (int i = 0; i < 3; ++i) host.sampleMouse();
  EXPECT_GE(page.clock, t + 3000) << host.status().paused;
  EXPECT_EQ(host.status().paused, 0);
  EXPECT_EQ(page.muteToggles, 1);
  EXPECT_GE(page.helpShown, 2);  // the pause mark shown over the canvas, then taken away
}

}  // namespace
}  // namespace qv
