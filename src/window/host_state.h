// The window host's state, shared by its event handling (host_events.cpp) and its pacing and
// presentation (sdl_host.cpp).
#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/input_model.h"
#include "platform/line_input.h"
#include "platform/pacing.h"
#include "platform/screen.h"
#include "window/pointer_cursor.h"
#include "window/sdl_audio.h"
#include "window/sdl_host.h"
#include "window/sdl_window.h"

namespace qv {

// SDL starts up with its video; the session brings it up and takes it down.
struct SdlSession {
  explicit SdlSession(const WindowOptions& options);
  ~SdlSession();
  SdlSession(const SdlSession&) = delete;
  SdlSession& operator=(const SdlSession&) = delete;
};

// The window's clock: milliseconds, as SDL's event times count.
double windowNow();

// The input rules are the model's; the window maps SDL's events to it, paces the samples and
// shows the frames. Its waits are the model's loop over SDL's event queue.
struct SdlHost::Impl : WaitLoop {
  explicit Impl(const WindowOptions& chosen)
      : options(chosen), session(chosen), window(chosen), sound(chosen.volume), frame(kPagePixels) {
    SDL_StopTextInput();  // SDL starts with it on; it is on only during a line entry
    SDL_ShowCursor(SDL_DISABLE);
    sound.setMuted(chosen.muted);
    framePace.setInterval(1000 * window.refreshInterval());
    pointerInside = SDL_GetMouseFocus() == window.handle();
    pacePeriod = chosen.pace > 0 ? 1000.0 / chosen.pace : 0;
    schedule.setPeriod(pacePeriod);
    cursor.fit(window.layout(), window.density());
  }

  // --- the wait loop ---
  double now() override { return windowNow(); }
  void takeEvents() override { pollEvents(); }
  void showIfDue() override {
    presentIfDue();
    settlePointer();
  }
  double nextDue(double now) override;
  void sleepUntil(double deadline) override;

  // --- events ---
  void handle(const SDL_Event& e);
  void handleKey(const SDL_KeyboardEvent& key);
  // A key of the line entry (Enter or Backspace) the player pressed, or the input method's.
  void handleEntryKey(const SDL_KeyboardEvent& key, HostKey hostKey);
  void applyEntryKey(HostKey hostKey);
  void insertText(const char* utf8);
  // What comes next in the batch after the event being handled, of the keys and texts.
  enum class Next { Nothing, Key, Commit, Composition, CompositionEnd };
  Next nextInBatch() const;
  void handleButton(const SDL_MouseButtonEvent& button, bool down);
  void setComposition(const char* text, int start, int length);
  Point windowPoint(int x, int y) const;
  void sizeChanged();

  // Handles the event a sleep woke up to and every event waiting, as one batch.
  void pollEvents();
  // Paces the next sample: waits for it, or unpaced passes it through the time gate; and holds
  // it back while the game is paused or the help is shown.
  void awaitSample();
  bool held() const { return input.held(); }
  // Fast-forward on or off: the samples paced at the pace times the factor, or at the pace.
  // Unpaced (--pace 0) it never comes on: the game runs as fast as it can already.
  void setFastForward(bool on);
  // Fast-forward that must stop now: ended, the next sample paced afresh.
  bool endFastForwardIfDue();
  bool unpaced() const { return !schedule.paced(); }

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

  // The pointer, its buttons, the keys' states: paused, the help page shown, the entry.
  InputModel input;
  bool pointerInside = false;
  bool pointerVisible = false;  // as the mouse module says
  bool cursorShown = false;     // the hardware cursor as last settled
  std::optional<Point> scriptedPointer;

  // Pacing and presentation, in milliseconds. Unpaced, events are handled and the clock read
  // about every 1.5 ms.
  SampleSchedule schedule;
  SampleGate gate{1.5};
  FramePace framePace{1000.0 / 60};
  double pacePeriod = 0;     // ms between samples at the pace; 0 unpaced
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

  std::vector<TextPage> helpPages;
  // F3 shows the city's history in the help's place, its pages drawn by the edition.
  std::function<void(std::span<uint32_t>, int)> drawHistory;

  // Line entry and key waits.
  LineEditor* editor = nullptr;
  std::string composition;
  int segmentStart = 0;   // the input method's active segment, in characters
  int segmentLength = 0;  // 0: none; segmentStart is then the composition's cursor
  // The needs view (N), drawn by the edition over the frame, with the pointer's cell when the
  // pointer is over the window.
  std::function<void(std::span<uint32_t>, std::optional<Point>)> drawNeeds;
  bool needsShown = false;
  std::optional<Point> needsPointer() const;
  std::optional<Point> shownNeedsCell;
  // Closing the window with the city unsaved asks first; the game waits for the answer.
  std::function<bool()> cityUnsaved;
  bool closeAsked = false;
  void closeRequested();
  // The question's keys: Y quits, N or Esc goes back. True when the key was the question's.
  bool handleCloseKey(SDL_Keycode code);
  // The event a sleep woke up to, handled with the batch behind it.
  SDL_Event waited{};
  bool woken = false;
  // The batch of events being handled, and where.
  std::vector<SDL_Event> batch;
  size_t batchAt = 0;
  // Keys pressed after a composition ended whose end is still behind them in the batch: they
  // act once it is handled.
  std::vector<HostKey> afterComposition;
  bool compositionBeeped = false;  // this composition passed the field's edge, and was told
  // What the entry refuses is told with a beep of the window's own (never the game's count).
  void refuse();
  int64_t refusals = 0;
  // The text cursor blinks from the entry's start or its last key (ms): shown for the first
  // half of each period, so that it stands still while the player types.
  static constexpr double kCursorHalfPeriod = 250;
  double cursorSince = 0;
  int cursorState() const;  // 0 no entry, 1 shown, 2 hidden
  int shownCursor = 0;
  // The text cell the cursor stands on: after the composition, within the field.
  int cursorCell() const;
  WindowRect candidateRect;
};

}  // namespace qv
