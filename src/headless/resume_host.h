// The host of a resumed session: the journal's replay first, as fast as it goes, then the host
// that plays on (the window, or a script after it) from exactly where the journal stopped.
#pragma once

#include <cstddef>
#include <functional>

#include "headless/script_host.h"
#include "platform/host.h"

namespace qv {

class ResumeHost : public Host {
 public:
  // `next` null: the run ends where the journal does.
  ResumeHost(ScriptHost& journal, Host* next);

  // Called every so many samples of the replay with the commands done and their number.
  void setProgress(std::function<void(size_t done, size_t total)> progress) {
    progress_ = std::move(progress);
  }
  // Whether the replay is over and the next host answers.
  bool replayed() { return current() != &journal_; }

  void attach(const Screen& screen) override;
  bool pointingDevicePresent() override { return true; }
  MouseSample sampleMouse() override;
  int64_t repeatedSamples() override { return current()->repeatedSamples(); }
  void skipRepeatedSamples(int64_t count) override { current()->skipRepeatedSamples(count); }
  void setPointerVisible(bool visible) override;
  void editLine(LineEditor& editor) override { current()->editLine(editor); }
  bool hasInteractiveScreen() override { return current()->hasInteractiveScreen(); }
  void waitForKey() override { current()->waitForKey(); }
  // The replay is silent: a journal's hour of beeps would come at once.
  void beep() override;

 private:
  Host* current();

  ScriptHost& journal_;
  Host* next_;
  bool done_ = false;
  int64_t samples_ = 0;
  std::function<void(size_t, size_t)> progress_;
};

}  // namespace qv
