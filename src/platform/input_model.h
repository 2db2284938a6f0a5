// The input rules every host shares, fed with the host's events and times (milliseconds on the
// host's clock): the pointer and each button's press and release, the click that only gave
// focus, the keys with what they do where (the help's pages, the line entry, a key wait, pause,
// mute, fast-forward), the game held while paused or in the help, and the shape of every wait.
// The host maps its own events to these calls and does what the answers ask (a window or a page).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
#include <utility>

#include "platform/host.h"
#include "platform/screen.h"

namespace qv {

class LineEditor;

// The keys as the rules know them; the host maps its own (several may give one).
enum class HostKey : uint8_t {
  kOther,
  kModifier,  // Shift, Ctrl, Alt and the like: never a key press of their own
  kEnter,
  kBackspace,
  kHelp,          // F1
  kHistory,       // F3: the city's history, shown as the help is
  kEscape,        // puts the help away
  kNextPage,      // Page Down, the right and down arrows, the space bar
  kPreviousPage,  // Page Up, the left and up arrows
  kFirstPage,     // Home
  kLastPage,      // End
  kPause,         // P, Pause
  kMute,          // M
  kFastForward,   // Tab
  kNeeds,         // N: the needs view
  kFullscreen,    // F11, Alt+Enter
  kScreenshot,    // F12
};

// What a key asks of the host; the rules' own states (help, pause, key wait, fast-forward)
// are already changed when the answer comes.
enum class KeyAction : uint8_t {
  kNone,
  kEntry,  // a key of the line entry: the host asks entryKey, knowing its input method's state
  kMute,
  kFastForward,  // on if off, off if on
  kNeeds,        // the needs view on if off, off if on
  kFullscreen,
  kScreenshot,
};

enum class EntryAction : uint8_t { kNone, kFinish, kErase };

constexpr uint8_t kLeftButton = 1;
constexpr uint8_t kRightButton = 2;

// The host's side of a wait.
class WaitLoop {
 public:
  virtual ~WaitLoop() = default;
  virtual double now() = 0;
  // Handles every event waiting.
  virtual void takeEvents() = 0;
  // Shows whatever fell due (a frame, the pointer, the help).
  virtual void showIfDue() = 0;
  // When something is next to be shown by itself (a frame held back by the refresh, a notice
  // to take away); infinity for nothing.
  virtual double nextDue(double now) = 0;
  // Sleeps until `deadline` or until an event comes (and may handle it), whichever is first.
  virtual void sleepUntil(double deadline) = 0;
};

// Longest sleep of a wait with nothing due, so that a pending frame is never held back long.
constexpr double kIdleMs = 250;

// Handles events and shows what falls due until `deadline` or until `done` says so.
void waitUntil(WaitLoop& loop, double deadline, const std::function<bool()>& done);
// The same with no deadline: until `done` says so.
void waitFor(WaitLoop& loop, const std::function<bool()>& done);

// Frames at most once per display refresh.
class FramePace {
 public:
  explicit FramePace(double interval) : interval_(interval) {}
  void setInterval(double interval) { interval_ = interval; }
  // Whether a changed picture may be shown at `now`.
  bool due(double now) const { return now >= last_ + interval_; }
  // When it may next be shown.
  double next() const { return last_ + interval_; }
  void shown(double now) { last_ = now; }
  // The next change is shown at once (the game's last picture).
  void forget() { last_ = -std::numeric_limits<double>::infinity(); }

 private:
  double interval_;
  double last_ = -std::numeric_limits<double>::infinity();
};

class InputModel {
 public:
  // A press this close to gaining focus is the click that gave it (ms), before or after it.
  static constexpr double kFocusClickMs = 60;
  // Button changes kept for a game that takes no samples for a while; the oldest go first.
  static constexpr size_t kMostUnseen = 64;

  // --- the pointer and its buttons (`button` kLeftButton or kRightButton) ---
  void moveTo(Point at) { pointer_ = at; }
  void press(uint8_t button, Point at, double time);
  void release(uint8_t button, Point at);
  void focusGained(double time);

  // --- touch: a tap is a left click where it touched, a touch that moves drags with the left
  // button, and one held still for kLongPressMs is a right click (a touch has no right
  // button). A touch that starts somewhere new first moves the pointer there in a sample of
  // its own, as a mouse would have hovered there before pressing.
  static constexpr double kLongPressMs = 500;
  void touchStart(Point at, double time);
  // The touch moved beyond what counts as held still (the host judges it in its own units).
  void touchMovedAway(Point at);
  void touchEnd(Point at, double time);
  // The browser took the touch over (a gesture of its own): no click, a drag let go.
  void touchCancel();
  // A second finger while the first is still held still: the right click at once, as the long
  // press would have given it.
  void secondFinger();
  // Gives the long press when it is due at `now`: true when it came.
  bool touchDue(double now);
  // When the touch held now becomes a long press; infinity when none can.
  double touchDeadline() const;

  // --- samples ---
  // What the next sample reports, as the events so far leave it.
  MouseSample upcoming() const;
  // Hands the next sample out.
  MouseSample take();
  // Whether the next sample repeats the last one handed out with no change of buttons waiting.
  bool repeatsLast() const;
  // Presses and releases the game has not seen yet.
  bool changesWaiting() const { return !unseen_.empty(); }
  Point pointer() const { return pointer_; }

  // --- the states that hold the game: paused, the help shown, the host hidden ---
  bool held() const { return paused_ || helpPage_ >= 0 || hidden_; }
  bool paused() const { return paused_; }
  void setHidden(bool hidden) { hidden_ = hidden; }
  // Waits while the game is held; afterwards it goes on from the moment it was let go, with
  // no press made before or meanwhile. True when it was held (the host then paces afresh).
  bool holdWhileHeld(WaitLoop& loop);

  // --- the help, and the city's history shown in its place ---
  void setHelpPages(int count);
  int helpPages() const { return helpPages_; }
  int helpPage() const { return helpPage_; }  // -1: none shown
  // How many pages of history there are now; without it the history key does nothing.
  void setHistoryPages(std::function<int()> count) { historyPages_ = std::move(count); }
  // Whether the page shown is the history's rather than the help's.
  bool historyShown() const { return helpPage_ >= 0 && historyShown_; }
  // As F1 does outside the help: shown from its first page, outside an entry and a key wait;
  // or put away when shown.
  void toggleHelp();

  // --- keys ---
  KeyAction keyDown(HostKey key, bool repeat);
  // A key of the line entry (after keyDown said kEntry), done on `editor`: `imeOwned` when the
  // input method takes it (composing, or the key that ended the composition).
  EntryAction entryKey(HostKey key, bool repeat, bool imeOwned, LineEditor& editor);

  // --- the line entry and the key wait ---
  void beginEntry();
  void endEntry() { entry_ = false; }
  bool inEntry() const { return entry_; }
  bool lineDone() const { return lineDone_; }
  void beginKeyWait();
  void endKeyWait() { keyWait_ = false; }
  bool waitingForKey() const { return keyWait_; }
  bool keyPressed() const { return keyPressed_; }

 private:
  struct ButtonChange {
    Point at;
    uint8_t buttons;
  };
  void changeButtons(uint8_t down);
  // The focusing click was no click: its press, if the game has not seen it yet, is taken back.
  void takeBackPress(uint8_t bit);
  bool helpKey(HostKey key);
  // The pointer to `at` in a sample of its own, unless the game sees it there already.
  void moveFirst(Point at);

  Point pointer_;
  uint8_t buttons_ = 0;    // down now, as the game is to see them
  uint8_t swallowed_ = 0;  // down, but their press was not the game's (focus, help, pause)
  // Every change of the buttons reaches the game in a sample of its own, in order and where it
  // happened, however many come between two samples: a click and a move elsewhere that arrive
  // together are still a click where it was pressed, a press right after a release is still a
  // second press, and two buttons held together are let go one by one.
  std::deque<ButtonChange> unseen_;  // oldest first
  bool handedOut_ = false;
  MouseSample last_;  // the last sample handed out
  static constexpr double kNever = -1e12;
  double focusAt_ = kNever;
  double pressedAt_[3] = {kNever, kNever, kNever};

  enum class Touch : uint8_t { kNone, kStill, kDragging, kLongPressed };
  Touch touch_ = Touch::kNone;
  Point touchAt_;
  double touchTime_ = 0;

  bool paused_ = false;
  bool hidden_ = false;
  int helpPages_ = 0;
  int helpPage_ = -1;
  bool historyShown_ = false;
  std::function<int()> historyPages_;
  bool entry_ = false;
  bool lineDone_ = false;
  bool keyWait_ = false;
  bool keyPressed_ = false;
};

}  // namespace qv
