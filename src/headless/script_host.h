// The host of a replay: every mouse sample, typed line and key press comes from a script.
// With no window it runs as fast as it can; given a window, the window paces and shows it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string>

#include "headless/script.h"
#include "platform/host.h"

namespace qv {

class ScriptHost : public Host {
 public:
  // The script must have no errors. Script errors met while running go to `diagnostics`.
  explicit ScriptHost(Script script, std::ostream& diagnostics);

  // The game state for `dump`, set once the game exists.
  void setDumpSource(std::function<std::string()> dumpSource) {
    dumpSource_ = std::move(dumpSource);
  }

  // Shows the replay in a window: the window paces every sample and presents the screen, its own
  // input is ignored; `showPointerAt` tells it where the scripted pointer stands.
  void setDisplay(Host* display, std::function<void(const MouseSample&)> showPointerAt);

  void attach(const Screen& screen) override;
  bool pointingDevicePresent() override { return true; }
  MouseSample sampleMouse() override;
  // The rest of the wait under way, or as much of it as the window promises to take unshown.
  int64_t repeatedSamples() override;
  void skipRepeatedSamples(int64_t count) override;
  void setPointerVisible(bool visible) override;
  void editLine(LineEditor& editor) override;
  bool hasInteractiveScreen() override { return true; }
  void waitForKey() override;
  void beep() override;

  // Whether nothing is left that answers the program (the commands before the end, such as
  // moves and dumps, are run first). A resume goes on live from there.
  bool usedUp() { return runToAnswer() == nullptr; }
  // The samples all the script's waits hand out.
  int64_t sampleCount() const;

  // Where the pointer and the buttons stand now, as the script has set them.
  const MouseSample& current() const { return current_; }

 private:
  // Runs the commands that act at once (at, down, up, shot, dump) and returns the next one that
  // answers the program (wait, type, key), or nullptr when the script is used up.
  const ScriptCommand* runToAnswer();
  // Any sample but one in the middle of a wait with no window: runs the commands up to the
  // wait that answers it first. Out of line, so that a sample within a wait needs no frame.
  [[gnu::noinline]] MouseSample sampleThroughScript();
  void takeShot(const ScriptCommand& command);
  void writeDump(const ScriptCommand& command);
  [[noreturn]] void fail(const ScriptCommand& command, const std::string& message);

  Script script_;
  std::ostream& diagnostics_;
  size_t next_ = 0;
  // Samples still to come from the wait at next_, 0 before it starts. While it is above 0, the
  // command at next_ is that wait: nothing else moves next_ in the middle of one.
  int64_t waitLeft_ = 0;
  MouseSample current_;
  const Screen* screen_ = nullptr;
  std::function<std::string()> dumpSource_;
  Host* display_ = nullptr;
  std::function<void(const MouseSample&)> showPointerAt_;
};

}  // namespace qv
