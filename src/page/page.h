// The web page as the browser host sees it: events in, frames, pointer, entry field and beep
// out, and a clock to wait on. The browser gives one (browser_page.cpp); tests give a fake.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace qv {

// One thing that happened on the page. Positions are CSS pixels from the canvas's top-left
// corner, with the canvas's size as shown, so that the host maps them to the game's pixels.
struct PageEvent {
  enum Kind : int32_t {
    kNone,
    kPointerMove,
    kButtonDown,  // button 0 left, 2 right (the browser's numbers)
    kButtonUp,
    kKeyDown,      // key below; `composing` when the input method owns the key
    kText,         // typed text (UTF-8) committed into the entry field
    kComposition,  // the text being composed now (UTF-8), empty when composition ended
    kFocus,        // the page gained focus
    kVisibility,   // the page was shown or hidden: `hidden`
    kResize,       // the canvas's scale changed: `scale` device pixels to a game pixel
    kRequest,      // the page asks something of the game: `request` with its `value`
    kTouchStart,   // a finger on the canvas (the first one only), at x, y
    kTouchMove,
    kTouchEnd,
    kSecondTouch,  // another finger while the first is held
    kTouchCancel,  // the browser took the touch over
  };
  enum Key : int32_t {
    kOtherKey,
    kEnter,
    kBackspace,
    kModifier,
    kHelpKey,  // F1
    kEscape,
    kNextPage,  // Page Down, the right and down arrows, the space bar
    kPreviousPage,
    kFirstPage,    // Home
    kLastPage,     // End
    kPause,        // P, Pause
    kMute,         // M
    kFastForward,  // Tab
    kHistoryKey,   // F3
    kNeedsKey,     // N: the needs view
  };
  enum Request : int32_t {
    kExportSlot = 1,  // value: the slot
    kImportSlot,      // value: the slot; the files wait in the import folder
    kSetPace,         // value: samples a second, 0 unpaced, -1 only as granted
    kGrantSamples,    // value: how many more samples may be taken when paced by grants
    kToggleHelp,      // the help shown, or put away
  };

  Kind kind = kNone;
  double time = 0;  // milliseconds on the page's clock
  double x = 0;
  double y = 0;
  double width = 640;  // the canvas as shown, CSS pixels
  double height = 400;
  int32_t button = 0;
  int32_t key = kOtherKey;
  bool composing = false;
  bool repeat = false;
  bool hidden = false;
  int32_t scale = 1;
  int32_t request = 0;
  int32_t value = 0;
  std::string text;
};

// The game-pixel rectangle of the text cell the entry field stands over.
struct CellRect {
  int x = 0;
  int y = 0;
  int w = 8;
  int h = 16;
};

// What the page can read of the host at any time, without calling into the game: the tests
// wait on it, the page shows it.
struct PageStatus {
  double samples = 0;      // mouse samples taken so far
  double frameSample = 0;  // the frame shown is the game's picture after this many samples
  double frames = 0;       // frames presented
  int32_t pointerX = 0;    // where the next sample has the pointer, in game pixels
  int32_t pointerY = 0;
  int32_t buttons = 0;  // buttons the next sample reports down: 1 left, 2 right
  int32_t presses = 0;  // button presses and releases handled so far
  int32_t releases = 0;
  int32_t entryActive = 0;  // a line entry runs
  int32_t entryRow = 0;
  int32_t entryColumn = 0;  // where the next character goes
  int32_t waitingForKey = 0;
  int32_t pointerVisible = 0;
  int32_t beeps = 0;          // beeps the game asked for
  int32_t pace = 0;           // samples a second, 0 unpaced, -1 only as granted (tests)
  int32_t granted = 0;        // samples granted and not yet taken
  int32_t awaitingGrant = 0;  // the game waits for a sample to be granted
  int32_t composing = 0;      // the input method is composing
  int32_t hidden = 0;         // the page is hidden: no samples are taken
  int32_t helpPage = -1;      // the help page shown, -1 none: no samples are taken meanwhile
  int32_t helpPages = 0;
  int32_t ended = 0;  // the game has ended, with `endStatus`
  int32_t endStatus = 0;
  int32_t paused = 0;       // paused with P: no samples are taken meanwhile
  int32_t longPresses = 0;  // touches held still that became a right click
  int32_t fastForward = 0;  // the samples come faster than the pace
};

class Page {
 public:
  virtual ~Page() = default;

  // Milliseconds on the page's clock.
  virtual double now() = 0;
  // Gives the browser its turn until `deadline` (on now()'s clock) or until an event comes,
  // whichever is first; a deadline already passed still yields once.
  virtual void wait(double deadline) = 0;
  // The next event waiting, or false when there is none.
  virtual bool nextEvent(PageEvent& event) = 0;

  // Shows a 640 x 400 frame of 0xFFRRGGBB pixels.
  virtual void present(std::span<const uint32_t> frame) = 0;
  // The pointer over the canvas: the picture (0xAARRGGBB, `width` x `height`, hot spot top-left)
  // or, with an empty picture, no pointer.
  virtual void setPointer(std::span<const uint32_t> picture, int width, int height) = 0;
  // The entry field: placed over `cell` and given the keyboard, or put away when `active` is false.
  virtual void setEntry(bool active, const CellRect& cell) = 0;
  // Over the canvas (the help, the pause mark): a 640 x 400 picture, 0xAARRGGBB with 0 where
  // the game's picture shows through, or with an empty one, nothing.
  virtual void showHelp(std::span<const uint32_t> picture) = 0;
  virtual void beep() = 0;
  // The beep muted or back (M outside an entry), as the page's Mute button does.
  virtual void toggleMute() = 0;
  // Where the page reads the host's status from; called once, the status outlives the page.
  virtual void expose(const PageStatus& status) = 0;
};

}  // namespace qv
