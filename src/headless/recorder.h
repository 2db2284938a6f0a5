// The recorder: a host that passes everything to the live host and writes what the player did
// as a replay script (at, down, up, wait, type, key).
#pragma once

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <string_view>

#include "platform/host.h"

namespace qv {

class Recorder : public Host {
 public:
  Recorder(Host& live, std::ostream& out);
  ~Recorder() override;

  // Writes the samples still counted and flushes; called when the run ends.
  void finish();

  // A journal's pace of flushing: at least once a `periodMs` of `clockMs` (a monotonic clock in
  // milliseconds), besides after every change, so that a kill loses at most that much play.
  // `beforeFlush` runs before each such flush (a journal writes its marks there).
  // `afterFlush` after it (the page writes the file out to the browser's storage there).
  void flushEvery(int64_t periodMs, std::function<int64_t()> clockMs,
                  std::function<void()> beforeFlush = {}, std::function<void()> afterFlush = {});
  // A comment line ("# " and the text) where the recording stands, flushed at once.
  void mark(std::string_view text);

  void attach(const Screen& screen) override { live_.attach(screen); }
  bool pointingDevicePresent() override { return live_.pointingDevicePresent(); }
  MouseSample sampleMouse() override;
  // The live host's repeats of the last sample fold into the wait being counted.
  int64_t repeatedSamples() override { return live_.repeatedSamples(); }
  void skipRepeatedSamples(int64_t count) override;
  void setPointerVisible(bool visible) override { live_.setPointerVisible(visible); }
  void editLine(LineEditor& editor) override;
  bool hasInteractiveScreen() override { return live_.hasInteractiveScreen(); }
  void waitForKey() override;
  void beep() override { live_.beep(); }

 private:
  void writeWait();
  void flushWhenDue();

  Host& live_;
  std::ostream& out_;
  // A replay starts with the pointer at (0, 0) and both buttons up.
  MouseSample last_;
  int64_t pending_ = 0;  // samples equal to last_ not yet written
  int64_t periodMs_ = 0;
  std::function<int64_t()> clockMs_;
  std::function<void()> beforeFlush_;
  std::function<void()> afterFlush_;
  int64_t lastFlushMs_ = 0;
};

}  // namespace qv
