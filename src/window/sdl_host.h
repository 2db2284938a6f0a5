// The host for a real window (SDL2): the scaled picture, the pointer, the mouse, the keyboard
// with the input method, the beep, the pace of the program, and the window's own keys (help,
// fast-forward, pause, mute, fullscreen, screenshot).
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "launch/window_choices.h"
#include "platform/host.h"
#include "platform/text_page.h"
#include "texts/text_set.h"
#include "window/view_layout.h"

namespace qv {

// What the window opens with, as the command line and the settings chose it, and where it keeps
// its files.
struct WindowOptions : WindowChoices {
  std::filesystem::path gameDirectory;  // where F12 puts its screenshots
  // Where the desktop's libraries may keep what they would otherwise work out at every start
  // (empty: nowhere).
  std::filesystem::path cacheDirectory;
};

// What the player may have changed with the window's keys, to be remembered for the next run.
struct WindowState {
  bool fullscreen;
  bool muted;
  int width;  // the window's current size, or its last one before fullscreen
  int height;
};

// What the window tells briefly over the picture after its own keys, in the game's language
// (Shift-JIS, one line each), by the ids of the language's texts: the screenshot's, the
// sound's and the fast-forward stop's. Never in the pages, a screenshot or a recording.
struct WindowNotices {
  std::array<std::string, kTextCount> texts;
  const std::string& operator[](TextId id) const { return texts[indexOf(id)]; }
  std::string& operator[](TextId id) { return texts[indexOf(id)]; }
};
// A language's notices.
WindowNotices windowNotices(const TextSet& texts);

// Thrown by the constructor when no window can be opened (no display).
struct DisplayUnavailable {
  std::string reason;
};

class SdlHost : public Host {
 public:
  explicit SdlHost(const WindowOptions& options);
  ~SdlHost() override;
  SdlHost(const SdlHost&) = delete;
  SdlHost& operator=(const SdlHost&) = delete;

  void attach(const Screen& screen) override;
  bool pointingDevicePresent() override { return true; }
  MouseSample sampleMouse() override;
  // Unpaced, the samples up to the next look at the events, while nothing has changed.
  int64_t repeatedSamples() override;
  void skipRepeatedSamples(int64_t count) override;
  void setPointerVisible(bool visible) override;
  void editLine(LineEditor& editor) override;
  bool hasInteractiveScreen() override { return true; }
  void waitForKey() override;
  void beep() override;

  // During a replay in the window: the pointer is drawn where the script puts it.
  void showScriptedPointer(const MouseSample& sample);

  // Before the game starts: shows the question and waits for Y (true) or N or Escape (false).
  // ProgramEnd when the window is closed meanwhile.
  bool ask(const TextPage& question);
  // During a resume's replay: the label (Shift-JIS) over a bar `fraction` (0..1) full.
  void showProgress(std::string_view sjisLabel, double fraction);

  // The pages F1 shows; with none, F1 does nothing.
  void setHelpPages(std::vector<TextPage> pages);

  // What F3 shows: so many pages of the city's history, each drawn into a 640 x 400 frame over
  // the picture (the game waits meanwhile); without it F3 does nothing.
  void setHistory(std::function<int()> pageCount,
                  std::function<void(std::span<uint32_t>, int)> draw);

  // The notices; without them the window tells nothing.
  void setNotices(WindowNotices notices);
  // Closing the window (its close button, Alt+F4, the window manager) first asks, over the
  // picture, whether to quit without saving when `cityUnsaved` says so; Y quits, N or Esc goes
  // back to the game, which waits meanwhile. Without it, or when it says no, closing ends the
  // game at once. A signal (SIGINT, SIGTERM) always ends it at once.
  void setCloseQuestion(std::function<bool()> cityUnsaved);
  // What N shows over the map view, drawn into the frame with the pointer (when over the
  // window); without it N does nothing.
  void setNeedsView(std::function<void(std::span<uint32_t>, std::optional<Point>)> draw);
  // Shows one notice (Shift-JIS) of the window's edition, as the window's own keys do.
  void tellNotice(std::string sjis);
  // How long a notice stays, in seconds.
  static constexpr double kNoticeSeconds = 2.0;

  // Fast-forward (Tab, at the pace times WindowOptions::fastForward) ends by itself, back to the
  // pace, once `mustStop` says so; only a new press of Tab starts it again. While it is on the
  // samples stay paced, so it is asked before every sample: the game never runs a pass past it.
  void setFastForwardStop(std::function<bool()> mustStop);

  WindowState windowState() const;
  // How the picture is drawn (the renderer chosen), in a few words.
  std::string drawing() const;

  // For tests and measurements: called with each frame presented (640 x 400, 0xFFRRGGBB, with
  // what the window draws over the game); called each time the window has handled every event
  // waiting, so that another thread can tell when the events it sent have all been handled;
  // where the candidate window was last asked to go; and whether the hardware pointer is shown
  // over the window.
  void setFrameObserver(std::function<void(std::span<const uint32_t>)> observer);
  void setEventsTakenObserver(std::function<void()> observer);
  WindowRect candidateRect() const;
  bool pointerShown() const;
  // The beeps the window gave of its own: text a full line entry refused.
  int64_t refusals() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace qv
