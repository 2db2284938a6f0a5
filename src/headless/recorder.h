// The recorder: a host that passes everything to the live host and writes what the player did
// as a replay script (at, down, up, wait, type, key).
#pragma once

#include <cstdint>
#include <iosfwd>

#include "platform/host.h"

namespace qv {

class Recorder : public Host {
 public:
  Recorder(Host& live, std::ostream& out);
  ~Recorder() override;

  // Writes the samples still counted and flushes; called when the run ends.
  void finish();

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

  Host& live_;
  std::ostream& out_;
  // A replay starts with the pointer at (0, 0) and both buttons up.
  MouseSample last_;
  int64_t pending_ = 0;  // samples equal to last_ not yet written
};

}  // namespace qv
