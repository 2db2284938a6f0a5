// The input rules every host shares: the buttons as a queue of changes, the focusing click taken
// back, the keys routed help first, then the line entry, then a key wait, then the host's own.
#include "platform/input_model.h"

#include <algorithm>
#include <limits>

#include "platform/line_input.h"

namespace qv {

// Events are taken and a due frame is shown before either end is tested, so even a deadline
// already past gives the host one turn. An empty `done` leaves only the deadline to end the wait.
void waitUntil(WaitLoop& loop, double deadline, const std::function<bool()>& done) {
  for (;;) {
    loop.takeEvents();
    loop.showIfDue();
    if (done && done()) return;
    const double t = loop.now();
    if (t >= deadline) return;
    // Sleeps to the nearer of the deadline and the next due time, never to a time before now: at t
    // = 100 with deadline 150, a due time of 120 gives 120 and one of 90 gives 100.
    loop.sleepUntil(std::min(deadline, std::max(t, loop.nextDue(t))));
  }
}

// Has no deadline of its own: it waits in slices of kIdleMs until `done` holds. If it holds at the
// start, no events are taken.
void waitFor(WaitLoop& loop, const std::function<bool()>& done) {
  while (!done()) waitUntil(loop, loop.now() + kIdleMs, done);
}

namespace {

uint8_t buttonsOf(const MouseSample& s) {
  return static_cast<uint8_t>((s.left ? kLeftButton : 0) | (s.right ? kRightButton : 0));
}

}  // namespace

// Each queued change carries the pointer's place at that moment, so callers set pointer_ first.
void InputModel::changeButtons(uint8_t down) {
  buttons_ = down;
  // A game that stopped taking samples for long enough loses its oldest changes, not its latest.
  if (unseen_.size() == kMostUnseen) unseen_.pop_front();
  unseen_.push_back({pointer_, down});
}

void InputModel::press(uint8_t button, Point at, double time) {
  pointer_ = at;
  if (button != kLeftButton && button != kRightButton) return;
  const bool focusing = time - focusAt_ < kFocusClickMs;
  if (focusing || held()) {
    // The focusing click, or one that closes the help or falls in a pause: not the game's.
    if (helpPage_ >= 0 && !focusing) helpPage_ = -1;
    // Remembered so that release() drops the matching release too; the game would otherwise see a
    // button go up that never went down.
    swallowed_ |= button;
    return;
  }
  // Kept for focusGained(), which may have to take this press back.
  pressedAt_[button] = time;
  if (!(buttons_ & button)) changeButtons(buttons_ | button);
}

void InputModel::release(uint8_t button, Point at) {
  pointer_ = at;
  if (button != kLeftButton && button != kRightButton) return;
  if (swallowed_ & button) {
    swallowed_ &= ~button;
  } else if (buttons_ & button) {
    changeButtons(buttons_ & ~button);
  }
}

void InputModel::focusGained(double time) {
  focusAt_ = time;
  // The focusing click may come just before the focus: take it back.
  for (uint8_t bit : {kLeftButton, kRightButton}) {
    if (focusAt_ - pressedAt_[bit] < kFocusClickMs) takeBackPress(bit);
  }
}

// Works only while a queued change still shows the button down; a press the game has already taken
// stays.
void InputModel::takeBackPress(uint8_t bit) {
  const auto pressed = [bit](const ButtonChange& c) { return (c.buttons & bit) != 0; };
  if (std::none_of(unseen_.begin(), unseen_.end(), pressed)) return;
  if (buttons_ & bit) swallowed_ |= bit;  // its release is not the game's either
  buttons_ &= ~bit;
  // Without the press, the changes left that change nothing are dropped.
  uint8_t before = handedOut_ ? buttonsOf(last_) : 0;
  // Starting from no buttons, a queue of left, then left and right, loses its left bit and becomes
  // none, then right: the first entry now changes nothing and goes, the second stays.
  std::deque<ButtonChange> kept;
  for (ButtonChange c : unseen_) {
    c.buttons &= ~bit;
    if (c.buttons != before) kept.push_back(c);
    before = c.buttons;
  }
  unseen_ = std::move(kept);
}

// Queues the move as a change with the same buttons, so the game gets a sample at the new place
// before any press there. The comparison is with the last place queued or, failing that, handed
// out.
void InputModel::moveFirst(Point at) {
  Point seen = pointer_;
  if (!unseen_.empty()) {
    seen = unseen_.back().at;
  } else if (handedOut_) {
    seen = {last_.x, last_.y};
  }
  pointer_ = at;
  if (seen.x != at.x || seen.y != at.y) changeButtons(buttons_);
}

// Presses nothing yet: moving away makes this a left drag, an early end a left click, and a long
// hold a right click.
void InputModel::touchStart(Point at, double time) {
  moveFirst(at);
  touch_ = Touch::kStill;
  touchAt_ = at;
  touchTime_ = time;
}

void InputModel::touchMovedAway(Point at) {
  if (touch_ == Touch::kStill) {
    // The press goes where and when the touch began, so the drag starts from there and not from
    // where the movement was noticed.
    press(kLeftButton, touchAt_, touchTime_);
    touch_ = Touch::kDragging;
  }
  if (touch_ == Touch::kDragging) pointer_ = at;
}

void InputModel::touchEnd(Point at, double time) {
  // touchDue() also acts: if the long press came due before this end was handled, it makes the
  // right click here and no left click follows.
  if (touch_ == Touch::kStill && !touchDue(time)) {
    press(kLeftButton, touchAt_, touchTime_);
    release(kLeftButton, touchAt_);
  } else if (touch_ == Touch::kDragging) {
    release(kLeftButton, at);
  }
  touch_ = Touch::kNone;
}

void InputModel::touchCancel() {
  // A drag has the left button down, so it must be released; a touch that was still leaves no
  // click.
  if (touch_ == Touch::kDragging) release(kLeftButton, pointer_);
  touch_ = Touch::kNone;
}

bool InputModel::touchDue(double now) {
  if (touch_ != Touch::kStill || now < touchDeadline()) return false;
  press(kRightButton, touchAt_, now);
  release(kRightButton, touchAt_);
  // Leaving kStill makes the long press fire once per touch.
  touch_ = Touch::kLongPressed;
  return true;
}

void InputModel::secondFinger() {
  // Passing the deadline itself as the time makes the long press due at once.
  if (touch_ == Touch::kStill) touchDue(touchDeadline());
}

double InputModel::touchDeadline() const {
  // Infinity means that no long press is pending.
  return touch_ == Touch::kStill ? touchTime_ + kLongPressMs
                                 : std::numeric_limits<double>::infinity();
}

MouseSample InputModel::upcoming() const {
  const Point at = unseen_.empty() ? pointer_ : unseen_.front().at;
  const uint8_t down = unseen_.empty() ? buttons_ : unseen_.front().buttons;
  MouseSample sample;
  sample.x = static_cast<int16_t>(at.x);
  sample.y = static_cast<int16_t>(at.y);
  sample.left = (down & kLeftButton) != 0;
  sample.right = (down & kRightButton) != 0;
  return sample;
}

// Hands out one queued change per sample, oldest first, so a press and release that both fall
// between two samples still reach the game as two samples.
MouseSample InputModel::take() {
  const MouseSample sample = upcoming();
  if (!unseen_.empty()) unseen_.pop_front();
  last_ = sample;
  handedOut_ = true;
  return sample;
}

bool InputModel::repeatsLast() const {
  return handedOut_ && unseen_.empty() && upcoming() == last_;
}

bool InputModel::holdWhileHeld(WaitLoop& loop) {
  if (!held()) return false;
  waitFor(loop, [this] { return !held(); });
  // Changes queued by the end of the hold are dropped; the next sample shows the pointer and
  // buttons as they are now.
  unseen_.clear();
  return true;
}

void InputModel::setHelpPages(int count) {
  helpPages_ = std::max(0, count);
  if (helpPage_ >= helpPages_) helpPage_ = -1;
}

void InputModel::toggleHelp() {
  // Closing always works, but opening is refused during a line entry or a key wait.
  if (helpPage_ >= 0) {
    helpPage_ = -1;
  } else if (!entry_ && !keyWait_ && helpPages_ > 0) {
    historyShown_ = false;
    helpPage_ = 0;
  }
}

bool InputModel::helpKey(HostKey key) {
  // Help and history share helpPage_, so the last index depends on which is shown: with 3 pages it
  // is 2, and the next-page key stays there.
  const int last = (historyShown_ ? historyPages_() : helpPages_) - 1;
  switch (key) {
    case HostKey::kHelp:
    case HostKey::kHistory:
    case HostKey::kEscape:
      helpPage_ = -1;
      return true;
    case HostKey::kNextPage:
      helpPage_ = std::min(helpPage_ + 1, last);
      return true;
    case HostKey::kPreviousPage:
      helpPage_ = std::max(helpPage_ - 1, 0);
      return true;
    case HostKey::kFirstPage:
      helpPage_ = 0;
      return true;
    case HostKey::kLastPage:
      helpPage_ = last;
      return true;
    default:
      return false;
  }
}

KeyAction InputModel::keyDown(HostKey key, bool repeat) {
  if (key == HostKey::kModifier) return KeyAction::kNone;
  // The host's picture keys work everywhere, the help and the entry included.
  if (key == HostKey::kFullscreen) return repeat ? KeyAction::kNone : KeyAction::kFullscreen;
  if (key == HostKey::kScreenshot) return repeat ? KeyAction::kNone : KeyAction::kScreenshot;
  if (helpPage_ >= 0) {
    // The result is ignored on purpose: while a page is open, keys it has no use for go nowhere
    // else.
    helpKey(key);
    return KeyAction::kNone;
  }
  // Repeats pass through here, so a held Backspace goes on erasing.
  if (entry_) return KeyAction::kEntry;
  if (keyWait_) {
    // A key still held from earlier only repeats, and so does not end the wait.
    if (!repeat) keyPressed_ = true;
    return KeyAction::kNone;
  }
  if (repeat) return KeyAction::kNone;
  switch (key) {
    case HostKey::kHelp:
      toggleHelp();
      return KeyAction::kNone;
    case HostKey::kHistory:
      // With no history set, the flag stays false and no page opens.
      historyShown_ = static_cast<bool>(historyPages_);
      if (historyShown_) helpPage_ = 0;
      return KeyAction::kNone;
    case HostKey::kFastForward:
      return KeyAction::kFastForward;
    case HostKey::kNeeds:
      return KeyAction::kNeeds;
    case HostKey::kPause:
      paused_ = !paused_;
      return KeyAction::kNone;
    case HostKey::kMute:
      return KeyAction::kMute;
    default:
      return KeyAction::kNone;
  }
}

EntryAction InputModel::entryKey(HostKey key, bool repeat, bool imeOwned, LineEditor& editor) {
  if (!entry_ || imeOwned) return EntryAction::kNone;
  // A repeating Enter does not finish the line, so one still held from before cannot end a new
  // entry.
  if (key == HostKey::kEnter && !repeat) {
    editor.finish();
    lineDone_ = true;
    return EntryAction::kFinish;
  }
  if (key == HostKey::kBackspace) {
    editor.backspace();
    return EntryAction::kErase;
  }
  return EntryAction::kNone;
}

void InputModel::beginEntry() {
  entry_ = true;
  lineDone_ = false;
}

void InputModel::beginKeyWait() {
  keyWait_ = true;
  // Forgets an earlier press, so only a key pressed from now on ends the wait.
  keyPressed_ = false;
}

}  // namespace qv
