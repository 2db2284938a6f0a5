// The web page's host: the page's events become mouse samples, typed lines and key presses as
// in the window; frames are composed only when the game's picture changed, at most once per
// display refresh; and every wait hands the browser its turn.
#include "page/web_host.h"

#include <algorithm>
#include <cmath>

#include "platform/errors.h"
#include "platform/line_input.h"
#include "platform/overlay.h"
#include "platform/screen.h"

namespace qv {

namespace {

constexpr uint8_t kLeft = 1;
constexpr uint8_t kRight = 2;
// A press this close to the page gaining focus is the click that gave it focus (ms).
constexpr double kFocusClickMs = 60;
// A frame at most this often (ms): the display's refresh.
constexpr double kRefreshMs = 1000.0 / 60;
// Longest wait with nothing due, so that a pending frame is never held back long (ms).
constexpr double kIdleMs = 250;
// Unpaced, the browser gets its turn this often (ms).
constexpr double kYieldMs = 10;

uint8_t buttonBit(int32_t button) {
  if (button == 0) return kLeft;
  if (button == 2) return kRight;
  return 0;
}

int mapped(double position, double shown, int pixels) {
  if (shown <= 0) return 0;
  const int p = static_cast<int>(std::floor(position * pixels / shown));
  return std::clamp(p, 0, pixels - 1);
}

}  // namespace

WebHost::WebHost(Page& page, int pace) : page_(page), frame_(kPagePixels) {
  setPace(pace);
  page_.expose(status_);
}

void WebHost::setPace(int pace) {
  status_.pace = pace;
  schedule_.setPeriod(pace > 0 ? 1000.0 / pace : 0);
  gate_.reset();
}

void WebHost::attach(const Screen& screen) {
  screen_ = &screen;
  dirty_ = true;
}

void WebHost::movePointer(const PageEvent& e) {
  x_ = mapped(e.x, e.width, kScreenWidth);
  y_ = mapped(e.y, e.height, kScreenHeight);
  status_.pointerX = x_;
  status_.pointerY = y_;
}

void WebHost::handleButton(const PageEvent& e, bool down) {
  movePointer(e);
  const uint8_t bit = buttonBit(e.button);
  if (!bit) return;
  if (!down) {
    if (swallowed_ & bit) {
      swallowed_ &= ~bit;
    } else {
      buttons_ &= ~bit;
    }
    ++status_.releases;
  } else if (e.time - focusAt_ < kFocusClickMs || status_.helpPage >= 0) {
    // The focusing click, or one that puts the help away: not the game's.
    if (e.time - focusAt_ >= kFocusClickMs) status_.helpPage = -1;
    swallowed_ |= bit;
    ++status_.presses;
  } else {
    buttons_ |= bit;
    latched_ |= bit;
    pressedAt_[bit] = e.time;
    ++status_.presses;
  }
  status_.buttons = buttons_ | latched_;
}

void WebHost::handleHelpKey(int32_t key) {
  const int last = static_cast<int>(helpPages_.size()) - 1;
  int& page = status_.helpPage;
  switch (key) {
    case PageEvent::kHelpKey:
    case PageEvent::kEscape:
      page = -1;
      break;
    case PageEvent::kNextPage:
      page = std::min(page + 1, last);
      break;
    case PageEvent::kPreviousPage:
      page = std::max(page - 1, 0);
      break;
    case PageEvent::kFirstPage:
      page = 0;
      break;
    case PageEvent::kLastPage:
      page = last;
      break;
    default:
      break;
  }
}

void WebHost::handleKey(const PageEvent& e) {
  if (e.key == PageEvent::kModifier) return;
  if (status_.helpPage >= 0) {
    handleHelpKey(e.key);
    return;
  }
  if (editor_) {
    // A key the input method takes (while composing, or the one that commits) is not the game's.
    if (e.composing || !composition_.empty()) return;
    if (e.key == PageEvent::kEnter && !e.repeat) {
      editor_->finish();
      lineDone_ = true;
    } else if (e.key == PageEvent::kBackspace) {
      editor_->backspace();
      placeEntry();
    }
    return;
  }
  if (status_.waitingForKey) {
    if (!e.repeat) keyPressed_ = true;
    return;
  }
  if (e.key == PageEvent::kHelpKey && !e.repeat && !helpPages_.empty()) status_.helpPage = 0;
}

void WebHost::handle(const PageEvent& e) {
  switch (e.kind) {
    case PageEvent::kPointerMove:
      movePointer(e);
      break;
    case PageEvent::kButtonDown:
      handleButton(e, true);
      break;
    case PageEvent::kButtonUp:
      handleButton(e, false);
      break;
    case PageEvent::kKeyDown:
      handleKey(e);
      break;
    case PageEvent::kText:
      if (editor_) {
        composition_.clear();
        status_.composing = 0;
        editor_->insert(e.text);
        placeEntry();
      }
      break;
    case PageEvent::kComposition:
      if (editor_) {
        composition_ = e.text;
        status_.composing = composition_.empty() ? 0 : 1;
      }
      break;
    case PageEvent::kFocus: {
      focusAt_ = e.time;
      // The focusing click may come just before the focus: take it back.
      for (uint8_t bit : {kLeft, kRight}) {
        if (focusAt_ - pressedAt_[bit] < kFocusClickMs && (latched_ & bit)) {
          latched_ &= ~bit;
          if (buttons_ & bit) swallowed_ |= bit;
          buttons_ &= ~bit;
        }
      }
      status_.buttons = buttons_ | latched_;
      break;
    }
    case PageEvent::kVisibility:
      status_.hidden = e.hidden ? 1 : 0;
      dirty_ = true;
      break;
    case PageEvent::kResize:
      scale_ = std::max(1, e.scale);
      break;
    case PageEvent::kRequest:
      if (e.request == PageEvent::kSetPace) {
        setPace(e.value);
      } else if (e.request == PageEvent::kGrantSamples) {
        status_.granted += std::max(0, e.value);
      } else if (e.request == PageEvent::kToggleHelp) {
        // As F1 does: outside a line entry and a key wait.
        if (status_.helpPage >= 0) {
          status_.helpPage = -1;
        } else if (!editor_ && !status_.waitingForKey && !helpPages_.empty()) {
          status_.helpPage = 0;
        }
      } else if (requestHandler_) {
        requestHandler_(e);
      }
      break;
    case PageEvent::kNone:
      break;
  }
}

void WebHost::pollEvents() {
  PageEvent e;
  while (page_.nextEvent(e)) handle(e);
}

void WebHost::waitUntil(double deadline, const std::function<bool()>& done) {
  for (;;) {
    pollEvents();
    showHelpIfChanged();
    presentIfDue();
    settlePointer();
    if (done && done()) return;
    const double t = page_.now();
    if (t >= deadline) return;
    double until = deadline;
    const bool pending = screen_ && (dirty_ || screen_->changeCount() != shownChange_);
    if (pending) until = std::min(until, std::max(t, lastPresent_ + kRefreshMs));
    page_.wait(until);
  }
}

void WebHost::awaitSample() {
  if (status_.pace == kPacePerGrant) {
    // A grant is not taken while the game is held (the page hidden, the help shown).
    const auto granted = [this] {
      return (status_.granted > 0 && !held()) || status_.pace != kPacePerGrant;
    };
    status_.awaitingGrant = 1;
    while (!granted()) waitUntil(page_.now() + kIdleMs, granted);
    status_.awaitingGrant = 0;
    if (status_.pace == kPacePerGrant) --status_.granted;
  } else if (schedule_.paced()) {
    waitUntil(schedule_.next(page_.now()),
              [this] { return !schedule_.paced() || status_.pace == kPacePerGrant; });
  } else if (gate_.count()) {
    const double t = page_.now();
    gate_.open(t);
    if (t - lastYield_ >= kYieldMs) {
      page_.wait(t);
      lastYield_ = page_.now();
      pollEvents();
      presentIfDue();
    }
  }
  settlePointer();
  showHelpIfChanged();
  if (!held()) return;
  while (held()) waitUntil(page_.now() + kIdleMs, [this] { return !held(); });
  // The game goes on from the moment it was let go, with no press made meanwhile.
  latched_ = 0;
  schedule_.restart();
  gate_.reset();
}

// The pointer's picture shows while the mouse module shows the pointer (and over the help), at
// the canvas's scale.
// Settled between samples, so the game's hide, draw, show never flickers it.
void WebHost::settlePointer() {
  // Over the help too, to click it away.
  const bool wanted = pointerVisible_ || status_.helpPage >= 0;
  if (wanted == cursorShown_ && (!wanted || cursorScale_ == scale_)) return;
  if (wanted) {
    const std::vector<uint32_t> picture = pointerImage(scale_, scale_);
    page_.setPointer(picture, kPointerWidth * scale_, kPointerHeight * scale_);
  } else {
    page_.setPointer({}, 0, 0);
  }
  cursorShown_ = wanted;
  cursorScale_ = scale_;
  status_.pointerVisible = wanted ? 1 : 0;
}

// The help page over the canvas, drawn with the game's glyphs; never into the game's picture.
void WebHost::showHelpIfChanged() {
  if (status_.helpPage == shownHelp_) return;
  shownHelp_ = status_.helpPage;
  if (shownHelp_ < 0) {
    page_.showHelp({});
    return;
  }
  std::vector<uint32_t> picture(kPagePixels);
  drawTextPage(picture, helpPages_[static_cast<size_t>(shownHelp_)], shownHelp_,
               static_cast<int>(helpPages_.size()));
  page_.showHelp(picture);
}

void WebHost::presentIfDue() {
  if (!screen_ || status_.hidden) return;
  if (!dirty_ && screen_->changeCount() == shownChange_) {
    status_.frameSample = status_.samples;  // what is shown is still the game's picture
    return;
  }
  const double t = page_.now();
  // Compared as waitUntil computes the time, so that a wait until then always presents.
  if (t < lastPresent_ + kRefreshMs) return;
  composeFrame(*screen_, frame_);
  page_.present(frame_);
  lastPresent_ = t;
  dirty_ = false;
  shownChange_ = screen_->changeCount();
  status_.frameSample = status_.samples;
  status_.frames += 1;
}

void WebHost::placeEntry() {
  if (!editor_) return;
  const int column = std::clamp(editor_->cursorColumn(), 1, kTextColumns);
  status_.entryRow = editor_->row();
  status_.entryColumn = editor_->cursorColumn();
  page_.setEntry(true, CellRect{8 * (column - 1), 16 * (editor_->row() - 1), 8, 16});
}

MouseSample WebHost::sampleMouse() {
  awaitSample();
  const uint8_t buttons = buttons_ | latched_;
  latched_ = 0;
  lastButtons_ = buttons;
  status_.buttons = buttons_;
  status_.samples += 1;
  MouseSample sample;
  sample.x = static_cast<int16_t>(x_);
  sample.y = static_cast<int16_t>(y_);
  sample.left = (buttons & kLeft) != 0;
  sample.right = (buttons & kRight) != 0;
  return sample;
}

int64_t WebHost::repeatedSamples() {
  // Events are handled only when the clock is looked at, so until then the pointer and the
  // buttons stay; a latched press was in the last sample and is not in the next one.
  if (schedule_.paced() || status_.pace == kPacePerGrant || held() || lastButtons_ != buttons_) {
    return 0;
  }
  return gate_.beforeDue();
}

void WebHost::skipRepeatedSamples(int64_t count) {
  if (count <= 0) return;
  gate_.skip(count);
  status_.samples += static_cast<double>(count);
}

void WebHost::setPointerVisible(bool visible) {
  pointerVisible_ = visible;
}

void WebHost::editLine(LineEditor& editor) {
  editor_ = &editor;
  lineDone_ = false;
  composition_.clear();
  status_.composing = 0;
  settlePointer();
  status_.entryActive = 1;
  placeEntry();
  struct EndEntry {
    WebHost& host;
    ~EndEntry() {
      host.editor_ = nullptr;
      host.composition_.clear();
      host.status_.composing = 0;
      host.status_.entryActive = 0;
      host.page_.setEntry(false, CellRect{});
    }
  } endEntry{*this};
  while (!lineDone_) waitUntil(page_.now() + kIdleMs, [this] { return lineDone_; });
}

void WebHost::waitForKey() {
  pollEvents();  // keys typed before the wait are not its answer
  settlePointer();
  keyPressed_ = false;
  status_.waitingForKey = 1;
  struct EndWait {
    PageStatus& status;
    ~EndWait() { status.waitingForKey = 0; }
  } endWait{status_};
  while (!keyPressed_) waitUntil(page_.now() + kIdleMs, [this] { return keyPressed_; });
}

void WebHost::setHelpPages(std::vector<TextPage> pages) {
  helpPages_ = std::move(pages);
  status_.helpPages = static_cast<int32_t>(helpPages_.size());
  if (status_.helpPage >= status_.helpPages) status_.helpPage = -1;
}

void WebHost::beep() {
  ++status_.beeps;
  page_.beep();
}

void WebHost::ended(int status) {
  status_.endStatus = status;
  status_.ended = 1;
  lastPresent_ = -1e9;  // the last picture is shown at once
  presentIfDue();
}

}  // namespace qv
