// The input rules on tables of event sequences: every press and release in a sample of its own
// and in order (two buttons held together among them), the focusing click taken back, a click
// that closes the help or falls in a pause, presses made before a hold dropped, the keys routed
// to the help, the entry, a key wait or the host, and the wait loop's shape on a fake clock.
#include "platform/input_model.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/line_input.h"
#include "platform/screen.h"

namespace qv {
namespace {

// One step of a sequence: an event, or a sample the game takes and what it must report.
struct Step {
  // A sequence can stand as plain data in a table because play turns each kind into one call on
  // the model. Only kSample reads something back and checks it; the rest feed the model.
  enum Kind { kMove, kDown, kUp, kFocus, kKey, kSample, kTouch, kDrag, kLift, kTick, kSecond, kCancel } kind;
  int a = 0;  // the button (kLeftButton, kRightButton), or the key
  int x = 0, y = 0;
  // Milliseconds. Steps built without a time keep 1000, which matters only where the model is
  // handed the time: presses, focus, touch starts, lifts and ticks. Moves, releases, drags and
  // keys are passed on without it.
  double t = 1000;
  // kSample: what it reports ("x,y" and L / R for the buttons down).
  const char* want = "";
};

Step move(int x, int y) {
  return {Step::kMove, 0, x, y};
}
// The time matters only next to a focus step or when the hold test schedules the press, so the
// other sequences leave it at its default.
Step down(int button, int x, int y, double t = 1000) {
  return {Step::kDown, button, x, y, t};
}
Step up(int button, int x, int y) {
  return {Step::kUp, button, x, y};
}
Step focus(double t) {
  return {Step::kFocus, 0, 0, 0, t};
}
Step key(HostKey k) {
  return {Step::kKey, static_cast<int>(k)};
}
// The expected text is a string literal, so the bare pointer kept in the step stays valid for as
// long as the tables do.
Step sample(const char* want) {
  return {Step::kSample, 0, 0, 0, 0, want};
}
Step touch(int x, int y, double t) {
  return {Step::kTouch, 0, x, y, t};
}
Step drag(int x, int y) {
  return {Step::kDrag, 0, x, y};
}
Step lift(int x, int y, double t) {
  return {Step::kLift, 0, x, y, t};
}
Step tick(double t) {
  return {Step::kTick, 0, 0, 0, t};
}
Step secondFinger() {
  return {Step::kSecond};
}
Step cancel() {
  return {Step::kCancel};
}

// The buttons follow the position in a fixed order, left before right, whichever was pressed
// first. Both down at 100,80 gives "100,80 L R", and no button down gives "100,80" alone.
std::string shown(const MouseSample& s) {
  return std::to_string(s.x) + "," + std::to_string(s.y) + (s.left ? " L" : "") +
         (s.right ? " R" : "");
}

constexpr int L = kLeftButton;
constexpr int R = kRightButton;

// The expectations sit among the steps as samples, so a case reads as one timeline of what is fed
// in and what must come out.
struct Case {
  const char* what;
  std::vector<Step> steps;
};

// The model comes in by reference and is not reset, so a caller can prepare it first, or play
// further steps into it later as the hold test does. A failed sample does not stop the sequence;
// later samples are still compared.
void play(InputModel& model, const Case& c) {
  SCOPED_TRACE(c.what);
  int samples = 0;
  for (const Step& s : c.steps) {
    switch (s.kind) {
      case Step::kMove:
        model.moveTo({s.x, s.y});
        break;
      case Step::kDown:
        model.press(static_cast<uint8_t>(s.a), {s.x, s.y}, s.t);
        break;
      case Step::kUp:
        model.release(static_cast<uint8_t>(s.a), {s.x, s.y});
        break;
      case Step::kFocus:
        model.focusGained(s.t);
        break;
      case Step::kKey:
        // Always a fresh press, not a repeat. The returned action is dropped here, and the key
        // table checks it on its own.
        model.keyDown(static_cast<HostKey>(s.a), false);
        break;
      case Step::kTouch:
        model.touchStart({s.x, s.y}, s.t);
        break;
      case Step::kDrag:
        model.touchMovedAway({s.x, s.y});
        break;
      case Step::kLift:
        model.touchEnd({s.x, s.y}, s.t);
        break;
      case Step::kTick:
        // This is how time passes during a touch: the model is told the current time and decides
        // whether the touch has been held long enough.
        model.touchDue(s.t);
        break;
      case Step::kSecond:
        model.secondFinger();
        break;
      case Step::kCancel:
        model.touchCancel();
        break;
      case Step::kSample:
        // Taking a sample uses up a waiting button change, so the number and order of the samples
        // in a case are part of what it tests. The index in the message counts samples only, from
        // 0, not steps.
        EXPECT_EQ(shown(model.take()), s.want) << "sample " << samples;
        ++samples;
        break;
    }
  }
}

// Each button change takes a sample of its own, at the place where it happened. Moves do not
// queue: after a press at 10,10, moves to 50,60 and 70,60 show only as "70,60 L". Once no change
// is waiting, samples repeat the current position and buttons.
TEST(InputModelTest, EveryPressAndReleaseReachesTheGameInOrderWhereItHappened) {
  const Case cases[] = {
      {"the chord: left down, right down, left up, right up leaves no button down",
       {down(L, 100, 80), down(R, 100, 80), up(L, 100, 80), up(R, 100, 80), move(200, 90),
        sample("100,80 L"), sample("100,80 L R"), sample("100,80 R"), sample("100,80"),
        sample("200,90"), sample("200,90")}},
      {"the chord with a sample between each change",
       {down(L, 5, 5), sample("5,5 L"), down(R, 6, 6), sample("6,6 L R"), up(L, 7, 7),
        sample("7,7 R"), up(R, 8, 8), sample("8,8"), move(30, 30), sample("30,30")}},
      {"right first, left let go first",
       {down(R, 1, 1), down(L, 2, 2), up(L, 3, 3), up(R, 4, 4), sample("1,1 R"), sample("2,2 L R"),
        sample("3,3 R"), sample("4,4")}},
      {"a click, then a move elsewhere",
       {move(100, 50), down(L, 100, 50), up(L, 100, 50), move(300, 200), sample("100,50 L"),
        sample("100,50"), sample("300,200")}},
      {"a press, then a drag",
       {down(L, 10, 10), move(50, 60), move(70, 60), sample("10,10 L"), sample("70,60 L"),
        sample("70,60 L")}},
      {"two clicks between two samples",
       {down(L, 1, 1), up(L, 1, 1), down(L, 2, 2), up(L, 2, 2), sample("1,1 L"), sample("1,1"),
        sample("2,2 L"), sample("2,2")}},
      {"a release without its press, and a second press of a button down, change nothing",
       {up(L, 4, 4), sample("4,4"), down(L, 5, 5), down(L, 6, 6), sample("5,5 L"), sample("6,6 L"),
        up(L, 7, 7), sample("7,7"), sample("7,7")}},
      {"a move before the press and the press in the next sample: the jump is seen first",
       {move(400, 300), sample("400,300"), down(L, 400, 300), sample("400,300 L"), up(L, 400, 300),
        sample("400,300")}},
  };
  // A new model for each case, since the pointer, the buttons down and the waiting changes would
  // otherwise carry over into the next one.
  for (const Case& c : cases) {
    InputModel model;
    play(model, c);
  }
}

// A touch has no hover, so a tap away from the pointer takes three samples: the move with no
// button, the press, the release. A touch begun at 1000 is still undecided at 1499 and becomes a
// right click at 1500; lifted at 1600 with no tick between, it is one too. Once it has become a
// drag, time no longer matters.
TEST(InputModelTest, ATapIsALeftClickAHeldTouchARightClickAndATouchElsewhereMovesFirst) {
  const Case cases[] = {
      {"a tap somewhere new: the pointer goes there first, then the click",
       {sample("0,0"), touch(30, 296, 1000), lift(30, 296, 1080), sample("30,296"),
        sample("30,296 L"), sample("30,296"), sample("30,296")}},
      {"a tap after a tap elsewhere (the mini-map, then a button)",
       {touch(500, 300, 1000), lift(500, 300, 1050), sample("500,300"), sample("500,300 L"),
        sample("500,300"), touch(30, 296, 1400), lift(30, 296, 1450), sample("30,296"),
        sample("30,296 L"), sample("30,296")}},
      {"a tap where the pointer already is: no extra sample",
       {touch(0, 0, 1000), lift(0, 0, 1050), sample("0,0 L"), sample("0,0")}},
      {"held still: a right click at 500 ms, and nothing at the lift",
       {sample("0,0"), touch(30, 200, 1000), tick(1499), sample("30,200"), sample("30,200"),
        tick(1500), sample("30,200 R"), sample("30,200"), lift(30, 200, 2000), sample("30,200"),
        sample("30,200")}},
      {"held still and lifted late without a look at the clock: still the right click",
       {touch(30, 200, 1000), lift(30, 200, 1600), sample("30,200"), sample("30,200 R"),
        sample("30,200")}},
      {"a drag: the press where it touched, then the path",
       {touch(100, 100, 1000), drag(120, 100), drag(140, 110), sample("100,100"),
        sample("100,100 L"), sample("140,110 L"), tick(2000), sample("140,110 L"),
        lift(150, 110, 2100), sample("150,110"), sample("150,110")}},
      {"a second finger while the first is held still: the right click at once",
       {touch(30, 200, 1000), tick(1100), secondFinger(), lift(30, 200, 1150), sample("30,200"),
        sample("30,200 R"), sample("30,200"), tick(2000), sample("30,200")}},
      {"a second finger during a drag changes nothing",
       {touch(100, 100, 1000), drag(130, 100), secondFinger(), lift(130, 100, 1200),
        sample("100,100"), sample("100,100 L"), sample("130,100"), sample("130,100")}},
      {"a touch the browser takes over clicks nothing",
       {touch(30, 200, 1000), cancel(), tick(2000), sample("30,200"), sample("30,200")}},
      {"a drag the browser takes over is let go",
       {touch(100, 100, 1000), drag(130, 100), cancel(), sample("100,100"), sample("100,100 L"),
        sample("130,100"), sample("130,100")}},
      {"a move after the long press drags nothing",
       {touch(100, 100, 1000), tick(1600), drag(200, 200), lift(200, 200, 1700), sample("100,100"),
        sample("100,100 R"), sample("100,100"), sample("100,100")}},
  };
  for (const Case& c : cases) {
    InputModel model;
    play(model, c);
  }
  InputModel model;
  // Infinity means no long press is pending, which is also the state before the first touch.
  EXPECT_EQ(model.touchDeadline(), std::numeric_limits<double>::infinity());
  model.touchStart({1, 1}, 1000);
  EXPECT_EQ(model.touchDeadline(), 1000 + InputModel::kLongPressMs);
  // Moving away turns the touch into a drag, so the long press is called off and the deadline goes
  // back to infinity although the finger is still down.
  model.touchMovedAway({30, 1});
  EXPECT_EQ(model.touchDeadline(), std::numeric_limits<double>::infinity());
}

// The focus and the click may arrive in either order, so the model compares their times. A press
// 12 ms after the focus or 9 ms before it is dropped together with its release, while one 500 ms
// after is kept. The pointer still moves to the click, and a press that a sample has already
// reported cannot be taken back.
TEST(InputModelTest, TheClickThatGivesFocusIsTakenBack) {
  const Case cases[] = {
      {"focus, then the press",
       {focus(1000), down(L, 30, 30, 1012), up(L, 30, 30), sample("30,30"), sample("30,30")}},
      {"the press, then the focus",
       {down(L, 30, 30, 1001), focus(1010), sample("30,30"), up(L, 30, 30), sample("30,30")}},
      {"the press, the focus and the release before a sample",
       {down(L, 30, 30, 1001), up(L, 30, 30), focus(1010), sample("30,30"), sample("30,30")}},
      {"a press long after the focus is the game's",
       {focus(1000), down(L, 30, 30, 1500), sample("30,30 L"), up(L, 30, 30), sample("30,30")}},
      {"a press the game has seen is not taken back",
       {down(L, 30, 30, 1001), sample("30,30 L"), focus(1010), sample("30,30 L"), up(L, 30, 30),
        sample("30,30")}},
      {"the other button held on is kept",
       {down(R, 10, 10, 500), sample("10,10 R"), down(L, 20, 20, 1001), focus(1010),
        sample("20,20 R"), up(R, 20, 20), sample("20,20")}},
  };
  for (const Case& c : cases) {
    InputModel model;
    play(model, c);
  }
}

// A fake clock and event queue behind the waits: events are fed at their times.
class FakeLoop : public WaitLoop {
 public:
  double now() override { return clock; }
  // Runs the events whose time has come, in list order. An event is erased only after its callback
  // returns, so a callback must not change the list itself.
  void takeEvents() override {
    while (!events.empty() && events.front().first <= clock) {
      events.front().second();
      events.erase(events.begin());
    }
  }
  // A due time that was reached is cleared. Left in place, it would lie in the past, and a sleep
  // until it would not move the clock on.
  void showIfDue() override {
    ++shows;
    if (clock >= due) due = std::numeric_limits<double>::infinity();
  }
  double nextDue(double) override { return due; }
  // Sleeping takes no real time: the clock jumps to the deadline or to the next event, whichever
  // is earlier. With the clock at 1000, a deadline of 1100 and an event at 1300, it stops at 1100;
  // the next sleep can then reach 1300.
  void sleepUntil(double deadline) override {
    ++sleeps;
    // With no event left and no deadline, the clock jumps to infinity, and the following sleep
    // ends the test here instead of looping without end.
    if (clock > 1e7) throw std::runtime_error("waited for ever");
    double next = std::max(clock, deadline);
    // An event whose time has already passed wakes the loop at once; the inner max keeps the clock
    // from running backwards.
    if (!events.empty()) next = std::min(next, std::max(clock, events.front().first));
    clock = next;
  }
  double clock = 1000;
  double due = std::numeric_limits<double>::infinity();
  int shows = 0;
  int sleeps = 0;
  // Must be kept in the order they are to run, since only the front is looked at: an event with an
  // earlier time waits behind a later one ahead of it.
  std::vector<std::pair<double, std::function<void()>>> events;
};

// No sample is taken before the hold, so the clicks made first are still waiting when it begins.
// The hold must drop them as well as those made during it, whether it ends by the pause key or by
// a click on the help.
TEST(InputModelTest, ClicksBeforeAndDuringAHoldAreNotTheGamesAfterIt) {
  struct HoldCase {
    const char* what;
    std::vector<Step> before;  // then the hold
    // A release carries the default time of 1000, but behind a press at 2000 it waits for that
    // press, and both run at 2000. Alone in the list it runs at the start of the hold.
    std::vector<Step> during;  // at their times; the pause key let go at 5000 ms
    bool help;                 // held by the help (a click closes it), else by the pause key
    double until;              // when the hold ends
  };
  const HoldCase cases[] = {
      {"a click just before pausing, one in the pause",
       {down(L, 50, 50), up(L, 50, 50), key(HostKey::kPause)},
       {down(L, 70, 70, 2000), up(L, 70, 70)},
       false,
       5000},
      {"a press just before pausing, let go in the pause",
       {down(L, 50, 50), key(HostKey::kPause)},
       {up(L, 70, 70)},
       false,
       5000},
      {"both buttons just before pausing",
       {down(L, 50, 50), down(R, 50, 50), up(L, 50, 50), up(R, 50, 50), key(HostKey::kPause)},
       {},
       false,
       5000},
      {"a click just before the help, and the click that closes it",
       {down(L, 60, 60), up(L, 60, 60), key(HostKey::kHelp)},
       {down(L, 70, 70, 2000), up(L, 70, 70)},
       true,
       2000},
  };
  for (const HoldCase& c : cases) {
    SCOPED_TRACE(c.what);
    InputModel model;
    // Without pages the help key would show nothing, and the help case would not be held at all.
    model.setHelpPages(2);
    FakeLoop loop;
    play(model, {c.what, c.before});
    ASSERT_TRUE(model.held());
    for (const Step& step : c.during) {
      // The step is copied into the callback, while the model is shared with it, so the event acts
      // on the model that is being held.
      loop.events.push_back({step.t, [&model, step] { play(model, {"during", {step}}); }});
    }
    // Pause is a toggle, so a second press of the key ends it. It goes in last because its time is
    // later than the steps above.
    if (!c.help) loop.events.push_back({5000, [&] { model.keyDown(HostKey::kPause, false); }});
    EXPECT_TRUE(model.holdWhileHeld(loop));
    EXPECT_FALSE(model.held());
    EXPECT_EQ(loop.clock, c.until);
    loop.takeEvents();
    // Button changes come out one per sample, so a single sample could miss one left waiting
    // behind another.
    for (int i = 0; i < 3; ++i) {
      const MouseSample s = model.take();
      EXPECT_FALSE(s.left || s.right) << "a press from before or in the hold, sample " << i;
    }
  }
}

// The help follows the same rule as the game: a press 10 ms after the focus is ignored and the
// page stays, while one 500 ms after it closes the help. That closing click is used up and does
// not reach the game.
TEST(InputModelTest, AClickClosesTheHelpButNotTheFocusingOne) {
  InputModel model;
  model.setHelpPages(3);
  model.keyDown(HostKey::kHelp, false);
  ASSERT_EQ(model.helpPage(), 0);
  model.focusGained(1000);
  model.press(L, {1, 1}, 1010);  // the click that gave focus: the help stays
  model.release(L, {1, 1});
  EXPECT_EQ(model.helpPage(), 0);
  model.press(L, {1, 1}, 1500);
  // A page of -1 means nothing is shown; pages count from 0.
  EXPECT_EQ(model.helpPage(), -1);
  model.release(L, {1, 1});
  EXPECT_FALSE(model.take().left);
}

// Each row sends one key to a new model in the given state and checks all the results, so a key
// that both acts and leaks elsewhere is caught. P in a key wait, for example, must set keyPressed
// and leave paused false.
TEST(InputModelTest, TheKeysGoToTheHelpTheEntryAKeyWaitOrTheHost) {
  struct KeyCase {
    const char* what;
    HostKey key;
    bool repeat;
    // Selects the preparation made in the loop below; a row with 0 runs on the model as
    // constructed, apart from its help pages.
    int state;  // 0 playing, 1 help on page 1 of 3, 2 line entry, 3 key wait
    KeyAction action;
    int helpPage;  // after the key
    bool paused;
    bool keyPressed;
  };
  using K = HostKey;
  using A = KeyAction;
  const KeyCase cases[] = {
      {"F1 shows the help", K::kHelp, false, 0, A::kNone, 0, false, false},
      {"F1 again puts it away", K::kHelp, false, 1, A::kNone, -1, false, false},
      {"Escape puts it away", K::kEscape, false, 1, A::kNone, -1, false, false},
      {"the next page", K::kNextPage, false, 1, A::kNone, 2, false, false},
      {"held down, pages on", K::kNextPage, true, 1, A::kNone, 2, false, false},
      {"the previous page", K::kPreviousPage, false, 1, A::kNone, 0, false, false},
      {"the first page", K::kFirstPage, false, 1, A::kNone, 0, false, false},
      {"the last page", K::kLastPage, false, 1, A::kNone, 2, false, false},
      {"P in the help does nothing", K::kPause, false, 1, A::kNone, 1, false, false},
      {"P pauses", K::kPause, false, 0, A::kNone, -1, true, false},
      {"P held down pauses once", K::kPause, true, 0, A::kNone, -1, false, false},
      {"M mutes", K::kMute, false, 0, A::kMute, -1, false, false},
      {"Tab toggles fast-forward", K::kFastForward, false, 0, A::kFastForward, -1, false, false},
      {"Tab's own repeats do not", K::kFastForward, true, 0, A::kNone, -1, false, false},
      {"nor does Tab in the help", K::kFastForward, false, 1, A::kNone, 1, false, false},
      {"M in an entry is the entry's", K::kMute, false, 2, A::kEntry, -1, false, false},
      {"F1 in an entry is the entry's", K::kHelp, false, 2, A::kEntry, -1, false, false},
      {"F11 everywhere", K::kFullscreen, false, 2, A::kFullscreen, -1, false, false},
      {"F12 in the help", K::kScreenshot, false, 1, A::kScreenshot, 1, false, false},
      {"F12 held down: one shot", K::kScreenshot, true, 0, A::kNone, -1, false, false},
      {"any key ends a key wait", K::kPause, false, 3, A::kNone, -1, false, true},
      {"a repeat does not", K::kOther, true, 3, A::kNone, -1, false, false},
      {"nor a modifier", K::kModifier, false, 3, A::kNone, -1, false, false},
      {"F1 in a key wait is its key", K::kHelp, false, 3, A::kNone, -1, false, true},
  };
  for (const KeyCase& c : cases) {
    SCOPED_TRACE(c.what);
    InputModel model;
    model.setHelpPages(3);
    // The help opens on page 0 and one step on gives page 1, the middle of 0 to 2, so that next,
    // previous, first and last each have somewhere to go.
    if (c.state == 1) {
      model.toggleHelp();
      model.keyDown(K::kNextPage, false);
    }
    if (c.state == 2) model.beginEntry();
    if (c.state == 3) model.beginKeyWait();
    EXPECT_EQ(model.keyDown(c.key, c.repeat), c.action);
    EXPECT_EQ(model.helpPage(), c.helpPage);
    EXPECT_EQ(model.paused(), c.paused);
    EXPECT_EQ(model.keyPressed(), c.keyPressed);
  }
}

// The history and the help share one page number, so helpPage tells the page of whichever is shown
// and historyShown tells which it is. The last page follows the one on show: 1 for a history of 2
// pages, 4 for a help of 5.
TEST(InputModelTest, F3ShowsTheHistoryInTheHelpsPlace) {
  InputModel model;
  model.setHelpPages(5);
  model.keyDown(HostKey::kHistory, false);
  EXPECT_EQ(model.helpPage(), -1) << "no history to show";
  // The history's page count is given as a function, unlike the help's plain number.
  model.setHistoryPages([] { return 2; });
  model.keyDown(HostKey::kHistory, false);
  EXPECT_TRUE(model.historyShown());
  model.keyDown(HostKey::kLastPage, false);
  EXPECT_EQ(model.helpPage(), 1);  // the history's last page, not the help's
  model.keyDown(HostKey::kHistory, false);
  EXPECT_EQ(model.helpPage(), -1);
  EXPECT_FALSE(model.historyShown());
  model.keyDown(HostKey::kHistory, false);
  model.keyDown(HostKey::kHelp, false);  // F1 puts it away
  model.keyDown(HostKey::kHelp, false);  // and shows the help
  EXPECT_FALSE(model.historyShown());
  model.keyDown(HostKey::kLastPage, false);
  EXPECT_EQ(model.helpPage(), 4);
}

// The second argument marks a key held down, the third a key that the input method takes for
// itself. Backspace may repeat, Enter may not, and neither does anything while the input method
// has it.
TEST(InputModelTest, TheEntryEndsOnEnterUnlessTheInputMethodTakesIt) {
  Screen screen;
  LineEditor editor(screen, 16, 27, 18);
  editor.insert("ab");
  InputModel model;
  model.beginEntry();
  // The model erases from the editor itself, besides reporting the action: "ab" becomes "a".
  EXPECT_EQ(model.entryKey(HostKey::kBackspace, true, false, editor), EntryAction::kErase);
  EXPECT_EQ(editor.text(), "a");
  EXPECT_EQ(model.entryKey(HostKey::kBackspace, false, true, editor), EntryAction::kNone);
  EXPECT_EQ(model.entryKey(HostKey::kEnter, false, true, editor), EntryAction::kNone);
  EXPECT_EQ(model.entryKey(HostKey::kEnter, true, false, editor), EntryAction::kNone);
  EXPECT_EQ(editor.text(), "a");
  EXPECT_FALSE(model.lineDone());
  EXPECT_EQ(model.entryKey(HostKey::kEnter, false, false, editor), EntryAction::kFinish);
  EXPECT_TRUE(model.lineDone());
  model.endEntry();
  // With the entry over, the key takes the ordinary route again and is no longer reported as
  // kEntry.
  EXPECT_EQ(model.keyDown(HostKey::kEnter, false), KeyAction::kNone);
}

TEST(InputModelTest, NoHelpWithoutPagesOrInAnEntry) {
  InputModel model;
  model.toggleHelp();
  EXPECT_EQ(model.helpPage(), -1);
  model.setHelpPages(2);
  // An entry keeps the help from opening even though there are now pages to show; ending the entry
  // lets the same call work.
  model.beginEntry();
  model.toggleHelp();
  EXPECT_EQ(model.helpPage(), -1);
  model.endEntry();
  model.toggleHelp();
  EXPECT_EQ(model.helpPage(), 0);
  model.setHelpPages(0);  // fewer pages than the one shown: none shown
  EXPECT_EQ(model.helpPage(), -1);
}

TEST(InputModelTest, AWaitSleepsUntilTheNextThingDueAndEndsWhenDone) {
  FakeLoop loop;
  bool done = false;
  loop.events.push_back({1300, [&] { done = true; }});
  loop.due = 1100;  // a frame held back until then
  // The condition ends the wait at 1300, well before the deadline of 2000.
  waitUntil(loop, 2000, [&] { return done; });
  EXPECT_EQ(loop.clock, 1300);
  EXPECT_EQ(loop.sleeps, 2);  // until the frame, then until the event
  FakeLoop late;
  // With no condition, only the deadline ends the wait.
  waitUntil(late, 1500, nullptr);
  EXPECT_EQ(late.clock, 1500);
  FakeLoop never;
  // An event that leaves the condition false: the wait wakes at 9000, finds itself not done and
  // sleeps again until 9500.
  never.events.push_back({9000, [] {}});
  bool flag = false;
  never.events.push_back({9500, [&] { flag = true; }});
  waitFor(never, [&] { return flag; });
  EXPECT_EQ(never.clock, 9500);
}

// The waiting changes are bounded, and when they overflow the oldest go first. The 64 kept are 32
// whole clicks, so the first one left is number 100 - 32 = 68, and it begins with its press rather
// than with a stray release.
TEST(InputModelTest, AGameThatTakesNoSamplesLosesItsOldestChangesOnly) {
  InputModel model;
  for (int i = 0; i < 100; ++i) {
    model.press(L, {i, 0}, 1000 + i);
    model.release(L, {i, 0});
  }
  // 200 changes, the last 64 kept: from the press at x 68 on.
  EXPECT_EQ(shown(model.take()), "68,0 L");
  EXPECT_EQ(shown(model.take()), "68,0");
  // Two of the 64 have been taken, so the rest are still waiting.
  EXPECT_TRUE(model.changesWaiting());
}

}  // namespace
}  // namespace qv

namespace qv {
namespace {

// A frame is due one interval after the last one shown: shown at 100 with an interval of 16, the
// next is due at 116 and not at 115.9.
TEST(FramePaceTest, AFrameAtMostOncePerIntervalAndTheLastOneAtOnce) {
  FramePace pace(16);
  EXPECT_TRUE(pace.due(0));  // the first at once
  pace.shown(100);
  EXPECT_FALSE(pace.due(115.9));
  EXPECT_TRUE(pace.due(116));
  EXPECT_EQ(pace.next(), 116);
  // The new interval counts from the frame already shown, not from the moment of the change, so
  // the next is due at 100 + 8 = 108.
  pace.setInterval(8);  // a faster display
  EXPECT_TRUE(pace.due(108));
  pace.shown(110);
  pace.forget();  // the game's last picture: shown without waiting
  EXPECT_TRUE(pace.due(110));
}

}  // namespace
}  // namespace qv
