// A host for tests: mouse samples and typed lines come from queues, beeps and pointer changes
// are counted, nothing is shown.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <stdexcept>
#include <string>

#include "platform/errors.h"
#include "platform/host.h"
#include "platform/line_input.h"

namespace qv::test {

class FakeHost : public Host {
 public:
  // Samples handed out in order. When none are left the run ends (ProgramEnd{0}), as it does
  // when a script is used up: a loop waiting for input the test never queued then fails at once
  // instead of polling for ever. With endWhenEmpty cleared, `idle` is repeated instead.
  std::deque<MouseSample> samples;
  MouseSample idle;
  bool endWhenEmpty = true;
  std::deque<std::string> lines;  // UTF-8, one per line entry

  // Set, the queued samples that repeat the last one handed out are promised ahead, as a host
  // that knows its next samples does; skipping them counts in samplesSkipped.
  bool promiseRepeats = false;

  bool devicePresent = true;
  bool interactive = false;
  bool pointerVisible = false;
  const Screen* screen = nullptr;
  int samplesTaken = 0;
  int64_t samplesSkipped = 0;
  int pointerChanges = 0;
  int beeps = 0;
  int keyWaits = 0;
  int lineEntries = 0;

  // Queue helpers.
  void at(int x, int y, int count = 1) { push({int16_t(x), int16_t(y), false, false}, count); }
  void leftDown(int x, int y, int count = 1) { push({int16_t(x), int16_t(y), true, false}, count); }
  void rightDown(int x, int y, int count = 1) {
    push({int16_t(x), int16_t(y), false, true}, count);
  }
  // A press of one sample followed by a release at the same place.
  void click(int x, int y) {
    leftDown(x, y);
    at(x, y);
  }
  void push(MouseSample s, int count = 1) {
    for (int i = 0; i < count; ++i) samples.push_back(s);
  }
  // Before a pass of the main cycle: with nothing queued, the pass's own sample is the pointer
  // resting at `idle`, and anything else in the pass that waits for input ends the run.
  void restForPass() {
    if (samples.empty()) samples.push_back(idle);
  }

  void attach(const Screen& s) override { screen = &s; }
  bool pointingDevicePresent() override { return devicePresent; }
  MouseSample sampleMouse() override {
    ++samplesTaken;
    if (samples.empty()) {
      if (endWhenEmpty) throw ProgramEnd{0};
      return idle;
    }
    MouseSample s = samples.front();
    samples.pop_front();
    last_ = s;
    return s;
  }
  int64_t repeatedSamples() override {
    if (!promiseRepeats || !last_) return 0;
    int64_t count = 0;
    while (count < static_cast<int64_t>(samples.size()) && samples[count] == *last_) ++count;
    return count;
  }
  void skipRepeatedSamples(int64_t count) override {
    samples.erase(samples.begin(), samples.begin() + count);
    samplesSkipped += count;
  }
  void setPointerVisible(bool visible) override {
    if (visible != pointerVisible) ++pointerChanges;
    pointerVisible = visible;
  }
  void editLine(LineEditor& editor) override {
    ++lineEntries;
    if (lines.empty()) {
      if (endWhenEmpty) throw ProgramEnd{0};
      throw std::logic_error("a line entry was asked for but no typed line is queued");
    }
    editor.insert(lines.front());
    lines.pop_front();
    editor.finish();
  }
  bool hasInteractiveScreen() override { return interactive; }
  void waitForKey() override { ++keyWaits; }
  void beep() override { ++beeps; }

 private:
  std::optional<MouseSample> last_;
};

}  // namespace qv::test
