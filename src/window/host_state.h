// The window host's state, shared by its event handling (host_events.cpp) and its pacing and
// presentation (sdl_host.cpp).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/line_input.h"
#include "platform/pacing.h"
#include "platform/screen.h"
#include "window/pointer_cursor.h"
#include "window/sdl_audio.h"
#include "window/sdl_host.h"
#include "window/sdl_window.h"

namespace qv {

// The host's clock, in seconds.
inline double hostNow() {
  return static_cast<double>(SDL_GetPerformanceCounter()) /
         static_cast<double>(SDL_GetPerformanceFrequency());
}

// SDL starts up with its video; the session brings it up and takes it down.
struct SdlSession {
  explicit SdlSession(const WindowOptions& options);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

struct SdlHost::Impl {
  explicit Impl(const WindowOptions& chosen)
      : options(chosen), session(chosen), window(chosen), sound(chosen.volume), frame(kPagePixels) {
    SDL_StopTextInput();  // SDL starts with it on; it is on only during a line entry
    SDL_ShowCursor(SDL_DISABLE);
    sound.setMuted(chosen.muted);
    refreshInterval = window.refreshInterval();
    pointerInside = SDL_GetMouseFocus() == window.handle();
    pacePeriod = chosen.pace > 0 ? 1.0 / chosen.pace : 0;
    schedule.setPeriod(pacePeriod);
    cursor.fit(window.layout(), window.density());
  }

  // --- events ---
  void handle(const SDL_Event& e);
  void handleKey(const SDL_KeyboardEvent& key);
  // A key of the line entry (Enter or Backspace) the player pressed, or the input method's.
  void handleEntryKey(const SDL_KeyboardEvent& key);
  void applyEntryKey(SDL_Keycode code);
  void insertText(const char* utf8);
  // What comes next in the batch after the event being handled, of the keys and texts.
  enum class Next { Nothing, Key, Commit, Composition, CompositionEnd };
  Next nextInBatch() const;
  bool handleHelpKey(SDL_Keycode code);
  bool handleWindowKey(const SDL_KeyboardEvent& key);
  void handleButton(const SDL_MouseButtonEvent& button, bool down);
  void setComposition(const char* text, int start, int length);
  void movePointer(int x, int y);
  void changeButtons(uint8_t down);
  // The focusing click was no click: its press, if the game has not seen it yet, is taken back.
  void takeBackPress(uint8_t bit);
  void sizeChanged();

  // Handles events until `deadline` or until `done` says so, showing frames as they fall due.
  void waitUntil(double deadline, const std::function<bool()>& done);
  // Handles `first` (taken already, or null) and every event waiting, as one batch.
  void pollEvents(const SDL_Event* first = nullptr);
  // Paces the next sample: waits for it, or unpaced passes it through the time gate; and holds
  // it back while the game is paused or the help is shown.
  void awaitSample();
  bool held() const { return paused || helpPage >= 0; }
  // Fast-forward on or off: the samples paced at the pace times the factor, or at the pace.
  // Unpaced (--pace 0) it never comes on: the game runs as fast as it can already.
  void setFastForward(bool on);
  // Fast-forward that must stop now: ended, the next sample paced afresh.
  bool endFastForwardIfDue();
  bool unpaced() const { return !schedule.paced(); }
  // What the next sample reports, as the events so far leave it.
  MouseSample upcomingSample() const;

  // --- frames ---
  int overlayState() const;
  bool frameChanged() const;
  void presentIfDue();
  void settlePointer();
  void saveScreenshot();
  // Shows `text` over the picture for a while, in place of any notice before it.
  void tell(std::string text);
  void updateInputRect();

  WindowOptions options;
  SdlSession session;
  SdlWindow window;
  BeepSound sound;
  PointerCursor cursor;
  const Screen* screen = nullptr;
  std::vector<uint32_t> frame;

  // The pointer as the events left it, and what the next samples report.
  Point pointer;
  bool pointerInside = false;
  bool pointerVisible = false;  // as the mouse module says
  bool cursorShown = false;     // the hardware cursor as last settled
  std::optional<Point> scriptedPointer;
  uint8_t buttons = 0;    // buttons down now
  uint8_t swallowed = 0;  // buttons whose press the game is not to see (focus, help, pause)
  // Every change of the buttons reaches the game in a sample of its own, in order and where it
  // happened, however many come between two samples (a game busy saving, a loaded machine): a
  // click and a move elsewhere that arrive together are still a click where it was pressed,
  // and a press right after a release is still a second press.
  struct ButtonChange {
    Point at;
    uint8_t buttons;
  };
  std::deque<ButtonChange> unseen;  // oldest first
  static constexpr size_t kMostUnseen = 64;
  std::optional<MouseSample> handedOut;  // the last sample handed out
  static constexpr uint8_t kLeft = 1;
  static constexpr uint8_t kRight = 2;
  // Event times are SDL's milliseconds; "never" lies far enough back to compare safely.
  static constexpr int64_t kNever = -1'000'000;
  int64_t focusGainedAt = kNever;
  int64_t pressedAt[3] = {kNever, kNever, kNever};

  // Pacing and presentation. Unpaced, events are handled and the clock read about every 1.5 ms.
  SampleSchedule schedule;  // seconds
  SampleGate gate{0.0015};
  double refreshInterval = 1.0 / 60;
  double lastPresent = -1;
  double pacePeriod = 0;     // seconds between samples at the pace; 0 unpaced
  bool fastForward = false;  // toggled by Tab
  std::function<bool()> fastForwardStop;
  bool dirty = true;  // the window needs drawing whatever the screen says
  uint64_t shownChange = 0;
  Point shownPointer;
  bool shownPointerDrawn = false;
  std::string shownComposition;
  int shownSegmentStart = 0;
  int shownSegmentLength = 0;
  int shownOverlay = 0;
  std::function<void(std::span<const uint32_t>)> frameObserver;
  std::function<void()> eventsTakenObserver;

  // The notice shown until `noticeUntil` (empty: none).
  std::optional<WindowNotices> notices;
  std::string notice;
  double noticeUntil = 0;
  std::string shownNotice;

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
  // The batch of events being handled, and where.
  std::vector<SDL_Event> batch;
  size_t batchAt = 0;
  // Keys pressed after a composition ended whose end is still behind them in the batch: they
  // act once it is handled.
  std::vector<SDL_Keycode> afterComposition;
  bool compositionBeeped = false;  // this composition passed the field's edge, and was told
  // What the entry refuses is told with a beep of the window's own (never the game's count).
  void refuse();
  int64_t refusals = 0;
  // The text cursor blinks from the entry's start or its last key: shown for the first half of
  // each period, so that it stands still while the player types.
  static constexpr double kCursorHalfPeriod = 0.25;
  double cursorSince = 0;
  int cursorState() const;  // 0 no entry, 1 shown, 2 hidden
  int shownCursor = 0;
  // The text cell the cursor stands on: after the composition, within the field.
  int cursorCell() const;
  WindowRect candidateRect;
  bool waitingForKey = false;
  bool keyPressed = false;
};

}  // namespace qv
