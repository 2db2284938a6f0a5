// The window host: events in, frames out. Every wait (a sample, a line entry, a key, a pause)
// sleeps in SDL_WaitEventTimeout until the next sample is due, and a frame is composed only when
// the game's picture or what the window draws over it changed, at most once per display refresh.
// The pointer is a hardware cursor, so moving it costs no frame.
#include "window/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "model/texts.h"
#include "platform/errors.h"
#include "platform/os/system.h"
#include "platform/overlay.h"
#include "window/desktop.h"
#include "window/host_state.h"

namespace qv {

namespace {

// Whether events wait in SDL's queue already (without asking the window system for more).
bool eventsQueued() {
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

std::filesystem::path screenshotPath(const std::filesystem::path& directory) {
  const std::tm local = localTime(std::time(nullptr));
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path path = directory / ("quelvarion-" + std::string(stamp) + ".png");
  for (int n = 2; std::filesystem::exists(path); ++n) {
    path = directory / ("quelvarion-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
  }
  return path;
}

// Why a file could not be written, in the notices' words.
const std::string& failureReason(const WindowNotices& notices, int error) {
  switch (error) {
    case EACCES:
    case EPERM:
    case EROFS:
    case ENOENT:
    case ENOTDIR:
      return notices[TextId::directoryNotWritable];
    case ENOSPC:
#ifdef EDQUOT  // a quota: not every system has one
    case EDQUOT:
#endif
      return notices[TextId::diskFull];
    default:
      return notices[TextId::fileNotWritable];
  }
}

}  // namespace

double windowNow() {
  return 1000.0 * static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

SdlSession::SdlSession(const WindowOptions& options) {
  const IgnoreSystemLeaks ignore;
  SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
  // Closing the window comes as its close event alone, so that SDL_QUIT is only a signal's
  // (SIGINT, SIGTERM), which ends the game at once.
  SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (!startVideo(options.cacheDirectory)) {
    throw DisplayUnavailable{std::string("cannot open a display: ") + SDL_GetError()};
  }
  // With no display SDL falls back to drivers that show nothing; only take those on request.
  const std::string driver = SDL_GetCurrentVideoDriver();
  const char* requested = environmentValue("SDL_VIDEODRIVER");
  if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    throw DisplayUnavailable{"no display found"};
  }
}

// Not SDL_Quit, which would also close the audio device and wait on its thread for the sound to
// drain: the device is the process's and ends with it (window/sdl_audio.cpp). The audio keeps
// SDL's event queue alive, so what this window left in it goes too, as SDL_Quit would take it:
// a window made later in the same process never sees this one's events.
SdlSession::~SdlSession() {
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
}

double SdlHost::Impl::nextDue(double t) {
  double due = std::numeric_limits<double>::infinity();
  if (!notice.empty()) due = noticeUntil;
  // The text cursor's next blink.
  if (editor)
    due = std::min(due, t + kCursorHalfPeriod - std::fmod(t - cursorSince, kCursorHalfPeriod));
  if (frameChanged()) due = std::min(due, framePace.next());
  return std::max(due, t);
}

void SdlHost::Impl::sleepUntil(double deadline) {
  const int ms = std::max(1, static_cast<int>(std::ceil(deadline - now())));
  woken = SDL_WaitEventTimeout(&waited, ms) != 0;
}

void SdlHost::Impl::setFastForward(bool on) {
  on = on && pacePeriod > 0;
  if (on == fastForward) return;
  fastForward = on;
  const int factor = std::max(1, options.fastForward);
  schedule.setPeriod(on ? pacePeriod / factor : pacePeriod);
}

bool SdlHost::Impl::endFastForwardIfDue() {
  if (!fastForward || !fastForwardStop || !fastForwardStop()) return false;
  setFastForward(false);
  if (notices) tell((*notices)[TextId::fastForwardStopped]);
  return true;
}

void SdlHost::Impl::awaitSample() {
  endFastForwardIfDue();
  if (!unpaced()) {
    // A change of pace (Tab) takes the next sample at once, at the new pace.
    waitUntil(*this, schedule.next(now()),
              [this, was = fastForward] { return fastForward != was; });
  } else if (const bool fellDue = gate.count(); fellDue || eventsQueued()) {
    // Events waiting open the gate early, so that a click is not held back by a long gate.
    gate.open(now(), fellDue);
    pollEvents();
    presentIfDue();
  }
  settlePointer();
  bool held = input.holdWhileHeld(*this);
  if (closeAsked) {
    // The game waits for the answer, as it does in a pause.
    waitFor(*this, [this] { return !closeAsked; });
    held = true;
  }
  if (!held) return;
  schedule.restart();
  gate.reset();
}

// The hardware cursor shows while the mouse module shows the pointer (and over the help, to
// click it away). Settled between samples, so the game's hide, draw, show never flickers it.
void SdlHost::Impl::settlePointer() {
  const bool wanted = (pointerVisible || input.helpPage() >= 0) && !scriptedPointer;
  if (wanted == cursorShown) return;
  SDL_ShowCursor(wanted ? SDL_ENABLE : SDL_DISABLE);
  cursorShown = wanted;
}

int SdlHost::Impl::overlayState() const {
  const int question = closeAsked ? 1 << 21 : 0;
  if (input.helpPage() >= 0) {
    return question + 4 + input.helpPage() + (input.historyShown() ? 1 << 20 : 0);
  }
  return question | (input.paused() ? 1 : 0) | (fastForward ? 2 : 0) | (needsShown ? 8 : 0);
}

std::optional<Point> SdlHost::Impl::needsPointer() const {
  if (!pointerInside) return std::nullopt;
  const Point at = input.pointer();
  return Point{at.x / 16 * 16, at.y / 16 * 16};  // its cell: the lines change only with it
}

int SdlHost::Impl::cursorState() const {
  if (!editor || input.lineDone()) return 0;
  const double since = windowNow() - cursorSince;
  return std::fmod(since, 2 * kCursorHalfPeriod) < kCursorHalfPeriod ? 1 : 2;
}

int SdlHost::Impl::cursorCell() const {
  const int fieldEnd = editor->startColumn() + editor->maxColumns() - 1;
  const int after = editor->cursorColumn() + compositionCells(composition, kTextColumns);
  return std::max(editor->startColumn(), std::min(after, fieldEnd));
}

bool SdlHost::Impl::frameChanged() const {
  if (!screen) return false;
  const bool drawPointer = scriptedPointer && pointerVisible;
  return dirty || screen->changeCount() != shownChange || drawPointer != shownPointerDrawn ||
         (drawPointer &&
          (scriptedPointer->x != shownPointer.x || scriptedPointer->y != shownPointer.y)) ||
         composition != shownComposition || segmentStart != shownSegmentStart ||
         segmentLength != shownSegmentLength || overlayState() != shownOverlay ||
         notice != shownNotice || cursorState() != shownCursor ||
         (needsShown && needsPointer() != shownNeedsCell);
}

void SdlHost::Impl::tell(std::string text) {
  notice = std::move(text);
  noticeUntil = now() + 1000 * kNoticeSeconds;
}

void SdlHost::Impl::presentIfDue() {
  if (!notice.empty() && now() >= noticeUntil) notice.clear();
  if (!frameChanged()) return;
  const double t = now();
  if (!framePace.due(t)) return;
  composeFrame(*screen, frame);
  const int cursorShownNow = cursorState();
  if (editor) {
    const int fieldEnd = editor->startColumn() + editor->maxColumns() - 1;
    if (!composition.empty()) {
      drawComposition(frame, editor->row(), editor->cursorColumn(), composition, segmentStart,
                      segmentLength, fieldEnd);
    }
    if (cursorShownNow == 1) drawTextCursor(frame, editor->row(), cursorCell());
  }
  const std::optional<Point> needsAt = needsPointer();
  if (needsShown) drawNeeds(frame, needsAt);
  const bool drawScripted = scriptedPointer && pointerVisible;
  if (drawScripted) drawPointer(frame, *scriptedPointer);
  if (const int page = input.helpPage(); page >= 0 && input.historyShown()) {
    drawHistory(frame, page);
  } else if (page >= 0) {
    drawTextPage(frame, helpPages[page], page, static_cast<int>(helpPages.size()));
  } else {
    if (input.paused()) drawPauseMark(frame);
    if (fastForward) drawFastForwardMark(frame, options.fastForward);
  }
  drawNotice(frame, notice);
  if (closeAsked) drawQuestion(frame, (*notices)[TextId::quitWithoutSaving]);
  window.present(frame);
  sound.open();  // after the first frame, and beside the game, so that neither waits for it
  framePace.shown(t);
  dirty = false;
  shownChange = screen->changeCount();
  shownPointerDrawn = drawScripted;
  shownPointer = scriptedPointer.value_or(Point{});
  shownComposition = composition;
  shownSegmentStart = segmentStart;
  shownSegmentLength = segmentLength;
  shownOverlay = overlayState();
  shownNotice = notice;
  shownCursor = cursorShownNow;
  shownNeedsCell = needsAt;
  if (frameObserver) frameObserver(frame);
}

void SdlHost::Impl::saveScreenshot() {
  if (!screen) return;
  std::vector<uint32_t> picture(kPagePixels);
  composeFrame(*screen, picture);
  const std::filesystem::path path = screenshotPath(options.gameDirectory);
  const int error =
      writePngFile(path.string(), picture, kScreenWidth, kScreenHeight, PngFile::NewFile);
  if (error == 0) {
    std::fprintf(stderr, "quelvarion: screenshot saved as %s\n", path.string().c_str());
    if (notices) tell((*notices)[TextId::screenshotSaved] + path.filename().string());
    return;
  }
  std::fprintf(stderr, "quelvarion: cannot write the screenshot %s: %s\n", path.string().c_str(),
               systemErrorText(error).c_str());
  if (notices) tell((*notices)[TextId::screenshotFailed] + failureReason(*notices, error));
}

SdlHost::SdlHost(const WindowOptions& options) : impl_(std::make_unique<Impl>(options)) {}

SdlHost::~SdlHost() = default;

void SdlHost::attach(const Screen& screen) {
  impl_->screen = &screen;
  impl_->dirty = true;
}

MouseSample SdlHost::sampleMouse() {
  impl_->awaitSample();
  return impl_->input.take();
}

// Unpaced, events are looked at only when the gate falls due, so every sample before it reports
// what the last one did, unless a change of the buttons is still to be handed out. The sample
// that brings the gate looks at the events, shows the frame and reads the clock as before, so
// input stays as live and frames as frequent as when each sample was taken on its own.
int64_t SdlHost::repeatedSamples() {
  Impl& s = *impl_;
  const int64_t beforeGate = s.gate.beforeDue();
  if (!s.unpaced() || s.held() || s.closeAsked || beforeGate == 0 || !s.input.repeatsLast()) {
    return 0;
  }
  return beforeGate;
}

void SdlHost::skipRepeatedSamples(int64_t count) {
  impl_->gate.skip(count);
}

void SdlHost::setPointerVisible(bool visible) {
  impl_->pointerVisible = visible;
}

void SdlHost::showScriptedPointer(const MouseSample& sample) {
  impl_->scriptedPointer = Point{sample.x, sample.y};
}

void SdlHost::editLine(LineEditor& editor) {
  Impl& s = *impl_;
  s.editor = &editor;
  s.input.beginEntry();
  s.composition.clear();
  s.segmentStart = s.segmentLength = 0;
  s.afterComposition.clear();
  s.compositionBeeped = false;
  s.cursorSince = windowNow();
  SDL_StartTextInput();
  s.updateInputRect();
  struct EndEntry {
    Impl& s;
    ~EndEntry() {
      SDL_StopTextInput();
      s.input.endEntry();
      s.editor = nullptr;
      s.composition.clear();
      s.dirty = true;
    }
  } endEntry{s};
  waitFor(s, [&] { return s.input.lineDone(); });
}

void SdlHost::waitForKey() {
  Impl& s = *impl_;
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  s.input.beginKeyWait();
  struct EndWait {
    Impl& s;
    ~EndWait() { s.input.endKeyWait(); }
  } endWait{s};
  waitFor(s, [&] { return s.input.keyPressed(); });
}

void SdlHost::beep() {
  impl_->sound.play();
}

void SdlHost::setHelpPages(std::vector<TextPage> pages) {
  impl_->helpPages = std::move(pages);
  impl_->input.setHelpPages(static_cast<int>(impl_->helpPages.size()));
}

void SdlHost::setHistory(std::function<int()> pageCount,
                         std::function<void(std::span<uint32_t>, int)> draw) {
  impl_->input.setHistoryPages(std::move(pageCount));
  impl_->drawHistory = std::move(draw);
}

void SdlHost::tellNotice(std::string sjis) {
  impl_->tell(std::move(sjis));
}

WindowNotices windowNotices(const TextSet& texts) {
  WindowNotices notices;
  for (size_t i = 0; i < kTextCount; ++i) notices.texts[i] = shiftJisText(texts, TextId(i));
  return notices;
}

void SdlHost::setNeedsView(
    std::function<void(std::span<uint32_t>, std::optional<Point>)> draw) {
  impl_->drawNeeds = std::move(draw);
}

void SdlHost::setCloseQuestion(std::function<bool()> cityUnsaved) {
  impl_->cityUnsaved = std::move(cityUnsaved);
}

void SdlHost::setNotices(WindowNotices notices) {
  impl_->notices = std::move(notices);
}

void SdlHost::setFastForwardStop(std::function<bool()> mustStop) {
  impl_->fastForwardStop = std::move(mustStop);
}

WindowState SdlHost::windowState() const {
  const PixelSize size = impl_->window.windowedSize();
  return {impl_->window.fullscreen(), impl_->sound.muted(), size.w, size.h};
}

std::string SdlHost::drawing() const {
  return impl_->window.drawing();
}

void SdlHost::setFrameObserver(std::function<void(std::span<const uint32_t>)> observer) {
  impl_->frameObserver = std::move(observer);
}

void SdlHost::setEventsTakenObserver(std::function<void()> observer) {
  impl_->eventsTakenObserver = std::move(observer);
}

WindowRect SdlHost::candidateRect() const {
  return impl_->candidateRect;
}

int64_t SdlHost::refusals() const {
  return impl_->refusals;
}

bool SdlHost::pointerShown() const {
  return impl_->cursorShown;
}

}  // namespace qv
