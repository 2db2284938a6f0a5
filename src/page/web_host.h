// The host for a web page: the page's events in, frames out, and the pace of the program. Every
// wait gives the browser its turn (the game's blocking loops stay as they are: the build lets a
// wait suspend the whole program), and a hidden page takes no samples, so the game just waits.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/host.h"
#include "platform/pacing.h"
#include "platform/text_page.h"
#include "page/page.h"

namespace qv {

constexpr int kPacePerGrant = -1;  // a pace at which samples are taken only as granted

class WebHost : public Host {
 public:
  // `pace`: samples a second, 0 unpaced, kPacePerGrant only as the page grants them.
  WebHost(Page& page, int pace);

  void attach(const Screen& screen) override;
  bool pointingDevicePresent() override { return true; }
  MouseSample sampleMouse() override;
  // Unpaced, the samples until the host next looks at the clock repeat the last one: the game
  // may take them in one go.
  int64_t repeatedSamples() override;
  void skipRepeatedSamples(int64_t count) override;
  void setPointerVisible(bool visible) override;
  void editLine(LineEditor& editor) override;
  bool hasInteractiveScreen() override { return true; }
  void waitForKey() override;
  void beep() override;

  // Called at a wait with each export or import the page asks for; it may use the files.
  void setRequestHandler(std::function<void(const PageEvent&)> handler) {
    requestHandler_ = std::move(handler);
  }
  // The pages the help shows (F1 or the page's button); with none there is no help.
  void setHelpPages(std::vector<TextPage> pages);
  // The end of the game, for the page to show.
  void ended(int status);

  const PageStatus& status() const { return status_; }

 private:
  void handle(const PageEvent& event);
  void handleButton(const PageEvent& event, bool down);
  void handleKey(const PageEvent& event);
  void handleHelpKey(int32_t key);
  void showHelpIfChanged();
  bool held() const { return status_.hidden || status_.helpPage >= 0; }
  void movePointer(const PageEvent& event);
  void setPace(int pace);
  void pollEvents();
  // Handles events and presents frames until `deadline` or until `done` says so.
  void waitUntil(double deadline, const std::function<bool()>& done);
  void awaitSample();
  void presentIfDue();
  void settlePointer();
  void placeEntry();

  Page& page_;
  const Screen* screen_ = nullptr;
  std::vector<uint32_t> frame_;
  PageStatus status_;
  std::function<void(const PageEvent&)> requestHandler_;

  // The pointer as the events left it, and the buttons the next sample reports.
  int x_ = 0;
  int y_ = 0;
  uint8_t buttons_ = 0;
  uint8_t latched_ = 0;      // pressed since the last sample
  uint8_t lastButtons_ = 0;  // as the last sample had them
  uint8_t swallowed_ = 0;    // pressed as the page gained focus: not the game's
  double focusAt_ = -1e9;
  double pressedAt_[3] = {-1e9, -1e9, -1e9};

  bool pointerVisible_ = false;  // as the mouse module says
  bool cursorShown_ = false;     // as the page last showed it
  int scale_ = 1;                // device pixels to a game pixel, for the pointer's picture
  int cursorScale_ = 0;

  // Pacing, in milliseconds. Unpaced, the clock is read about every millisecond.
  SampleSchedule schedule_;
  SampleGate gate_{1};
  double lastYield_ = -1;

  // Frames.
  bool dirty_ = true;
  uint64_t shownChange_ = 0;
  double lastPresent_ = -1e9;

  std::vector<TextPage> helpPages_;
  int shownHelp_ = -1;

  // Line entry and key waits.
  LineEditor* editor_ = nullptr;
  bool lineDone_ = false;
  std::string composition_;
  bool keyPressed_ = false;
};

}  // namespace qv
