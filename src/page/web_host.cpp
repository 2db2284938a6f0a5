// The web page's host: the page's events become mouse samples, typed lines and key presses as
// in the window; frames are composed only when the game's picture changed, at most once per
// display refresh; and every wait hands the browser its turn.
#include "page/web_host.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/errors.h"
#include "platform/line_input.h"
#include "platform/overlay.h"
#include "platform/screen.h"

namespace qv {

namespace {

// A frame at most this often (ms): the display's refresh.
constexpr double kRefreshMs = 1000.0 / 60;
// Unpaced, the browser gets its turn this often (ms).
constexpr double kYieldMs = 10;
// A touch that moves no further than this (CSS pixels) is held still.
constexpr double kStillRadius = 10;

uint8_t buttonBit(int32_t button) {
  if (button == 0) return kLeftButton;
  if (button == 2) return kRightButton;
  return 0;
}

int mappedAxis(double position, double shown, int pixels) {
  if (shown <= 0) return 0;
  const int p = static_cast<int>(std::floor(position * pixels / shown));
  return std::clamp(p, 0, pixels - 1);
}

HostKey hostKey(int32_t key) {
  switch (key) {
    case PageEvent::kEnter:
      return HostKey::kEnter;
    case PageEvent::kBackspace:
      return HostKey::kBackspace;
    case PageEvent::kModifier:
      return HostKey::kModifier;
    case PageEvent::kHelpKey:
      return HostKey::kHelp;
    case PageEvent::kEscape:
      return HostKey::kEscape;
    case PageEvent::kNextPage:
      return HostKey::kNextPage;
    case PageEvent::kPreviousPage:
      return HostKey::kPreviousPage;
    case PageEvent::kFirstPage:
      return HostKey::kFirstPage;
    case PageEvent::kLastPage:
      return HostKey::kLastPage;
    case PageEvent::kPause:
      return HostKey::kPause;
    case PageEvent::kMute:
      return HostKey::kMute;
    case PageEvent::kFastForward:
      return HostKey::kFastForward;
    case PageEvent::kNeedsKey:
      return HostKey::kNeeds;
    case PageEvent::kHistoryKey:
      return HostKey::kHistory;
    default:
      return HostKey::kOther;
  }
}

}  // namespace

WebHost::WebHost(Page& page, int pace) : page_(page), frame_(kPagePixels), framePace_(kRefreshMs) {
  setPace(pace);
  page_.expose(status_);
}

void WebHost::setPace(int pace) {
  status_.pace = pace;
  fastForward_ = false;
  pacePeriod_ = pace > 0 ? 1000.0 / pace : 0;
  schedule_.setPeriod(pacePeriod_);
  gate_.reset();
}

void WebHost::setFastForwardFactor(int factor) {
  fastForwardFactor_ = std::clamp(factor, kFastForwardLeast, kFastForwardMost);
}

void WebHost::setFastForward(bool on) {
  on = on && pacePeriod_ > 0;  // unpaced or by grants there is nothing faster
  if (on == fastForward_) return;
  fastForward_ = on;
  schedule_.setPeriod(on ? pacePeriod_ / fastForwardFactor_ : pacePeriod_);
  status_.fastForward = on ? 1 : 0;
}

void WebHost::attach(const Screen& screen) {
  screen_ = &screen;
  dirty_ = true;
}

Point WebHost::mapped(const PageEvent& e) const {
  return {mappedAxis(e.x, e.width, kScreenWidth), mappedAxis(e.y, e.height, kScreenHeight)};
}

void WebHost::handleKey(const PageEvent& e) {
  const HostKey key = hostKey(e.key);
  switch (input_.keyDown(key, e.repeat)) {
    case KeyAction::kMute:
      page_.toggleMute();
      break;
    case KeyAction::kFastForward:
      setFastForward(!fastForward_);
      break;
    case KeyAction::kNeeds:
      needsShown_ = !needsShown_ && static_cast<bool>(drawNeeds_);
      break;
    case KeyAction::kEntry:
      if (!editor_) break;
      // A key the input method takes (while composing, or the one that commits) is not the game's.
      if (input_.entryKey(key, e.repeat, e.composing || !composition_.empty(), *editor_) ==
          EntryAction::kErase) {
        placeEntry();
      }
      break;
    default:
      break;  // fullscreen and the screenshot are the page's own
  }
}

void WebHost::handleTouch(const PageEvent& e) {
  const Point at = mapped(e);
  switch (e.kind) {
    case PageEvent::kTouchStart:
      touchX_ = e.x;
      touchY_ = e.y;
      touchMoved_ = false;
      input_.touchStart(at, e.time);
      break;
    case PageEvent::kTouchMove:
      if (!touchMoved_ && std::hypot(e.x - touchX_, e.y - touchY_) <= kStillRadius) break;
      touchMoved_ = true;
      if (input_.touchDue(e.time)) ++status_.longPresses;
      input_.touchMovedAway(at);
      break;
    default:
      if (input_.touchDue(e.time)) ++status_.longPresses;
      input_.touchEnd(at, e.time);
      ++status_.releases;
      break;
  }
}

void WebHost::handle(const PageEvent& e) {
  switch (e.kind) {
    case PageEvent::kPointerMove:
      input_.moveTo(mapped(e));
      break;
    case PageEvent::kButtonDown:
      input_.press(buttonBit(e.button), mapped(e), e.time);
      ++status_.presses;
      break;
    case PageEvent::kButtonUp:
      input_.release(buttonBit(e.button), mapped(e));
      ++status_.releases;
      break;
    case PageEvent::kTouchStart:
      ++status_.presses;
      handleTouch(e);
      break;
    case PageEvent::kTouchMove:
    case PageEvent::kTouchEnd:
      handleTouch(e);
      break;
    case PageEvent::kTouchCancel:
      input_.touchCancel();
      ++status_.releases;
      break;
    case PageEvent::kSecondTouch:
      if (input_.touchDeadline() < std::numeric_limits<double>::infinity()) ++status_.longPresses;
      input_.secondFinger();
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
    case PageEvent::kFocus:
      input_.focusGained(e.time);
      break;
    case PageEvent::kVisibility:
      input_.setHidden(e.hidden);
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
        input_.toggleHelp();  // as F1 does: outside a line entry and a key wait
      } else if (requestHandler_) {
        requestHandler_(e);
      }
      break;
    case PageEvent::kNone:
      break;
  }
}

// What the page reads of the rules' states.
void WebHost::updateStatus() {
  const MouseSample next = input_.upcoming();
  status_.pointerX = next.x;
  status_.pointerY = next.y;
  status_.buttons = (next.left ? kLeftButton : 0) | (next.right ? kRightButton : 0);
  status_.helpPage = input_.helpPage();
  status_.paused = input_.paused() ? 1 : 0;
  status_.waitingForKey = input_.waitingForKey() ? 1 : 0;
  status_.fastForward = fastForward_ ? 1 : 0;
}

void WebHost::pollEvents() {
  PageEvent e;
  while (page_.nextEvent(e)) handle(e);
  // A touch held still long enough is a right click, events or none.
  if (input_.touchDue(page_.now())) ++status_.longPresses;
  updateStatus();
}

void WebHost::takeEvents() {
  pollEvents();
}

void WebHost::showIfDue() {
  showOverlayIfChanged();
  presentIfDue();
  settlePointer();
}

double WebHost::nextDue(double t) {
  double due = input_.touchDeadline();
  if (screen_ && (dirty_ || screen_->changeCount() != shownChange_)) {
    due = std::min(due, framePace_.next());
  }
  return std::max(due, t);
}

void WebHost::awaitSample() {
  if (status_.pace == kPacePerGrant) {
    // A grant is not taken while the game is held (the page hidden, the help shown).
    const auto granted = [this] {
      return (status_.granted > 0 && !held()) || status_.pace != kPacePerGrant;
    };
    status_.awaitingGrant = 1;
    waitFor(*this, granted);
    status_.awaitingGrant = 0;
    if (status_.pace == kPacePerGrant) --status_.granted;
  } else if (schedule_.paced()) {
    // A change of pace (the page's, or Tab's) takes the next sample at once, at the new pace.
    waitUntil(*this, schedule_.next(page_.now()), [this, was = fastForward_] {
      return !schedule_.paced() || status_.pace == kPacePerGrant || fastForward_ != was;
    });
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
  showOverlayIfChanged();
  if (!input_.holdWhileHeld(*this)) return;
  updateStatus();
  schedule_.restart();
  gate_.reset();
}

// The pointer's picture shows while the mouse module shows the pointer (and over the help), at
// the canvas's scale.
// Settled between samples, so the game's hide, draw, show never flickers it.
void WebHost::settlePointer() {
  // Over the help too, to click it away.
  const bool wanted = pointerVisible_ || input_.helpPage() >= 0;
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

// The help page or the pause mark over the canvas, drawn with the game's glyphs; never into
// the game's picture.
void WebHost::showOverlayIfChanged() {
  const int page = input_.helpPage();
  const int marks = (input_.paused() ? 1 : 0) | (fastForward_ ? 2 : 0) | (needsShown_ ? 8 : 0);
  const int wanted = page >= 0   ? 4 + page + (input_.historyShown() ? 1 << 20 : 0)
                     : marks > 0 ? marks
                                 : -1;
  // The needs view follows the game's picture and the pointer's cell.
  const Point cell{input_.pointer().x / 16 * 16, input_.pointer().y / 16 * 16};
  const bool needsMoved = needsShown_ && page < 0 && screen_ &&
                          (screen_->changeCount() != needsChange_ || !(cell == needsCell_));
  if (wanted == shownOverlay_ && !needsMoved) return;
  shownOverlay_ = wanted;
  if (wanted < 0) {
    page_.showHelp({});
    return;
  }
  std::vector<uint32_t> picture(kPagePixels, 0);
  if (page >= 0 && input_.historyShown()) {
    drawHistory_(picture, page);
  } else if (page >= 0) {
    drawTextPage(picture, helpPages_[static_cast<size_t>(page)], page,
                 static_cast<int>(helpPages_.size()));
  } else {
    if (needsShown_) {
      drawNeeds_(picture, input_.pointer());
      needsChange_ = screen_ ? screen_->changeCount() : 0;
      needsCell_ = cell;
    }
    if (input_.paused()) drawPauseMark(picture);
    if (fastForward_) drawFastForwardMark(picture, fastForwardFactor_);
  }
  page_.showHelp(picture);
}

void WebHost::presentIfDue() {
  if (!screen_ || status_.hidden) return;
  if (!dirty_ && screen_->changeCount() == shownChange_) {
    status_.frameSample = status_.samples;  // what is shown is still the game's picture
    return;
  }
  const double t = page_.now();
  // Compared as the wait computes the time, so that a wait until then always presents.
  if (!framePace_.due(t)) return;
  composeFrame(*screen_, frame_);
  page_.present(frame_);
  framePace_.shown(t);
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
  const MouseSample sample = input_.take();
  status_.samples += 1;
  updateStatus();
  return sample;
}

int64_t WebHost::repeatedSamples() {
  // Events are handled only when the clock is looked at, so until then the pointer and the
  // buttons stay, unless a change of the buttons is still to be handed out.
  if (schedule_.paced() || status_.pace == kPacePerGrant || held() || !input_.repeatsLast()) {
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
  input_.beginEntry();
  composition_.clear();
  status_.composing = 0;
  settlePointer();
  status_.entryActive = 1;
  placeEntry();
  struct EndEntry {
    WebHost& host;
    ~EndEntry() {
      host.editor_ = nullptr;
      host.input_.endEntry();
      host.composition_.clear();
      host.status_.composing = 0;
      host.status_.entryActive = 0;
      host.page_.setEntry(false, CellRect{});
    }
  } endEntry{*this};
  waitFor(*this, [this] { return input_.lineDone(); });
}

void WebHost::waitForKey() {
  pollEvents();  // keys typed before the wait are not its answer
  settlePointer();
  input_.beginKeyWait();
  status_.waitingForKey = 1;
  struct EndWait {
    WebHost& host;
    ~EndWait() {
      host.input_.endKeyWait();
      host.status_.waitingForKey = 0;
    }
  } endWait{*this};
  waitFor(*this, [this] { return input_.keyPressed(); });
}

void WebHost::setNeedsView(std::function<void(std::span<uint32_t>, std::optional<Point>)> draw) {
  drawNeeds_ = std::move(draw);
}

void WebHost::setHistory(std::function<int()> pageCount,
                         std::function<void(std::span<uint32_t>, int)> draw) {
  drawHistory_ = std::move(draw);
  input_.setHistoryPages(std::move(pageCount));
}

void WebHost::setHelpPages(std::vector<TextPage> pages) {
  helpPages_ = std::move(pages);
  status_.helpPages = static_cast<int32_t>(helpPages_.size());
  input_.setHelpPages(status_.helpPages);
  status_.helpPage = input_.helpPage();
}

void WebHost::beep() {
  ++status_.beeps;
  page_.beep();
}

void WebHost::ended(int status) {
  status_.endStatus = status;
  status_.ended = 1;
  framePace_.forget();  // the last picture is shown at once
  presentIfDue();
}

}  // namespace qv
