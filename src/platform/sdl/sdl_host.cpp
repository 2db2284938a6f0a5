// The window host: events in, frames out. Every wait (a sample, a line entry, a key, a pause)
// sleeps in SDL_WaitEventTimeout until the next sample is due, and a frame is composed only when
// the game's picture or what the window draws over it changed, at most once per display refresh.
// The pointer is a hardware cursor, so moving it costs no frame.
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
// Unpaced, events are handled and the clock read only every so many samples: as many as take
// about this long, so that input stays live and a frame still shows at the display's rate
// while samples cost next to nothing.
constexpr double kGateSeconds = 0.0015;
constexpr int64_t kGateMostSamples = int64_t{1} << 24;

// Whether events wait in SDL's queue already (without asking the window system for more).
bool eventsQueued() {
  return SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0;
}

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

// The hardware cursor made from the game's pointer picture at the window's scale.
class PointerCursor {
 public:
  ~PointerCursor() {
    if (cursor_) SDL_FreeCursor(cursor_);
  }
  void fit(const PictureLayout& layout, Density density) {
    // The cursor is drawn in window units, the picture in output pixels.
    const int sx = std::max(1, static_cast<int>(std::lround(layout.width / kScreenWidth / density.x)));
    const int sy = std::max(
        1, static_cast<int>(std::lround(static_cast<double>(layout.height) / kScreenHeight / density.y)));
    if (cursor_ && sx == scaleX_ && sy == scaleY_) return;
    std::vector<uint32_t> image = pointerImage(sx, sy);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(
        image.data(), kPointerWidth * sx, kPointerHeight * sy, 32, kPointerWidth * sx * 4,
        SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_Cursor* made = SDL_CreateColorCursor(surface, 0, 0);
    SDL_FreeSurface(surface);
    if (!made) return;
    SDL_SetCursor(made);
    if (cursor_) SDL_FreeCursor(cursor_);
    cursor_ = made;
    scaleX_ = sx;
    scaleY_ = sy;
  }

 private:
  SDL_Cursor* cursor_ = nullptr;
  int scaleX_ = 0;
  int scaleY_ = 0;
};

}  // namespace

struct SdlHost::Impl {
  explicit Impl(const WindowOptions& chosen)
      : options(chosen), window(chosen), sound(chosen.volume), frame(kPagePixels) {
    SDL_StopTextInput();  // SDL starts with it on; it is on only during a line entry
    SDL_ShowCursor(SDL_DISABLE);
    sound.setMuted(chosen.muted);
    refreshInterval = window.refreshInterval();
    pointerInside = SDL_GetMouseFocus() == window.handle();
    period = chosen.pace > 0 ? 1.0 / chosen.pace : 0;
    cursor.fit(window.layout(), window.density());
  }

  // --- events ---
  void handle(const SDL_Event& e);
  void handleKey(const SDL_KeyboardEvent& key);
  bool handleHelpKey(SDL_Keycode code);
  bool handleWindowKey(const SDL_KeyboardEvent& key);
  void handleButton(const SDL_MouseButtonEvent& button, bool down);
  void setComposition(const char* text, int start, int length);
  void movePointer(int x, int y);
  void sizeChanged();

  // Handles events until `deadline` or until `done` says so, showing frames as they fall due.
  void waitUntil(double deadline, const std::function<bool()>& done);
  void pollEvents();
  // Paces the next sample: waits for it, or unpaced passes it through the time gate; and holds
  // it back while the game is paused or the help is shown.
  void awaitSample();
  bool held() const { return paused || helpPage >= 0; }

  // --- frames ---
  int overlayState() const;
  bool frameChanged() const;
  void presentIfDue();
  void settlePointer();
  void saveScreenshot();
  void updateInputRect();

  WindowOptions options;
  SdlSession session;
  SdlWindow window;
  BeepSound sound;
  PointerCursor cursor;
  const Screen* screen = nullptr;
  std::vector<uint32_t> frame;

  // The pointer as the events left it, and what the next sample reports.
  Point pointer;
  bool pointerInside = false;
  bool pointerVisible = false;  // as the mouse module says
  bool cursorShown = false;     // the hardware cursor as last settled
  std::optional<Point> scriptedPointer;
  uint8_t buttons = 0;    // buttons down now
  uint8_t latched = 0;    // buttons pressed since the last sample
  uint8_t swallowed = 0;  // buttons whose press the game is not to see (focus, help, pause)
  int64_t focusGainedAt = kNever;
  int64_t pressedAt[3] = {kNever, kNever, kNever};

  // Pacing and presentation.
  double period = 0;
  double nextSample = -1;
  double refreshInterval = 1.0 / 60;
  double lastPresent = -1;
  bool fastForward = false;  // Tab held
  int64_t gateSamples = 1;   // unpaced: samples from one look at the events to the next
  int64_t gateLeft = 0;
  double lastGate = -1;
  bool dirty = true;  // the window needs drawing whatever the screen says
  uint64_t shownChange = 0;
  Point shownPointer;
  bool shownPointerDrawn = false;
  std::string shownComposition;
  int shownSegmentStart = 0;
  int shownSegmentLength = 0;
  int shownOverlay = 0;
  std::function<void(std::span<const uint32_t>)> frameObserver;

  // The window's own states: paused, and the help page shown (-1: none).
  bool paused = false;
  std::vector<TextPage> helpPages;
  int helpPage = -1;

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

void SdlHost::Impl::sizeChanged() {
  window.sizeChanged();
  refreshInterval = window.refreshInterval();
  cursor.fit(window.layout(), window.density());
  updateInputRect();
  dirty = true;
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
              if (buttons & bit) swallowed |= bit;
              buttons &= ~bit;
            }
          }
          break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
          fastForward = false;  // the Tab's release goes elsewhere
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          sizeChanged();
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
    case SDL_MOUSEBUTTONDOWN:
      handleButton(e.button, true);
      break;
    case SDL_MOUSEBUTTONUP:
      handleButton(e.button, false);
      break;
    case SDL_KEYDOWN:
      handleKey(e.key);
      break;
    case SDL_KEYUP:
      // Released: any later press of a key is the player's, not the input method's.
      compositionJustEnded = false;
      if (e.key.keysym.sym == SDLK_TAB) fastForward = false;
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

void SdlHost::Impl::handleButton(const SDL_MouseButtonEvent& button, bool down) {
  movePointer(button.x, button.y);
  const uint8_t bit = buttonBit(button.button);
  if (!bit) return;
  if (!down) {
    if (swallowed & bit) {
      swallowed &= ~bit;
    } else {
      buttons &= ~bit;
    }
    return;
  }
  const int64_t t = button.timestamp;
  if (t - focusGainedAt < kFocusClickMs || held()) {
    // The focusing click, or one that closes the help or falls in a pause: not the game's.
    if (helpPage >= 0 && t - focusGainedAt >= kFocusClickMs) helpPage = -1;
    swallowed |= bit;
    return;
  }
  buttons |= bit;
  latched |= bit;
  pressedAt[bit] = t;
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

bool SdlHost::Impl::handleHelpKey(SDL_Keycode code) {
  const int last = static_cast<int>(helpPages.size()) - 1;
  switch (code) {
    case SDLK_F1:
    case SDLK_ESCAPE:
      helpPage = -1;
      return true;
    case SDLK_PAGEDOWN:
    case SDLK_RIGHT:
    case SDLK_SPACE:
    case SDLK_DOWN:
      helpPage = std::min(helpPage + 1, last);
      return true;
    case SDLK_PAGEUP:
    case SDLK_LEFT:
    case SDLK_UP:
      helpPage = std::max(helpPage - 1, 0);
      return true;
    case SDLK_HOME:
      helpPage = 0;
      return true;
    case SDLK_END:
      helpPage = last;
      return true;
    default:
      return false;
  }
}

// The keys of the window itself, outside a line entry: help, fast-forward, pause and mute.
bool SdlHost::Impl::handleWindowKey(const SDL_KeyboardEvent& key) {
  if (key.repeat) return key.keysym.sym == SDLK_TAB;
  switch (key.keysym.sym) {
    case SDLK_F1:
      if (!helpPages.empty()) helpPage = 0;
      return true;
    case SDLK_TAB:
      fastForward = true;
      return true;
    case SDLK_p:
    case SDLK_PAUSE:
      paused = !paused;
      return true;
    case SDLK_m:
      sound.setMuted(!sound.muted());
      return true;
    default:
      return false;
  }
}

void SdlHost::Impl::handleKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (code == SDLK_F11 || (alt && isEnter(code))) {
    if (!key.repeat) {
      window.toggleFullscreen();
      sizeChanged();
    }
    return;
  }
  if (code == SDLK_F12) {
    if (!key.repeat) saveScreenshot();
    return;
  }
  if (helpPage >= 0) {
    handleHelpKey(code);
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
  if (waitingForKey) {
    if (!key.repeat && !isModifierKey(code)) keyPressed = true;
    return;
  }
  handleWindowKey(key);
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
    settlePointer();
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

void SdlHost::Impl::awaitSample() {
  if (period > 0 && !fastForward) {
    // Due one period after the last; a run that fell behind starts afresh rather than racing.
    const double t = now();
    if (nextSample < 0 || nextSample < t - period) nextSample = t;
    waitUntil(nextSample, [this] { return fastForward; });
    nextSample += period;
  } else if (const bool counted = --gateLeft <= 0; counted || eventsQueued()) {
    const double t = now();
    if (counted && lastGate >= 0) {
      // As many samples as take the gate's time: at most twice as many as last time.
      const double ratio = kGateSeconds / std::max(t - lastGate, 1e-7);
      gateSamples = std::clamp(static_cast<int64_t>(static_cast<double>(gateSamples) *
                                                    std::min(ratio, 2.0)),
                               int64_t{1}, kGateMostSamples);
    }
    gateLeft = gateSamples;
    lastGate = t;
    pollEvents();
    presentIfDue();
  }
  settlePointer();
  if (!held()) return;
  while (held()) waitUntil(now() + kIdleSeconds, [this] { return !held(); });
  // The game goes on from the moment it was let go, with no press made meanwhile.
  latched = 0;
  nextSample = -1;
  lastGate = -1;
  gateLeft = 0;
}

// The hardware cursor shows while the mouse module shows the pointer (and over the help, to
// click it away). Settled between samples, so the game's hide, draw, show never flickers it.
void SdlHost::Impl::settlePointer() {
  const bool wanted = (pointerVisible || helpPage >= 0) && !scriptedPointer;
  if (wanted == cursorShown) return;
  SDL_ShowCursor(wanted ? SDL_ENABLE : SDL_DISABLE);
  cursorShown = wanted;
}

int SdlHost::Impl::overlayState() const {
  if (helpPage >= 0) return 2 + helpPage;
  return paused ? 1 : 0;
}

bool SdlHost::Impl::frameChanged() const {
  if (!screen) return false;
  const bool drawPointer = scriptedPointer && pointerVisible;
  return dirty || screen->changeCount() != shownChange || drawPointer != shownPointerDrawn ||
         (drawPointer && (scriptedPointer->x != shownPointer.x || scriptedPointer->y != shownPointer.y)) ||
         composition != shownComposition || segmentStart != shownSegmentStart ||
         segmentLength != shownSegmentLength || overlayState() != shownOverlay;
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
  const bool drawScripted = scriptedPointer && pointerVisible;
  if (drawScripted) drawPointer(frame, *scriptedPointer);
  if (helpPage >= 0) {
    drawTextPage(frame, helpPages[helpPage], helpPage, static_cast<int>(helpPages.size()));
  } else if (paused) {
    drawPauseMark(frame);
  }
  window.present(frame);
  lastPresent = t;
  dirty = false;
  shownChange = screen->changeCount();
  shownPointerDrawn = drawScripted;
  shownPointer = scriptedPointer.value_or(Point{});
  shownComposition = composition;
  shownSegmentStart = segmentStart;
  shownSegmentLength = segmentLength;
  shownOverlay = overlayState();
  if (frameObserver) frameObserver(frame);
}

void SdlHost::Impl::saveScreenshot() {
  if (!screen) return;
  std::vector<uint32_t> picture(kPagePixels);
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
  s.awaitSample();
  const uint8_t buttons = s.buttons | s.latched;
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
  s.fastForward = false;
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

void SdlHost::setHelpPages(std::vector<TextPage> pages) {
  impl_->helpPages = std::move(pages);
  if (impl_->helpPage >= static_cast<int>(impl_->helpPages.size())) impl_->helpPage = -1;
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

WindowRect SdlHost::candidateRect() const {
  return impl_->candidateRect;
}

bool SdlHost::pointerShown() const {
  return impl_->cursorShown;
}

}  // namespace qv
