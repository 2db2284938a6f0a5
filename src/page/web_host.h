// The host for a web page: the page's events in, frames out, and the pace of the program. Every
// wait gives the browser its turn (the game's blocking loops stay as they are: the build lets a
// wait suspend the whole program), and a hidden page takes no samples, so the game just waits.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "launch/settings.h"
#include "page/page.h"
#include "platform/host.h"
#include "platform/input_model.h"
#include "platform/pacing.h"
#include "platform/text_page.h"

namespace qv {

constexpr int kPacePerGrant = -1;  // a pace at which samples are taken only as granted

class WebHost : public Host, private WaitLoop {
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
  // What F3 shows in the help's place: so many pages of the city's history, each drawn into a
  // 640 x 400 picture over the canvas (the game waits meanwhile).
  // What N shows over the map view, on the layer over the picture (never the game's).
  void setNeedsView(std::function<void(std::span<uint32_t>, std::optional<Point>)> draw);
  void setHistory(std::function<int()> pageCount,
                  std::function<void(std::span<uint32_t>, int)> draw);
  // Tab's fast-forward runs at this many times the pace (as the window's settings bound it).
  void setFastForwardFactor(int factor);
  // The end of the game, for the page to show.
  void ended(int status);

  const PageStatus& status() const { return status_; }

 private:
  // The wait loop over the page's events.
  double now() override { return page_.now(); }
  void takeEvents() override;
  void showIfDue() override;
  double nextDue(double now) override;
  void sleepUntil(double deadline) override { page_.wait(deadline); }

  void handle(const PageEvent& event);
  void handleKey(const PageEvent& event);
  void handleTouch(const PageEvent& event);
  Point mapped(const PageEvent& event) const;
  void showOverlayIfChanged();
  bool held() const { return input_.held(); }
  void setPace(int pace);
  void setFastForward(bool on);
  void pollEvents();
  void awaitSample();
  void presentIfDue();
  void settlePointer();
  void placeEntry();
  void updateStatus();

  Page& page_;
  const Screen* screen_ = nullptr;
  std::vector<uint32_t> frame_;
  PageStatus status_;
  std::function<void(const PageEvent&)> requestHandler_;

  // The pointer, its buttons and the keys' states, as the input rules keep them.
  InputModel input_;
  // Where the touch held now began, in CSS pixels: it drags once it moves away from there.
  double touchX_ = 0;
  double touchY_ = 0;
  bool touchMoved_ = false;

  bool pointerVisible_ = false;  // as the mouse module says
  bool cursorShown_ = false;     // as the page last showed it
  int scale_ = 1;                // device pixels to a game pixel, for the pointer's picture
  int cursorScale_ = 0;

  // Pacing, in milliseconds. Unpaced, the clock is read about every millisecond.
  SampleSchedule schedule_;
  double pacePeriod_ = 0;  // ms between samples at the pace; 0 none
  bool fastForward_ = false;
  int fastForwardFactor_ = kFastForwardDefault;
  SampleGate gate_{1};
  double lastYield_ = -1;

  // Frames.
  bool dirty_ = true;
  uint64_t shownChange_ = 0;
  FramePace framePace_;

  std::vector<TextPage> helpPages_;
  std::function<void(std::span<uint32_t>, int)> drawHistory_;
  int shownOverlay_ =
      -1;  // -1 nothing; 1 the pause mark, 2 fast-forward's, 3 both; 4 + n help page n

  // Line entry.
  LineEditor* editor_ = nullptr;
  std::string composition_;
  // The needs view (N), drawn on the layer over the picture as the game's picture changes.
  std::function<void(std::span<uint32_t>, std::optional<Point>)> drawNeeds_;
  bool needsShown_ = false;
  uint64_t needsChange_ = 0;
  Point needsCell_;
};

}  // namespace qv
