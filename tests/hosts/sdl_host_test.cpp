// The window host on SDL's dummy video driver, fed with synthetic events: quick clicks are
// latched, the focusing click is dropped, positions are clamped, the line entry's keys and the
// input method's Enter, the key wait, and closing the window.
#include "platform/sdl/sdl_host.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>

#include "platform/errors.h"
#include "platform/line_input.h"
#include "platform/screen.h"
#include "platform/sjis.h"

namespace qv {
namespace {

using namespace std::chrono_literals;

void push(SDL_Event e) {
  SDL_PushEvent(&e);
}

void pushButton(Uint32 type, Uint8 button, int x, int y) {
  SDL_Event e{};
  e.type = type;
  e.button.button = button;
  e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
  e.button.x = x;
  e.button.y = y;
  push(e);
}

void pushMotion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  push(e);
}

void pushKey(SDL_Keycode key) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
  e.key.state = SDL_PRESSED;
  e.key.keysym.sym = key;
  push(e);
}

void pushText(Uint32 type, const char* utf8) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_TEXTINPUT) {
    std::strncpy(e.text.text, utf8, sizeof e.text.text - 1);
  } else {
    std::strncpy(e.edit.text, utf8, sizeof e.edit.text - 1);
  }
  push(e);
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

  Screen screen_;
  std::unique_ptr<SdlHost> host_;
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

TEST_F(SdlHostTest, TheEnterThatCommitsACompositionDoesNotEndTheLine) {
  LineEditor editor(screen_, 16, 27, 18);
  std::atomic<bool> lateEnterSent{false};
  feedLineEntry([&] {
    pushText(SDL_TEXTINPUT, "A");
    pushText(SDL_TEXTEDITING, "みなと");
    pushKey(SDLK_RETURN);  // while composing: the input method's
    pushText(SDL_TEXTEDITING, "");
    pushText(SDL_TEXTINPUT, "港");
    pushKey(SDLK_RETURN);  // the commit's own Enter
    std::this_thread::sleep_for(300ms);
    lateEnterSent = true;
    pushKey(SDLK_RETURN);
  });
  host_->editLine(editor);
  EXPECT_TRUE(lateEnterSent);
  EXPECT_EQ(editor.text(), toSjis("A港"));
}

TEST_F(SdlHostTest, AKeyWaitIgnoresKeysTypedBeforeIt) {
  pushKey(SDLK_a);
  std::atomic<bool> keySent{false};
  helper_ = std::thread([&] {
    std::this_thread::sleep_for(200ms);
    keySent = true;
    pushKey(SDLK_LSHIFT);  // a modifier alone is no key press
    pushKey(SDLK_SPACE);
  });
  host_->waitForKey();
  EXPECT_TRUE(keySent);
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

}  // namespace
}  // namespace qv
