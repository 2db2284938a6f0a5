// The window host on SDL's dummy video driver, fed with synthetic events: quick clicks are
// latched, the focusing click is dropped, positions are clamped, the line entry's keys and the
// input method's Enter, the key wait, and closing the window.
#include "window/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/errors.h"
#include "platform/font.h"
#include "platform/line_input.h"
#include "platform/overlay.h"
#include "platform/screen.h"
#include "platform/sjis.h"
#include "support/golden.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

void push(SDL_Event e) {
  SDL_PushEvent(&e);
}

SDL_Event buttonEvent(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  return e;
}

void pushButton(Uint32 type, Uint8 button, int x, int y) {
  push(buttonEvent(type, button, x, y));
}

void pushMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  push(e);
}

SDL_Event keyEvent(Uint32 type, SDL_Keycode key) {
  SDL_Event e{};
  e.type = type;
  e.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.key.keysym.sym = key;
  return e;
}

void pushKey(SDL_Keycode key) {
  push(keyEvent(SDL_KEYDOWN, key));
}

// A text event; for SDL_TEXTEDITING, `start` and `length` give the active segment.
SDL_Event textEvent(Uint32 type, const char* utf8, int start = 0, int length = 0) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_TEXTINPUT) {
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  } else {
    std::strncpy(e.edit.text, utf8, sizeof e.edit.text - 1);
    e.edit.start = start;
    e.edit.length = length;
  }
  return e;
}

void pushText(Uint32 type, const char* utf8) {
  push(textEvent(type, utf8));
}

// Events that SDL delivers in one go (the input method's end of a composition and the key that
// came with it): queued at once, so that the host takes them in one batch.
void pushTogether(std::vector<SDL_Event> events) {
  SDL_PeepEvents(events.data(), static_cast<int>(events.size()), SDL_ADDEVENT, SDL_FIRSTEVENT,
                 SDL_LASTEVENT);
}

void pushFocusGained() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_FOCUS_GAINED;
  push(e);
}

void pushQuit() {
  SDL_Event e{};
  e.type = SDL_QUIT;
  push(e);
}

class SdlHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void SetUp() override {
    WindowOptions options;
    options.scale = 1;
    options.pace = 0;
    host_ = std::make_unique<SdlHost>(options);
    host_->attach(screen_);
    host_->setEventsTakenObserver([this] { ++eventsTaken_; });
    host_->sampleMouse();  // takes in what opening the window sent
  }
  void TearDown() override {
    stopHelper_ = true;
    if (helper_.joinable()) helper_.join();
  }

  // Runs `feed` on a second thread once a line entry has begun, and ends a hanging entry by
  // closing the window.
  void feedLineEntry(std::function<void()> feed) {
    helper_ = std::thread([this, feed] {
      const auto giveUp = std::chrono::steady_clock::now() + 10s;
      while (!SDL_IsTextInputActive() && !stopHelper_) {
        if (std::chrono::steady_clock::now() > giveUp) return pushQuit();
        std::this_thread::sleep_for(1ms);
      }
      feed();
      while (!stopHelper_) {
        if (std::chrono::steady_clock::now() > giveUp) return pushQuit();
        std::this_thread::sleep_for(1ms);
      }
    });
  }

  // Waits until the host has taken every queued event and has then handled whatever was waiting
  // with them: the next event pushed comes on its own, however slowly the host runs, as a
  // typist's next key does.
  void waitUntilTaken() {
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (SDL_PeepEvents(nullptr, 0, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) > 0 &&
           std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(1ms);
    }
    // The look that took the last of them may still be going on: one that ends later ends it.
    const int64_t looks = eventsTaken_;
    while (eventsTaken_ == looks && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(1ms);
    }
  }

  void openWithNotices(const std::filesystem::path& directory);

  Screen screen_;
  std::unique_ptr<SdlHost> host_;
  std::atomic<int64_t> eventsTaken_{0};
  std::thread helper_;
  std::atomic<bool> stopHelper_{false};
};

TEST_F(SdlHostTest, AClickBetweenTwoSamplesIsSeenInTheNext) {
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 50);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 50);
  MouseSample s = host_->sampleMouse();
  EXPECT_TRUE(s.left);
  EXPECT_FALSE(s.right);
  EXPECT_EQ(s.x, 100);
  EXPECT_EQ(s.y, 50);
  s = host_->sampleMouse();
  EXPECT_FALSE(s.left);
}

TEST_F(SdlHostTest, AHeldButtonStaysDownUntilReleased) {
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 10, 10);
  EXPECT_TRUE(host_->sampleMouse().right);
  EXPECT_TRUE(host_->sampleMouse().right);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT, 10, 10);
  EXPECT_FALSE(host_->sampleMouse().right);
}

// However many events come between two samples (a game busy saving, a loaded machine), the game
// sees every change of the buttons in order, each where it happened, and then where the
// pointer went.
TEST_F(SdlHostTest, EveryChangeOfTheButtonsIsSeenInOrderWhereItHappened) {
  struct Event {
    Uint32 type;  // SDL_MOUSEMOTION, SDL_MOUSEBUTTONDOWN or SDL_MOUSEBUTTONUP
    Uint8 button;
    int x, y;
  };
  struct Case {
    const char* what;
    std::vector<Event> events;  // all pushed before the next sample
    std::vector<MouseSample> samples;
  };
  constexpr Uint32 kMove = SDL_MOUSEMOTION, kDown = SDL_MOUSEBUTTONDOWN, kUp = SDL_MOUSEBUTTONUP;
  constexpr Uint8 kL = SDL_BUTTON_LEFT, kR = SDL_BUTTON_RIGHT;
  const Case cases[] = {
      {"a click, then a move elsewhere",
       {{kMove, 0, 100, 50}, {kDown, kL, 100, 50}, {kUp, kL, 100, 50}, {kMove, 0, 300, 200}},
       {{100, 50, true, false}, {100, 50, false, false}, {300, 200, false, false}}},
      {"a press, then a drag",
       {{kDown, kL, 10, 10}, {kMove, 0, 50, 60}, {kMove, 0, 70, 60}},
       {{10, 10, true, false}, {70, 60, true, false}, {70, 60, true, false}}},
      {"the drag's release, a move and a press",
       {{kUp, kL, 80, 60}, {kMove, 0, 90, 90}, {kDown, kR, 95, 90}},
       {{80, 60, false, false}, {95, 90, false, true}, {95, 90, false, true}}},
      {"both buttons, overlapping",
       {{kUp, kR, 95, 90}, {kDown, kL, 5, 5}, {kDown, kR, 6, 6}, {kUp, kL, 7, 7}, {kUp, kR, 8, 8}},
       {{95, 90, false, false},
        {5, 5, true, false},
        {6, 6, true, true},
        {7, 7, false, true},
        {8, 8, false, false},
        {8, 8, false, false}}},
      {"two clicks",
       {{kDown, kL, 1, 1}, {kUp, kL, 1, 1}, {kDown, kL, 2, 2}, {kUp, kL, 2, 2}},
       {{1, 1, true, false}, {1, 1, false, false}, {2, 2, true, false}, {2, 2, false, false}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    for (const Event& e : c.events) {
      if (e.type == kMove) {
        pushMotion(e.x, e.y);
      } else {
        pushButton(e.type, e.button, e.x, e.y);
      }
    }
    for (size_t i = 0; i < c.samples.size(); ++i) {
      const MouseSample s = host_->sampleMouse();
      const MouseSample& want = c.samples[i];
      EXPECT_EQ(s.x, want.x) << i;
      EXPECT_EQ(s.y, want.y) << i;
      EXPECT_EQ(s.left, want.left) << i;
      EXPECT_EQ(s.right, want.right) << i;
    }
  }
}

TEST_F(SdlHostTest, PositionsAreClampedToTheScreen) {
  struct Case {
    int wx, wy, x, y;
  };
  const Case cases[] = {{0, 0, 0, 0},
                        {639, 399, 639, 399},
                        {700, 500, 639, 399},
                        {-20, -5, 0, 0},
                        {320, 200, 320, 200}};
  for (const Case& c : cases) {
    pushMotion(c.wx, c.wy);
    const MouseSample s = host_->sampleMouse();
    EXPECT_EQ(s.x, c.x) << c.wx;
    EXPECT_EQ(s.y, c.y) << c.wy;
  }
}

TEST_F(SdlHostTest, TheClickThatGivesFocusDoesNothing) {
  pushFocusGained();
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 30);
  EXPECT_FALSE(host_->sampleMouse().left);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 30);
  EXPECT_FALSE(host_->sampleMouse().left);
  // The focus arriving just after the press takes the press back as well.
  SDL_Delay(100);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 30, 30);
  pushFocusGained();
  EXPECT_FALSE(host_->sampleMouse().left);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 30, 30);
  EXPECT_FALSE(host_->sampleMouse().left);
}

TEST_F(SdlHostTest, LineEntryTypesErasesAndEndsOnEnter) {
  LineEditor editor(screen_, 16, 27, 18);
  feedLineEntry([] {
    pushText(SDL_TEXTINPUT, "AB");
    pushKey(SDLK_BACKSPACE);
    pushText(SDL_TEXTINPUT, "C");
    pushText(SDL_TEXTINPUT, "港");
    pushKey(SDLK_RETURN);
  });
  host_->editLine(editor);
  EXPECT_EQ(editor.text(), "AC" + toSjis("港"));
  EXPECT_FALSE(SDL_IsTextInputActive());
}

// Which Enter and Backspace are the player's, in the event sequences each input method gives
// through SDL 2.26 (the player has typed "A" and is composing). IBus and Fcitx (over D-Bus):
// SDL hands every key to them first and drops those they take, so the Enter or Backspace that
// commits or empties a composition gives no key event at all; their commit and preedit come
// after the keys of the same moment, so a key pressed within a few milliseconds after a commit
// can arrive before it, in the same batch. Fcitx empties the preedit before the commit, IBus
// after. XIM: the input method shows the composition in its own window (no editing events);
// the key that commits is reported with the committed text right behind it, a text with no
// key event of its own.
TEST_F(SdlHostTest, EveryKeyOfThePlayerCountsAndNoneOfTheInputMethods) {
  using Batch = std::vector<SDL_Event>;  // delivered together
  const auto edit = [](const char* text) { return textEvent(SDL_TEXTEDITING, text); };
  const auto commit = [](const char* text) { return textEvent(SDL_TEXTINPUT, text); };
  const auto down = [](SDL_Keycode key) { return keyEvent(SDL_KEYDOWN, key); };
  const auto up = [](SDL_Keycode key) { return keyEvent(SDL_KEYUP, key); };
  struct Case {
    const char* what;
    std::vector<Batch> batches;
    std::string text;  // the entry's text when the line ends
    bool ended;        // by an Enter of the batches (else by one pushed after them)
  };
  const Case cases[] = {
      {"IBus: Enter commits, the next Enter ends the line",
       {{edit("みなと")}, {commit("港"), edit("")}, {down(SDLK_RETURN)}},
       toSjis("A港"),
       true},
      {"IBus: the next Enter 0-6 ms after the commit, the commit behind it",
       {{edit("みなと")}, {down(SDLK_RETURN), up(SDLK_RETURN), commit("港"), edit("")}},
       toSjis("A港"),
       true},
      {"IBus: the next Enter in the same batch, after the commit",
       {{edit("ば")}, {commit("ば"), edit(""), up(SDLK_RETURN), down(SDLK_RETURN)}},
       toSjis("Aば"),
       true},
      {"IBus: Backspace 0-6 ms after the commit erases the committed character",
       {{edit("ば")}, {down(SDLK_BACKSPACE), commit("ば"), edit("")}},
       "A",
       false},
      {"IBus: the Backspace that empties the composition gives no key; the next erases",
       {{edit("ば")}, {edit("")}, {down(SDLK_BACKSPACE)}},
       "",
       false},
      {"IBus: a Backspace in the same batch as the emptied composition is the player's",
       {{edit("ば")}, {edit(""), down(SDLK_BACKSPACE)}},
       "",
       false},
      {"Fcitx: the preedit emptied before the commit, the next Enter ahead of both",
       {{edit("みなと")}, {down(SDLK_RETURN), edit(""), commit("港")}},
       toSjis("A港"),
       true},
      {"an Enter while the composition stays open is the input method's",
       {{edit("みなと")}, {down(SDLK_RETURN)}, {commit("港"), edit("")}},
       toSjis("A港"),
       false},
      {"XIM: the committing Enter with its text behind it, then the player's Enter",
       {{down(SDLK_RETURN), commit("港")}, {up(SDLK_RETURN)}, {down(SDLK_RETURN)}},
       toSjis("A港"),
       true},
      {"XIM: the committing Enter and the player's in one batch",
       {{down(SDLK_RETURN), commit("港"), up(SDLK_RETURN), down(SDLK_RETURN)}},
       toSjis("A港"),
       true},
      {"XIM: a letter typed directly, then Enter at once",
       {{down(SDLK_b), commit("b"), down(SDLK_RETURN)}},
       "Ab",
       true},
      {"XIM: Enter, then a letter at once: the line ends first",
       {{down(SDLK_RETURN), down(SDLK_b), commit("b")}},
       "A",
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineEditor editor(screen_, 16, 27, 18);
    stopHelper_ = false;
    std::atomic<bool> endedInBatches{true};
    feedLineEntry([this, &c, &endedInBatches] {
      pushText(SDL_TEXTINPUT, "A");
      for (const Batch& batch : c.batches) {
        waitUntilTaken();
        pushTogether(batch);
      }
      // Taken, or the line ended with them.
      const int64_t looks = eventsTaken_;
      const auto giveUp = std::chrono::steady_clock::now() + 10s;
      while (SDL_IsTextInputActive() && eventsTaken_ < looks + 2 &&
             std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(1ms);
      }
      if (SDL_IsTextInputActive()) {
        endedInBatches = false;
        pushKey(SDLK_RETURN);
      }
    });
    host_->editLine(editor);
    EXPECT_EQ(editor.text(), c.text);
    EXPECT_EQ(endedInBatches, c.ended);
    stopHelper_ = true;
    helper_.join();
  }
}

// A composition stops at the entry field's edge, and passing it is told with one beep; its
// commit takes what fits, and a character typed directly into the full field beeps again.
TEST_F(SdlHostTest, ACompositionStopsAtTheFieldsEdgeAndIsToldOnce) {
  LineEditor editor(screen_, 16, 27, 18);  // columns 27..44, pixels 208..359 of row 16
  const std::vector<uint32_t> plain = test::composedFrame(screen_);
  struct Seen {
    std::vector<uint32_t> frame;
    int64_t refusals;
  };
  std::vector<Seen> seen;
  host_->setFrameObserver([&](std::span<const uint32_t> frame) {
    seen.push_back({std::vector<uint32_t>(frame.begin(), frame.end()), host_->refusals()});
  });
  std::atomic<int64_t> toldWhileComposing{-1}, toldAfterCommit{-1};
  feedLineEntry([&] {
    pushText(SDL_TEXTINPUT, "ABCDEFGHIJKLMNOP");  // 16 columns: 2 left, from column 43
    waitUntilTaken();
    push(textEvent(SDL_TEXTEDITING, "みなと"));
    waitUntilTaken();
    push(textEvent(SDL_TEXTEDITING, "みなとま"));
    waitUntilTaken();
    toldWhileComposing = host_->refusals();
    pushTogether({textEvent(SDL_TEXTINPUT, "みなとま"), textEvent(SDL_TEXTEDITING, "")});
    waitUntilTaken();
    toldAfterCommit = host_->refusals();
    pushText(SDL_TEXTINPUT, "X");
    waitUntilTaken();
    pushKey(SDLK_RETURN);
  });
  host_->editLine(editor);
  EXPECT_EQ(editor.text(), toSjis("ABCDEFGHIJKLMNOPみ"));
  EXPECT_EQ(toldWhileComposing, 1) << "passing the edge is told once";
  EXPECT_EQ(toldAfterCommit, 1) << "the commit of a composition told already beeps again";
  EXPECT_EQ(host_->refusals(), 2) << "a character typed into the full field is told";

  // Every frame showing the composition shows み in columns 43..44 (above the cursor's rows)
  // and nothing from column 45 on.
  const auto at = [](const std::vector<uint32_t>& f, int x, int y) { return f[y * kScreenWidth + x]; };
  std::vector<uint32_t> composed = plain;
  drawComposition(composed, 16, 43, "みなと", 0, 0, 44);
  const auto showsMi = [&](const std::vector<uint32_t>& f) {
    for (int y = 240; y < 254; ++y)
      for (int x = 336; x < 352; ++x)
        if (at(f, x, y) != at(composed, x, y)) return false;
    return true;
  };
  int composing = 0;
  for (const Seen& s : seen) {
    if (!showsMi(s.frame)) continue;
    ++composing;
    for (int y = 240; y < 256; ++y)
      for (int x = 360; x < 400; ++x) ASSERT_EQ(at(s.frame, x, y), at(plain, x, y)) << x << "," << y;
  }
  EXPECT_GT(composing, 0) << "the composition was never shown";
}

// The text cursor: the two bottom rows of the entry's next cell in white, blinking (shown and
// hidden for about a quarter of a second each), beside the composition while there is one,
// and gone when the entry ends.
TEST_F(SdlHostTest, TheTextCursorBlinksAtTheNextCellAndGoesWithTheEntry) {
  LineEditor editor(screen_, 25, 10, 0);
  const std::vector<uint32_t> plain = test::composedFrame(screen_);
  struct Seen {
    std::chrono::steady_clock::time_point at;
    bool cursorAt12, cursorAt14;
  };
  std::vector<Seen> seen;
  const auto cursorAt = [](std::span<const uint32_t> f, int column) {
    const int left = 8 * (column - 1);
    for (int y = 398; y < 400; ++y)
      for (int x = left; x < left + 8; ++x)
        if (f[y * kScreenWidth + x] != 0xFFFFFFFFu) return false;
    return true;
  };
  host_->setFrameObserver([&](std::span<const uint32_t> frame) {
    seen.push_back({std::chrono::steady_clock::now(), cursorAt(frame, 12), cursorAt(frame, 14)});
  });
  feedLineEntry([&] {
    pushText(SDL_TEXTINPUT, "12");
    std::this_thread::sleep_for(1200ms);
    push(textEvent(SDL_TEXTEDITING, "港"));
    std::this_thread::sleep_for(300ms);
    pushTogether({textEvent(SDL_TEXTINPUT, "港"), textEvent(SDL_TEXTEDITING, "")});
    waitUntilTaken();
    pushKey(SDLK_RETURN);
  });
  host_->editLine(editor);
  // Shown and hidden in turn at column 12, each for a while.
  int changes = 0;
  std::optional<std::chrono::steady_clock::time_point> last;
  bool state = false;
  for (const Seen& s : seen) {
    if (s.cursorAt14) break;
    if (s.cursorAt12 == state) continue;
    if (last) {
      EXPECT_GE(s.at - *last, 200ms) << "blinks too fast";
      ++changes;
    }
    last = s.at;
    state = s.cursorAt12;
  }
  EXPECT_GE(changes, 2) << "the cursor does not blink";
  EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](const Seen& s) { return s.cursorAt14; }))
      << "no cursor beside the composition";
  // The entry ended: the next frames have no cursor.
  std::vector<uint32_t> after;
  host_->setFrameObserver([&](std::span<const uint32_t> f) { after.assign(f.begin(), f.end()); });
  screen_.fillBox({0, 0}, {3, 3}, 4);
  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (after.empty() && std::chrono::steady_clock::now() < giveUp) host_->sampleMouse();
  ASSERT_FALSE(after.empty());
  EXPECT_FALSE(cursorAt(after, 14) || cursorAt(after, 12)) << "the cursor stayed";
}

// While the player converts 青葉市, the segment being converted is inverted and the rest
// underlined, and the candidate window is asked for at the segment's cells.
TEST_F(SdlHostTest, TheActiveSegmentIsShownAndTheCandidateWindowFollowsIt) {
  struct Seen {
    std::vector<uint32_t> frame;
    WindowRect candidates;
  };
  std::vector<Seen> seen;
  // The first frame that shows each segment with the candidate window where it belongs.
  const WindowRect wanted[2] = {{232, 240, 32, 16}, {216, 240, 16, 16}};
  std::atomic<int> segmentFrames[2] = {-1, -1};
  host_->setFrameObserver([&](std::span<const uint32_t> frame) {
    const WindowRect r = host_->candidateRect();
    seen.push_back({std::vector<uint32_t>(frame.begin(), frame.end()), r});
    for (int k = 0; k < 2; ++k) {
      const WindowRect& w = wanted[k];
      if (segmentFrames[k] < 0 && r.x == w.x && r.y == w.y && r.w == w.w && r.h == w.h) {
        segmentFrames[k] = static_cast<int>(seen.size()) - 1;
      }
    }
  });
  auto waitForFrame = [&segmentFrames](int k) {
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (segmentFrames[k] < 0 && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(1ms);
    }
  };
  LineEditor editor(screen_, 16, 27, 18);  // pixels from (208, 240)
  feedLineEntry([&] {
    pushText(SDL_TEXTINPUT, "A");  // the composition starts at column 28
    waitUntilTaken();
    push(textEvent(SDL_TEXTEDITING, "青葉市", 1, 2));  // 葉市, columns 30..33
    waitForFrame(0);
    push(textEvent(SDL_TEXTEDITING, "青葉市", 0, 1));  // 青, columns 28..29
    waitForFrame(1);
    pushTogether({textEvent(SDL_TEXTEDITING, ""), textEvent(SDL_TEXTINPUT, "青葉市")});
    waitUntilTaken();
    pushKey(SDLK_RETURN);
  });
  host_->editLine(editor);
  EXPECT_EQ(editor.text(), toSjis("A青葉市"));

  struct Expect {
    int frame;
    bool inverted[3];  // 青, 葉, 市
    WindowRect candidates;
  };
  const Expect expects[] = {{segmentFrames[0], {false, true, true}, wanted[0]},
                            {segmentFrames[1], {true, false, false}, wanted[1]}};
  const char* const characters[] = {"青", "葉", "市"};
  for (const Expect& x : expects) {
    ASSERT_GE(x.frame, 0);
    ASSERT_LT(x.frame, static_cast<int>(seen.size()));
    const Seen& s = seen[x.frame];
    EXPECT_EQ(s.candidates.x, x.candidates.x);
    EXPECT_EQ(s.candidates.y, x.candidates.y);
    EXPECT_EQ(s.candidates.w, x.candidates.w);
    EXPECT_EQ(s.candidates.h, x.candidates.h);
    for (int k = 0; k < 3; ++k) {
      const std::string sjis = toSjis(characters[k]);
      const uint16_t* glyph = fullWidthGlyph(static_cast<uint16_t>(
          static_cast<uint8_t>(sjis[0]) << 8 | static_cast<uint8_t>(sjis[1])));
      ASSERT_NE(glyph, nullptr);
      const int left = 216 + 16 * k;
      for (int r = 0; r < 16; ++r) {
        for (int c = 0; c < 16; ++c) {
          const bool ink = (glyph[r] >> (15 - c)) & 1;
          const bool white = x.inverted[k] ? !ink : ink || r == 15;
          EXPECT_EQ(s.frame[(240 + r) * kScreenWidth + left + c], white ? 0xFFFFFFFFu : 0xFF000000u)
              << characters[k] << " " << r << "," << c;
        }
      }
    }
  }
}

TEST_F(SdlHostTest, AKeyWaitIgnoresKeysTypedBeforeIt) {
  pushKey(SDLK_a);
  std::atomic<bool> keySent{false};
  const int64_t looks = eventsTaken_;
  helper_ = std::thread([&] {
    // Once the wait looks at its events it has begun, and a key is the player's; a while later,
    // so that a wait taking the key typed before it would have ended already.
    const auto giveUp = std::chrono::steady_clock::now() + 10s;
    while (eventsTaken_ == looks && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(1ms);
    }
    std::this_thread::sleep_for(200ms);
    keySent = true;
    pushKey(SDLK_LSHIFT);  // a modifier alone is no key press
    pushKey(SDLK_SPACE);
  });
  host_->waitForKey();
  EXPECT_TRUE(keySent);
}

// Samples until `done` says so (or, should it never, until 10 s are up); returns the last sample.
MouseSample sampleUntil(SdlHost& host, const std::function<bool()>& done) {
  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  MouseSample s = host.sampleMouse();
  while (!done() && std::chrono::steady_clock::now() < giveUp) s = host.sampleMouse();
  return s;
}

TEST_F(SdlHostTest, APictureIsComposedOnlyWhenItChanged) {
  int frames = 0;
  host_->setFrameObserver([&](std::span<const uint32_t>) { ++frames; });
  host_->setPointerVisible(true);
  screen_.fillBox({0, 0}, {10, 10}, 4);
  sampleUntil(*host_, [&] { return frames == 1; });
  ASSERT_EQ(frames, 1);
  // The pointer moves all over the window and the picture stays as it was: no frame.
  for (int i = 0; i < 200; ++i) {
    pushMotion(3 * i % 640, 2 * i % 400);
    host_->sampleMouse();
  }
  SDL_Delay(40);  // longer than a display refresh
  host_->sampleMouse();
  EXPECT_EQ(frames, 1);
  screen_.fillBox({0, 0}, {10, 10}, 2);
  sampleUntil(*host_, [&] { return frames == 2; });
  EXPECT_EQ(frames, 2);
}

TEST_F(SdlHostTest, ThePointerShowsAsTheMouseModuleLeftItAtTheSample) {
  host_->setPointerVisible(true);
  host_->sampleMouse();
  EXPECT_TRUE(host_->pointerShown());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  // Hidden and shown again around a drawing between two samples: it never goes off.
  host_->setPointerVisible(false);
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  host_->setPointerVisible(true);
  host_->sampleMouse();
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
  host_->setPointerVisible(false);
  host_->sampleMouse();
  EXPECT_FALSE(host_->pointerShown());
  EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
}

// Presses a key on a second thread once `ready` says so, after a click the game must not see.
class KeyLater {
 public:
  KeyLater(std::function<bool()> ready, std::vector<SDL_Keycode> keys)
      : thread_([this, ready, keys] {
          const auto giveUp = std::chrono::steady_clock::now() + 10s;
          while (!ready()) {
            if (std::chrono::steady_clock::now() > giveUp) return pushQuit();
            std::this_thread::sleep_for(1ms);
          }
          pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 100, 100);
          pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 100, 100);
          clicked = true;
          std::this_thread::sleep_for(20ms);
          for (SDL_Keycode key : keys) {
            std::this_thread::sleep_for(20ms);
            sent = true;
            pushKey(key);
          }
        }) {}
  ~KeyLater() { thread_.join(); }
  std::atomic<bool> sent{false};
  std::atomic<bool> clicked{false};

 private:
  std::thread thread_;
};

TEST_F(SdlHostTest, PauseHoldsTheSamplesUntilPressedAgainAndShowsItsMark) {
  std::atomic<bool> markShown{false};
  host_->setFrameObserver([&](std::span<const uint32_t> frame) {
    markShown = frame[30 * kScreenWidth + 471] == 0xFFFFFFFFu;  // a bar of the mark
  });
  for (SDL_Keycode key : {SDLK_p, SDLK_PAUSE}) {
    pushKey(key);
    KeyLater later([&] { return markShown.load(); }, {key});
    const MouseSample s = host_->sampleMouse();
    EXPECT_TRUE(later.sent) << "the sample came during the pause";
    EXPECT_FALSE(s.left) << "a click made during the pause reached the game";
    sampleUntil(*host_, [&] { return !markShown; });
    EXPECT_FALSE(markShown);
  }
}

TEST_F(SdlHostTest, MTogglesTheMuteAndTheWindowTellsIt) {
  EXPECT_FALSE(host_->windowState().muted);
  pushKey(SDLK_m);
  host_->sampleMouse();
  EXPECT_TRUE(host_->windowState().muted);
  pushKey(SDLK_m);
  host_->sampleMouse();
  EXPECT_FALSE(host_->windowState().muted);
}

TEST_F(SdlHostTest, DuringALineEntryTheWindowKeysAreTheEntrys) {
  LineEditor editor(screen_, 16, 27, 18);
  feedLineEntry([] {
    for (SDL_Keycode key : {SDLK_p, SDLK_m, SDLK_TAB, SDLK_F1}) pushKey(key);
    pushText(SDL_TEXTINPUT, "pm");
    pushKey(SDLK_RETURN);
  });
  host_->setHelpPages({TextPage{{"help"}}});
  host_->editLine(editor);
  EXPECT_EQ(editor.text(), "pm");
  EXPECT_FALSE(host_->windowState().muted);
  // Not paused, not in the help: the next sample comes at once, and at the pace.
  int frames = 0;
  bool helpShown = false;
  host_->setFrameObserver([&](std::span<const uint32_t> frame) {
    ++frames;
    helpShown = frame[0] == 0xFF000000u && frame[5 * kScreenWidth + 3] == 0xFFFFFFFFu;
  });
  host_->sampleMouse();
  EXPECT_FALSE(helpShown);
}

TEST_F(SdlHostTest, TheHelpPagesTurnAndCloseWithTheGameWaiting) {
  std::vector<TextPage> pages;
  for (const char* text : {"one", "two", "three"}) pages.push_back(TextPage{{text}});
  std::vector<std::vector<uint32_t>> drawn;  // each page as drawn by itself
  for (int i = 0; i < 3; ++i) {
    drawn.emplace_back(kPagePixels);
    drawTextPage(drawn.back(), pages[i], i, 3);
  }
  host_->setHelpPages(pages);
  std::atomic<int> shownPage{-1};
  host_->setFrameObserver([&](std::span<const uint32_t> frame) {
    int page = -1;
    for (int i = 0; i < 3; ++i)
      if (std::equal(frame.begin(), frame.end(), drawn[i].begin())) page = i;
    shownPage = page;
  });
  struct Step {
    SDL_Keycode key;
    int page;  // shown after the key
  };
  const Step steps[] = {{SDLK_F1, 0},      {SDLK_PAGEDOWN, 1}, {SDLK_SPACE, 2}, {SDLK_RIGHT, 2},
                        {SDLK_PAGEUP, 1},  {SDLK_LEFT, 0},     {SDLK_LEFT, 0},  {SDLK_END, 2},
                        {SDLK_ESCAPE, -1}, {SDLK_F1, 0},       {SDLK_F1, -1}};
  std::atomic<bool> done{false};
  std::atomic<int> failedAt{-1};
  std::thread keys([&] {
    for (size_t i = 0; i < std::size(steps); ++i) {
      pushKey(steps[i].key);
      const auto giveUp = std::chrono::steady_clock::now() + 5s;
      while (shownPage != steps[i].page && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(1ms);
      }
      if (shownPage != steps[i].page) {
        failedAt = static_cast<int>(i);
        break;
      }
    }
    done = true;
  });
  // The game takes samples all along; each waits while the help is shown.
  sampleUntil(*host_, [&] { return done.load(); });
  keys.join();
  EXPECT_EQ(failedAt, -1);

  // A click closes it, and the game does not see that click. Should the click leave the help
  // open, the game would wait for ever: Escape comes after a short limit, and the test fails.
  pushKey(SDLK_F1);
  KeyLater later([&] { return shownPage == 0; }, {});
  std::atomic<bool> clickIgnored{false};
  std::atomic<bool> sampled{false};
  std::thread limit([&] {
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (!later.clicked && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(1ms);
    }
    const auto closeBy = std::chrono::steady_clock::now() + 3s;
    while (!sampled && std::chrono::steady_clock::now() < closeBy) {
      std::this_thread::sleep_for(1ms);
    }
    if (!sampled) {
      clickIgnored = true;
      pushKey(SDLK_ESCAPE);
    }
  });
  const MouseSample s = host_->sampleMouse();
  sampled = true;
  limit.join();
  EXPECT_FALSE(clickIgnored) << "the click did not close the help";
  EXPECT_FALSE(s.left);
  EXPECT_FALSE(host_->sampleMouse().left);
}

// A click made just before the pause key, in the same batch of events, is not acted on once
// the game goes on: the game takes its next sample only after the pause.
TEST_F(SdlHostTest, AClickMadeJustBeforePausingIsNotActedOnAfterIt) {
  std::atomic<bool> markShown{false};
  host_->setFrameObserver([&](std::span<const uint32_t> frame) {
    markShown = frame[30 * kScreenWidth + 471] == 0xFFFFFFFFu;  // a bar of the mark
  });
  for (Uint8 button : {SDL_BUTTON_LEFT, SDL_BUTTON_RIGHT}) {
    pushTogether({buttonEvent(SDL_MOUSEBUTTONDOWN, button, 200, 120),
                  buttonEvent(SDL_MOUSEBUTTONUP, button, 200, 120), keyEvent(SDL_KEYDOWN, SDLK_p)});
    KeyLater later([&] { return markShown.load(); }, {SDLK_p});
    const MouseSample s = host_->sampleMouse();
    EXPECT_TRUE(later.sent) << "the sample came during the pause";
    EXPECT_FALSE(s.left || s.right) << "the click before the pause reached the game after it";
    const MouseSample next = host_->sampleMouse();
    EXPECT_FALSE(next.left || next.right);
    sampleUntil(*host_, [&] { return !markShown; });
  }
}

// The game hides its pointer while a button is held or it draws; the help opened meanwhile
// shows the pointer, to click it away, and takes it away with it.
TEST_F(SdlHostTest, ThePointerShowsOverTheHelpOpenedWhileTheGameHidesIt) {
  host_->setHelpPages({TextPage{{"help"}}});
  host_->setPointerVisible(false);
  host_->sampleMouse();
  ASSERT_FALSE(host_->pointerShown());
  std::vector<uint32_t> helpPicture(kPagePixels);
  drawTextPage(helpPicture, TextPage{{"help"}}, 0, 1);
  std::atomic<bool> helpShown{false};
  host_->setFrameObserver([&](std::span<const uint32_t> frame) {
    helpShown = std::equal(frame.begin(), frame.end(), helpPicture.begin());
  });
  std::atomic<bool> shownOverHelp{false};
  std::thread look([&] {
    const auto giveUp = std::chrono::steady_clock::now() + 5s;
    while (!helpShown && std::chrono::steady_clock::now() < giveUp) {
      std::this_thread::sleep_for(1ms);
    }
    const auto showBy = std::chrono::steady_clock::now() + 2s;
    while (!host_->pointerShown() && std::chrono::steady_clock::now() < showBy) {
      std::this_thread::sleep_for(1ms);
    }
    shownOverHelp = helpShown && host_->pointerShown();
    pushKey(SDLK_ESCAPE);
  });
  pushKey(SDLK_F1);
  host_->sampleMouse();
  look.join();
  EXPECT_TRUE(shownOverHelp) << "no pointer over the help";
  host_->sampleMouse();
  EXPECT_FALSE(host_->pointerShown()) << "the pointer stayed after the help, the game hiding it";
}


// Samples until the host promises some of the next ones ahead (or, should it never, until 10 s
// are up); returns how many.
int64_t sampleUntilPromised(SdlHost& host) {
  const auto giveUp = std::chrono::steady_clock::now() + 10s;
  while (host.repeatedSamples() == 0 && std::chrono::steady_clock::now() < giveUp) {
    host.sampleMouse();
  }
  return host.repeatedSamples();
}

// Unpaced, the samples before the window next looks at its events are promised to repeat the
// last one; what happened meanwhile is in the first sample after them, and a press seen in a
// sample that the next one no longer shows is never promised past.
TEST_F(SdlHostTest, UnpacedTheSamplesUpToTheNextLookAtTheEventsArePromised) {
  pushMotion(200, 100);
  const MouseSample rest = host_->sampleMouse();
  int64_t promised = sampleUntilPromised(*host_);
  ASSERT_GT(promised, 0);
  pushMotion(300, 150);
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT, 300, 150);
  pushButton(SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT, 300, 150);
  // Promised before the events came: the promise stands.
  EXPECT_EQ(host_->repeatedSamples(), promised);
  host_->skipRepeatedSamples(promised - 1);
  EXPECT_EQ(host_->repeatedSamples(), 1);
  host_->skipRepeatedSamples(1);
  EXPECT_EQ(host_->repeatedSamples(), 0);
  MouseSample s = host_->sampleMouse();
  EXPECT_EQ(s.x, 300);
  EXPECT_EQ(s.y, 150);
  EXPECT_TRUE(s.left);
  EXPECT_NE(s, rest);
  // The press was released before that sample: the next one differs, and nothing is promised.
  EXPECT_EQ(host_->repeatedSamples(), 0);
  s = host_->sampleMouse();
  EXPECT_FALSE(s.left);
  EXPECT_EQ(s.x, 300);
  promised = sampleUntilPromised(*host_);
  EXPECT_GT(promised, 0);
  // A button held down repeats as well.
  pushButton(SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT, 300, 150);
  host_->skipRepeatedSamples(promised);
  EXPECT_TRUE(host_->sampleMouse().right);
  EXPECT_TRUE(host_->sampleMouse().right);
  EXPECT_GT(sampleUntilPromised(*host_), 0);
  EXPECT_TRUE(host_->sampleMouse().right);
}

// At the pace every sample is the window's own, fast-forwarded too: nothing is promised ahead,
// so the fast-forward stop is asked before each of them.
TEST_F(SdlHostTest, PacedNothingIsPromisedEvenFastForwarded) {
  WindowOptions options;
  options.scale = 1;
  options.pace = 1000;
  host_.reset();
  host_ = std::make_unique<SdlHost>(options);
  host_->attach(screen_);
  for (int i = 0; i < 50; ++i) {
    host_->sampleMouse();
    EXPECT_EQ(host_->repeatedSamples(), 0);
  }
  pushKey(SDLK_TAB);
  for (int i = 0; i < 200; ++i) {
    host_->sampleMouse();
    EXPECT_EQ(host_->repeatedSamples(), 0);
  }
}

const WindowNotices kNotices = [] {
  WindowNotices notices;
  notices[TextId::screenshotSaved] = "saved: ";
  notices[TextId::screenshotFailed] = "failed: ";
  notices[TextId::directoryNotWritable] = "directory";
  notices[TextId::diskFull] = "full";
  notices[TextId::fileNotWritable] = "cannot";
  notices[TextId::soundOff] = "sound off";
  notices[TextId::soundOn] = "sound on";
  notices[TextId::fastForwardStopped] = "stopped";
  notices[TextId::quitWithoutSaving] = "quit? Y / N";
  return notices;
}();

// The game's picture with a notice over it, as the window presents it.
std::vector<uint32_t> withNotice(const Screen& screen, const std::string& notice) {
  std::vector<uint32_t> frame = test::composedFrame(screen);
  drawNotice(frame, notice);
  return frame;
}

// Keeps the last frame presented.
struct ShownFrame {
  explicit ShownFrame(SdlHost& host) {
    host.setFrameObserver(
        [this](std::span<const uint32_t> f) { frame.assign(f.begin(), f.end()); });
  }
  bool is(const std::vector<uint32_t>& expected) const { return frame == expected; }
  std::vector<uint32_t> frame;
};

// Passes as the game runs them, each counted once it has run: a sample and its pass, then as
// many more as the host promises; returns the promise.
int64_t runPassesLikeTheGame(SdlHost& host, int64_t& passes) {
  host.sampleMouse();
  ++passes;
  const int64_t promised = host.repeatedSamples();
  host.skipRepeatedSamples(promised);
  passes += promised;
  return promised;
}

// Ends the run (a quit) should it still go on after `seconds`, so that a wait that never ends
// fails the test instead of hanging it.
class QuitLater {
 public:
  explicit QuitLater(std::chrono::milliseconds after)
      : thread_([this, after] {
          const auto due = std::chrono::steady_clock::now() + after;
          while (!done && std::chrono::steady_clock::now() < due) {
            std::this_thread::sleep_for(1ms);
          }
          if (!done) {
            sent = true;
            pushQuit();
          }
        }) {}
  ~QuitLater() {
    done = true;
    thread_.join();
  }
  std::atomic<bool> done{false};
  std::atomic<bool> sent{false};

 private:
  std::thread thread_;
};

// Tab toggles fast-forward: the samples come at the pace times the factor, never faster (a
// schedule is never early) and much faster than at the pace; a second Tab is back at the pace.
// While it is on, its mark with the factor shows over the picture.
TEST_F(SdlHostTest, TabTogglesFastForwardAtTheFactorTimesThePace) {
  WindowOptions options;
  options.scale = 1;
  options.pace = 20;        // 50 ms a sample
  options.fastForward = 8;  // 6.25 ms a sample
  host_.reset();
  host_ = std::make_unique<SdlHost>(options);
  host_->attach(screen_);
  const ShownFrame shown(*host_);
  host_->sampleMouse();
  const auto take = [&](int samples) {
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < samples; ++i) host_->sampleMouse();
    return std::chrono::steady_clock::now() - start;
  };
  pushKey(SDLK_TAB);
  host_->sampleMouse();  // takes the key; the next sample comes at once
  const auto fast = take(80);
  EXPECT_GE(fast, 79 * 6250us) << "faster than 8 times the pace";
  EXPECT_LT(fast, 79 * 50ms / 2) << "not fast-forwarded";
  std::vector<uint32_t> marked = test::composedFrame(screen_);
  drawFastForwardMark(marked, 8);
  sampleUntil(*host_, [&] { return shown.is(marked); });
  EXPECT_TRUE(shown.is(marked)) << "no fast-forward mark";

  // Tab's own key repeats change nothing; a new press ends it.
  SDL_Event repeat = keyEvent(SDL_KEYDOWN, SDLK_TAB);
  repeat.key.repeat = 1;
  push(repeat);
  push(keyEvent(SDL_KEYUP, SDLK_TAB));
  EXPECT_LT(take(8), 79 * 50ms / 2) << "a repeat or the release ended fast-forward";
  pushKey(SDLK_TAB);
  host_->sampleMouse();
  EXPECT_GE(take(4), 3 * 50ms) << "still fast after the second Tab";
  const std::vector<uint32_t> plain = test::composedFrame(screen_);
  sampleUntil(*host_, [&] { return shown.is(plain); });
  EXPECT_TRUE(shown.is(plain)) << "the mark stayed";
}

// Fast-forward ends by itself once the stop says so: asked before every sample, it stops on the
// very pass that reaches it, tells so, and the samples are back at the pace.
TEST_F(SdlHostTest, FastForwardEndsByItselfWhenTheStopSaysSo) {
  WindowOptions options;
  options.scale = 1;
  options.pace = 2;          // half a second a sample, unless fast-forwarded
  options.fastForward = 64;  // 7.8 ms a sample
  host_.reset();
  host_ = std::make_unique<SdlHost>(options);
  host_->attach(screen_);
  host_->setNotices(kNotices);
  const ShownFrame shown(*host_);
  constexpr int64_t stopAt = 40;
  int64_t passes = 0, askedAt = -1, stoppedAt = -1;
  int64_t unasked = 0;
  host_->setFastForwardStop([&] {
    if (askedAt == passes) return passes >= stopAt;
    if (askedAt >= 0 && askedAt != passes - 1) ++unasked;
    askedAt = passes;
    if (passes >= stopAt && stoppedAt < 0) stoppedAt = passes;
    return passes >= stopAt;
  });
  pushKey(SDLK_TAB);
  {
    const QuitLater guard(20s);
    try {
      // Bounded by the guard too, so that a quit the host loses ends in a failure, not a hang.
      while (stoppedAt < 0 && !guard.sent) runPassesLikeTheGame(*host_, passes);
    } catch (const ProgramEnd&) {
    }
    ASSERT_FALSE(guard.sent) << "fast-forward never reached the stop: " << passes << " passes";
  }
  EXPECT_EQ(stoppedAt, stopAt);
  EXPECT_EQ(unasked, 0) << "a sample was handed out without asking the stop";

  // The samples come half a second apart again.
  const QuitLater quit(300ms);
  bool ended = false;
  try {
    for (int i = 0; i < 3; ++i) runPassesLikeTheGame(*host_, passes);
  } catch (const ProgramEnd&) {
    ended = true;
  }
  EXPECT_TRUE(ended && quit.sent) << "the samples came fast after the stop";
  EXPECT_TRUE(shown.is(withNotice(screen_, "stopped"))) << "the stop was not told";
}

// Unpaced from the start (no pace), Tab changes nothing, shows no mark, and the stop is never
// asked: the game runs as it would without a window.
TEST_F(SdlHostTest, WithoutAPaceTabDoesNothing) {
  int askings = 0;
  host_->setFastForwardStop([&] {
    ++askings;
    return true;
  });
  screen_.fillBox({0, 0}, {10, 10}, 4);  // a change, so that a frame is presented
  const std::vector<uint32_t> plain = test::composedFrame(screen_);
  int frames = 0, marked = 0;
  host_->setFrameObserver([&](std::span<const uint32_t> f) {
    ++frames;
    marked += !std::equal(f.begin(), f.end(), plain.begin(), plain.end());
  });
  pushKey(SDLK_TAB);
  int64_t passes = 0;
  const QuitLater guard(10s);
  try {
    while (passes < 20000 && !guard.sent) runPassesLikeTheGame(*host_, passes);
  } catch (const ProgramEnd&) {
  }
  EXPECT_FALSE(guard.sent);
  EXPECT_EQ(askings, 0);
  EXPECT_GE(passes, 20000);
  sampleUntil(*host_, [&] { return frames > 0; });
  EXPECT_GT(frames, 0);
  EXPECT_EQ(marked, 0) << "a mark over an unpaced game";
}

// M tells the sound's new state over the picture, for a while, and then the picture is the
// game's alone again.
TEST_F(SdlHostTest, MuteAndUnmuteAreToldBriefly) {
  host_->setNotices(kNotices);
  screen_.fillBox({300, 340}, {400, 380}, 4);  // under the notice
  const ShownFrame shown(*host_);
  const std::vector<uint32_t> plain = test::composedFrame(screen_);
  for (const char* told : {"sound off", "sound on"}) {
    SCOPED_TRACE(told);
    pushKey(SDLK_m);
    const std::vector<uint32_t> expected = withNotice(screen_, told);
    sampleUntil(*host_, [&] { return shown.is(expected); });
    ASSERT_TRUE(shown.is(expected));
    const auto appeared = std::chrono::steady_clock::now();
    sampleUntil(*host_, [&] { return shown.is(plain); });
    EXPECT_TRUE(shown.is(plain)) << "the notice stayed";
    EXPECT_GE(std::chrono::steady_clock::now() - appeared, 1s) << "gone before it could be read";
  }
}

// The language's own words: muting says the sound is off, unmuting that it is on.
TEST_F(SdlHostTest, MuteAndUnmuteAreToldInTheLanguagesWords) {
  struct Case {
    const TextSet* set;
    const char* off;
    const char* on;
  };
  const Case cases[] = {{&englishTexts(), "Sound off", "Sound on"},
                        {&japaneseTexts(), "音を消しました", "音を戻しました"}};
  const ShownFrame shown(*host_);
  for (const Case& c : cases) {
    host_->setNotices(windowNotices(*c.set));
    for (const char* told : {c.off, c.on}) {
      SCOPED_TRACE(told);
      pushKey(SDLK_m);
      const std::vector<uint32_t> expected = withNotice(screen_, toSjis(told));
      sampleUntil(*host_, [&] { return shown.is(expected); });
      ASSERT_TRUE(shown.is(expected));
    }
  }
}

std::vector<std::filesystem::path> picturesIn(const std::filesystem::path& directory) {
  std::vector<std::filesystem::path> found;
  for (const auto& entry : std::filesystem::directory_iterator(directory)) {
    if (entry.path().extension() == ".png") found.push_back(entry.path());
  }
  std::sort(found.begin(), found.end());
  return found;
}

// Opens the window again, unpaced, with its screenshots going into `directory`, and telling.
void SdlHostTest::openWithNotices(const std::filesystem::path& directory) {
  WindowOptions options;
  options.scale = 1;
  options.pace = 0;
  options.gameDirectory = directory;
  host_.reset();
  host_ = std::make_unique<SdlHost>(options);
  host_->attach(screen_);
  host_->setNotices(kNotices);
}

// F12 tells the file's name; the screenshot is the game's picture alone, even while a notice
// stands over the window.
TEST_F(SdlHostTest, AScreenshotIsToldWithItsNameAndHoldsNoNotice) {
  const std::filesystem::path directory =
      std::filesystem::path(QV_BINARY_DIR) / "screenshot-notice";
  std::filesystem::remove_all(directory);
  std::filesystem::create_directories(directory);
  openWithNotices(directory);
  screen_.fillBox({64, 340}, {300, 380}, 2);
  const ShownFrame shown(*host_);
  std::vector<std::filesystem::path> before;
  for (size_t taken = 1; taken <= 2; ++taken) {
    pushKey(SDLK_F12);
    sampleUntil(*host_, [&] { return picturesIn(directory).size() == taken; });
    const std::vector<std::filesystem::path> pictures = picturesIn(directory);
    ASSERT_EQ(pictures.size(), taken);
    std::vector<std::filesystem::path> added;
    std::set_difference(pictures.begin(), pictures.end(), before.begin(), before.end(),
                        std::back_inserter(added));
    ASSERT_EQ(added.size(), 1u);
    before = pictures;
    const std::vector<uint32_t> expected =
        withNotice(screen_, "saved: " + added.front().filename().string());
    sampleUntil(*host_, [&] { return shown.is(expected); });
    EXPECT_TRUE(shown.is(expected));
  }
  for (const std::filesystem::path& picture : picturesIn(directory)) {
    std::vector<uint32_t> pixels;
    int width = 0, height = 0;
    ASSERT_TRUE(test::readPng(picture.string(), pixels, width, height)) << picture;
    EXPECT_TRUE(pixels == test::composedFrame(screen_)) << picture << " is not the game's picture";
  }
  std::filesystem::remove_all(directory);
}

TEST_F(SdlHostTest, AScreenshotThatCannotBeWrittenIsToldWhy) {
  const std::filesystem::path missing = std::filesystem::path(QV_BINARY_DIR) / "no-such-directory";
  std::filesystem::remove_all(missing);
  openWithNotices(missing);
  const ShownFrame shown(*host_);
  pushKey(SDLK_F12);
  const std::vector<uint32_t> expected = withNotice(screen_, "failed: directory");
  sampleUntil(*host_, [&] { return shown.is(expected); });
  EXPECT_TRUE(shown.is(expected));
  EXPECT_FALSE(std::filesystem::exists(missing));
}

TEST_F(SdlHostTest, TheWindowStateTellsItsLastWindowedSize) {
  WindowOptions options;
  options.scale = 1;
  options.pace = 0;
  options.muted = true;
  options.width = 800;
  options.height = 500;
  host_.reset();
  host_ = std::make_unique<SdlHost>(options);
  host_->attach(screen_);
  host_->sampleMouse();
  WindowState state = host_->windowState();
  EXPECT_FALSE(state.fullscreen);
  EXPECT_TRUE(state.muted);
  EXPECT_EQ(state.width, 800);
  EXPECT_EQ(state.height, 500);
  pushKey(SDLK_F11);
  host_->sampleMouse();
  state = host_->windowState();
  EXPECT_TRUE(state.fullscreen);
  EXPECT_EQ(state.width, 800);
  EXPECT_EQ(state.height, 500);
  pushKey(SDLK_F11);
  host_->sampleMouse();
  EXPECT_FALSE(host_->windowState().fullscreen);
}

TEST_F(SdlHostTest, ClosingTheWindowEndsTheProgram) {
  pushQuit();
  int status = -1;
  try {
    host_->sampleMouse();
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  EXPECT_EQ(status, 0);
}

// N shows the needs view the edition draws, with the pointer's place, and hides it again; a
// screenshot meanwhile holds the game's picture alone.
TEST_F(SdlHostTest, NTogglesTheNeedsViewOverThePicture) {
  std::optional<Point> drawnWith;
  host_->setNeedsView([&](std::span<uint32_t> frame, std::optional<Point> pointer) {
    frame[0] = 0xFF123456;
    drawnWith = pointer;
  });
  screen_.fillBox({0, 0}, {20, 20}, 4);
  std::vector<uint32_t> marked = test::composedFrame(screen_);
  marked[0] = 0xFF123456;
  const std::vector<uint32_t> plain = test::composedFrame(screen_);
  const ShownFrame shown(*host_);
  pushKey(SDLK_n);
  sampleUntil(*host_, [&] { return shown.is(marked); });
  EXPECT_TRUE(shown.is(marked)) << "no needs view";
  pushKey(SDLK_n);
  sampleUntil(*host_, [&] { return shown.is(plain); });
  EXPECT_TRUE(shown.is(plain)) << "the needs view stayed";
}

void pushClose() {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_CLOSE;
  push(e);
}

// Closing the window with the city unsaved asks over the picture, the game waiting meanwhile:
// N or Esc goes back to the game (a click meanwhile is none of the game's), Y quits. With the
// city saved, closing ends at once; a signal (SDL_QUIT) always does.
TEST_F(SdlHostTest, ClosingAnUnsavedCityAsksFirst) {
  host_->setNotices(kNotices);
  bool unsaved = true;
  host_->setCloseQuestion([&] { return unsaved; });
  screen_.fillBox({100, 100}, {400, 300}, 4);
  std::vector<uint32_t> asking = test::composedFrame(screen_);
  drawQuestion(asking, "quit? Y / N");
  const std::vector<uint32_t> plain = test::composedFrame(screen_);
  std::atomic<bool> askingShown{false}, plainShown{false};
  host_->setFrameObserver([&](std::span<const uint32_t> f) {
    askingShown = std::equal(f.begin(), f.end(), asking.begin(), asking.end());
    plainShown = std::equal(f.begin(), f.end(), plain.begin(), plain.end());
  });
  const auto endStatus = [&](const std::function<void()>& run) {
    try {
      run();
    } catch (const ProgramEnd& end) {
      return end.status;
    }
    return -1;
  };
  for (SDL_Keycode back : {SDLK_n, SDLK_ESCAPE}) {
    SCOPED_TRACE(back);
    pushClose();
    KeyLater answer([&] { return askingShown.load(); }, {back});
    const MouseSample s = host_->sampleMouse();
    EXPECT_TRUE(answer.sent) << "the sample came before the answer";
    EXPECT_FALSE(s.left) << "a click on the question reached the game";
    sampleUntil(*host_, [&] { return plainShown.load(); });
    EXPECT_TRUE(plainShown) << "the question stayed";
  }
  pushClose();
  KeyLater yes([&] { return askingShown.load(); }, {SDLK_y});
  EXPECT_EQ(endStatus([&] { sampleUntil(*host_, [] { return false; }); }), 0);
  EXPECT_TRUE(yes.sent);

  unsaved = false;
  pushClose();
  EXPECT_EQ(endStatus([&] { host_->sampleMouse(); }), 0) << "a saved city did not close at once";
  unsaved = true;
  pushQuit();
  EXPECT_EQ(endStatus([&] { host_->sampleMouse(); }), 0) << "a signal did not end the game";
}

}  // namespace
}  // namespace qv
