// The window host: events in, frames out. Every wait (a sample, a line entry, a key) sleeps in
// SDL_WaitEventTimeout until the next sample is due, and a frame is shown only when something
// changed and at most once per display refresh.
#include "platform/sdl/sdl_host.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/line_input.h"
#include "platform/screen.h"
#include "platform/sdl/overlay.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/sdl_window.h"

namespace qv {

namespace {

constexpr uint8_t kLeft = 1;
constexpr uint8_t kRight = 2;
// A press this close to the window gaining focus is the click that gave it focus (ms).
constexpr int64_t kFocusClickMs = 60;
// Event times are SDL's milliseconds; "never" lies far enough back to compare safely.
constexpr int64_t kNever = -1'000'000;
// Longest sleep of a wait with nothing due, so that a pending frame is never held back long.
constexpr double kIdleSeconds = 0.25;

double now() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

uint8_t buttonBit(uint8_t sdlButton) {
  if (sdlButton == SDL_BUTTON_LEFT) return kLeft;
  if (sdlButton == SDL_BUTTON_RIGHT) return kRight;
  return 0;
}

bool isModifierKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
    case SDLK_MODE:
      return true;
    default:
      return false;
  }
}

bool isEnter(SDL_Keycode key) {
  return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

// SDL starts up with its video; the session brings it up and takes it down.
struct SdlSession {
  SdlSession() {
    const IgnoreSystemLeaks ignore;
    SDL_SetHint(SDL_HINT_IME_SUPPORT_EXTENDED_TEXT, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
      throw DisplayUnavailable{std::string("cannot open a display: ") + SDL_GetError()};
    }
    // With no display SDL falls back to drivers that show nothing; only take those on request.
    const std::string driver = SDL_GetCurrentVideoDriver();
    const char* requested = SDL_getenv("SDL_VIDEODRIVER");
    if ((driver == "offscreen" || driver == "dummy") && !(requested && driver == requested)) {
      SDL_Quit();
      throw DisplayUnavailable{"no display found"};
    }
  }
  ~SdlSession() { SDL_Quit(); }
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

std::filesystem::path screenshotPath(const std::filesystem::path& directory) {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path path = directory / ("quelvarion-" + std::string(stamp) + ".png");
  for (int n = 2; std::filesystem::exists(path); ++n) {
    path = directory / ("quelvarion-" + std::string(stamp) + "-" + std::to_string(n) + ".png");
  }
  return path;
}

}  // namespace

struct SdlHost::Impl {
  explicit Impl(const WindowOptions& chosen)
      : options(chosen), window(chosen), frame(kScreenWidth * kScreenHeight) {
    SDL_StopTextInput();  // SDL starts with it on; it is on only during a line entry
    SDL_ShowCursor(SDL_DISABLE);
    refreshInterval = window.refreshInterval();
    pointerInside = SDL_GetMouseFocus() == window.handle();
    period = chosen.pace > 0 ? 1.0 / chosen.pace : 0;
  }

  // --- events ---
  void handle(const SDL_Event& e);
  void handleKey(const SDL_KeyboardEvent& key);
  void setComposition(const char* text, int start, int length);
  void movePointer(int x, int y);

  // Handles events until `deadline` or until `done` says so, showing frames as they fall due.
  void waitUntil(double deadline, const std::function<bool()>& done);
  void pollEvents();

  // --- frames ---
  bool frameChanged() const;
  void presentIfDue();
  void saveScreenshot();
  void updateInputRect();

  WindowOptions options;
  SdlSession session;
  SdlWindow window;
  BeepSound sound;
  const Screen* screen = nullptr;
  std::vector<uint32_t> frame;

  // The pointer as the events left it, and what the next sample reports.
  Point pointer;
  bool pointerInside = false;
  bool pointerVisible = false;
  std::optional<Point> scriptedPointer;
  uint8_t held = 0;       // buttons down now
  uint8_t latched = 0;    // buttons pressed since the last sample
  uint8_t swallowed = 0;  // buttons whose press only gave the window focus
  int64_t focusGainedAt = kNever;
  int64_t pressedAt[3] = {kNever, kNever, kNever};

  // Pacing and presentation.
  double period = 0;
  double nextSample = -1;
  double refreshInterval = 1.0 / 60;
  double lastPresent = -1;
  bool dirty = true;  // the window needs drawing whatever the screen says
  uint64_t shownChange = 0;
  bool shownPointerDrawn = false;
  Point shownPointer;
  std::string shownComposition;
  int shownSegmentStart = 0;
  int shownSegmentLength = 0;
  std::function<void(std::span<const uint32_t>)> frameObserver;

  // Line entry and key waits.
  LineEditor* editor = nullptr;
  bool lineDone = false;
  std::string composition;
  int segmentStart = 0;   // the input method's active segment, in characters
  int segmentLength = 0;  // 0: none; segmentStart is then the composition's cursor
  // A composition has just ended (committed or emptied): the key that ended it may still be
  // delivered with it, in the same batch of events and before that key's release.
  bool compositionJustEnded = false;
  WindowRect candidateRect;
  bool waitingForKey = false;
  bool keyPressed = false;
};

void SdlHost::Impl::movePointer(int x, int y) {
  pointer = windowToScreen(window.layout(), window.density(), x, y);
}

void SdlHost::Impl::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      throw ProgramEnd{0};
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw ProgramEnd{0};
        case SDL_WINDOWEVENT_ENTER:
          pointerInside = true;
          break;
        case SDL_WINDOWEVENT_LEAVE:
          pointerInside = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
          focusGainedAt = e.window.timestamp;
          // The focusing click may come just before the focus: take it back.
          for (uint8_t bit : {kLeft, kRight}) {
            if (focusGainedAt - pressedAt[bit] < kFocusClickMs && (latched & bit)) {
              latched &= ~bit;
              if (held & bit) swallowed |= bit;
              held &= ~bit;
            }
          }
          break;
        }
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          refreshInterval = window.refreshInterval();
          updateInputRect();
          break;
        default:
          break;
      }
      dirty = true;
      break;
    case SDL_RENDER_DEVICE_RESET:
      window.recreateTextures();
      dirty = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
      dirty = true;
      break;
    case SDL_MOUSEMOTION:
      movePointer(e.motion.x, e.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN: {
      movePointer(e.button.x, e.button.y);
      const uint8_t bit = buttonBit(e.button.button);
      if (!bit) break;
      const int64_t t = e.button.timestamp;
      if (t - focusGainedAt < kFocusClickMs) {
        swallowed |= bit;
        break;
      }
      held |= bit;
      latched |= bit;
      pressedAt[bit] = t;
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      movePointer(e.button.x, e.button.y);
      const uint8_t bit = buttonBit(e.button.button);
      if (swallowed & bit) {
        swallowed &= ~bit;
      } else {
        held &= ~bit;
      }
      break;
    }
    case SDL_KEYDOWN:
      handleKey(e.key);
      break;
    case SDL_KEYUP:
      // Released: any later press of a key is the player's, not the input method's.
      compositionJustEnded = false;
      break;
    case SDL_TEXTEDITING:
      setComposition(e.edit.text, e.edit.start, e.edit.length);
      break;
    case SDL_TEXTEDITING_EXT:
      setComposition(e.editExt.text, e.editExt.start, e.editExt.length);
      SDL_free(e.editExt.text);
      break;
    case SDL_TEXTINPUT:
      if (editor) {
        if (!composition.empty()) compositionJustEnded = true;
        composition.clear();
        segmentStart = segmentLength = 0;
        editor->insert(e.text.text);
        updateInputRect();
      }
      break;
    default:
      break;
  }
}

void SdlHost::Impl::setComposition(const char* text, int start, int length) {
  if (!editor) return;
  std::string next = text ? text : "";
  if (next.empty() && !composition.empty()) compositionJustEnded = true;
  composition = std::move(next);
  segmentStart = std::max(0, start);
  segmentLength = std::max(0, length);
  updateInputRect();
}

void SdlHost::Impl::handleKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (code == SDLK_F11 || (alt && isEnter(code))) {
    if (!key.repeat) window.toggleFullscreen();
    dirty = true;
    return;
  }
  if (code == SDLK_F12) {
    if (!key.repeat) saveScreenshot();
    return;
  }
  if (editor) {
    if (isModifierKey(code)) return;
    // A key pressed while the input method composes, or the one that just ended its
    // composition, is the input method's: it neither ends the line nor erases.
    const bool imeBusy = !composition.empty() || compositionJustEnded;
    compositionJustEnded = false;
    if (isEnter(code) && !key.repeat && !imeBusy) {
      editor->finish();
      lineDone = true;
    } else if (code == SDLK_BACKSPACE && !imeBusy) {
      editor->backspace();
      updateInputRect();
    }
    return;
  }
  if (waitingForKey && !key.repeat && !isModifierKey(code)) keyPressed = true;
}

// The candidate window goes to the active segment of the composition (or its cursor), so that
// it stays beside the characters it offers to replace.
void SdlHost::Impl::updateInputRect() {
  if (!editor) return;
  int column = editor->cursorColumn();
  int cells = 1;
  if (!composition.empty()) {
    column += compositionCells(composition, segmentStart);
    if (segmentLength > 0) {
      cells = std::max(1, compositionCells(composition, segmentStart + segmentLength) -
                              compositionCells(composition, segmentStart));
    }
  }
  column = std::clamp(column, 1, kTextColumns);
  cells = std::min(cells, kTextColumns - column + 1);
  candidateRect = screenToWindow(window.layout(), window.density(), 8 * (column - 1),
                                 16 * (editor->row() - 1), 8 * cells, 16);
  SDL_Rect rect{candidateRect.x, candidateRect.y, candidateRect.w, candidateRect.h};
  SDL_SetTextInputRect(&rect);
}

// Handles every event waiting. Events that arrive together are handled together; once the
// queue is empty, whatever key the input method sent with the end of a composition has come.
void SdlHost::Impl::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  compositionJustEnded = false;
}

void SdlHost::Impl::waitUntil(double deadline, const std::function<bool()>& done) {
  for (;;) {
    pollEvents();
    presentIfDue();
    if (done && done()) return;
    const double t = now();
    if (t >= deadline) return;
    double sleep = deadline - t;
    if (frameChanged()) sleep = std::min(sleep, std::max(0.0, lastPresent + refreshInterval - t));
    const int ms = std::max(1, static_cast<int>(std::ceil(sleep * 1000)));
    SDL_Event e;
    if (SDL_WaitEventTimeout(&e, ms)) handle(e);
  }
}

bool SdlHost::Impl::frameChanged() const {
  if (!screen) return false;
  const bool drawPointer = pointerVisible && (scriptedPointer || pointerInside);
  const Point at = scriptedPointer.value_or(pointer);
  return dirty || screen->changeCount() != shownChange || drawPointer != shownPointerDrawn ||
         (drawPointer && (at.x != shownPointer.x || at.y != shownPointer.y)) ||
         composition != shownComposition || segmentStart != shownSegmentStart ||
         segmentLength != shownSegmentLength;
}

void SdlHost::Impl::presentIfDue() {
  if (!frameChanged()) return;
  const double t = now();
  if (lastPresent >= 0 && t - lastPresent < refreshInterval) return;
  composeFrame(*screen, frame);
  if (editor && !composition.empty()) {
    drawComposition(frame, editor->row(), editor->cursorColumn(), composition, segmentStart,
                    segmentLength);
  }
  const bool drawPointerNow = pointerVisible && (scriptedPointer || pointerInside);
  const Point at = scriptedPointer.value_or(pointer);
  if (drawPointerNow) drawPointer(frame, at);
  window.present(frame);
  lastPresent = t;
  dirty = false;
  shownChange = screen->changeCount();
  shownPointerDrawn = drawPointerNow;
  shownPointer = at;
  shownComposition = composition;
  shownSegmentStart = segmentStart;
  shownSegmentLength = segmentLength;
  if (frameObserver) frameObserver(frame);
}

void SdlHost::Impl::saveScreenshot() {
  if (!screen) return;
  std::vector<uint32_t> picture(kScreenWidth * kScreenHeight);
  composeFrame(*screen, picture);
  const std::filesystem::path path = screenshotPath(options.gameDirectory);
  if (writePng(path.string(), picture, kScreenWidth, kScreenHeight)) {
    std::fprintf(stderr, "quelvarion: screenshot saved as %s\n", path.string().c_str());
  } else {
    std::fprintf(stderr, "quelvarion: cannot write the screenshot %s\n", path.string().c_str());
  }
}

SdlHost::SdlHost(const WindowOptions& options) : impl_(std::make_unique<Impl>(options)) {}

SdlHost::~SdlHost() = default;

void SdlHost::attach(const Screen& screen) {
  impl_->screen = &screen;
  impl_->dirty = true;
}

MouseSample SdlHost::sampleMouse() {
  Impl& s = *impl_;
  const double t = now();
  if (s.period > 0) {
    // Due one period after the last; a run that fell behind starts afresh rather than racing.
    if (s.nextSample < 0 || s.nextSample < t - s.period) s.nextSample = t;
    s.waitUntil(s.nextSample, nullptr);
    s.nextSample += s.period;
  } else {
    s.pollEvents();
    s.presentIfDue();
  }
  const uint8_t buttons = s.held | s.latched;
  s.latched = 0;
  MouseSample sample;
  sample.x = static_cast<int16_t>(s.pointer.x);
  sample.y = static_cast<int16_t>(s.pointer.y);
  sample.left = (buttons & kLeft) != 0;
  sample.right = (buttons & kRight) != 0;
  return sample;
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
  s.lineDone = false;
  s.composition.clear();
  s.segmentStart = s.segmentLength = 0;
  s.compositionJustEnded = false;
  SDL_StartTextInput();
  s.updateInputRect();
  struct EndEntry {
    Impl& s;
    ~EndEntry() {
      SDL_StopTextInput();
      s.editor = nullptr;
      s.composition.clear();
      s.dirty = true;
    }
  } endEntry{s};
  while (!s.lineDone) s.waitUntil(now() + kIdleSeconds, [&] { return s.lineDone; });
}

void SdlHost::waitForKey() {
  Impl& s = *impl_;
  SDL_PumpEvents();
  SDL_FlushEvents(SDL_KEYDOWN, SDL_TEXTINPUT);
  s.keyPressed = false;
  s.waitingForKey = true;
  struct EndWait {
    Impl& s;
    ~EndWait() { s.waitingForKey = false; }
  } endWait{s};
  while (!s.keyPressed) s.waitUntil(now() + kIdleSeconds, [&] { return s.keyPressed; });
}

void SdlHost::beep() {
  impl_->sound.play();
}

void SdlHost::setFrameObserver(std::function<void(std::span<const uint32_t>)> observer) {
  impl_->frameObserver = std::move(observer);
}

WindowRect SdlHost::candidateRect() const {
  return impl_->candidateRect;
}

}  // namespace qv
