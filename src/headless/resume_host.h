// The host of a resumed session: the journal's replay first, as fast as it goes, then the host
// that plays on (the window, or a script after it) from exactly where the journal stopped.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>

#include "headless/script_host.h"
#include "platform/host.h"

namespace qv {

class ResumeHost : public Host {
 public:
  // `next` null: the run ends where the journal does.
  ResumeHost(ScriptHost& journal, Host* next);

  // Called during the replay, at least every 1/200 of it, with the samples replayed and their
  // number; last with both equal.
  void setProgress(std::function<void(int64_t done, int64_t total)> progress);
  // Whether the replay is over and the next host answers.
  bool replayed() { return current() != &journal_; }

  void attach(const Screen& screen) override;
  bool pointingDevicePresent() override { return true; }
  MouseSample sampleMouse() override;
  // During the replay no more at once than up to the next report of progress.
  int64_t repeatedSamples() override;
  void skipRepeatedSamples(int64_t count) override;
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
  void count(int64_t samples);

  bool done_ = false;
  int64_t total_ = 0;
  int64_t samples_ = 0;
  int64_t nextReport_ = 0;
  int64_t reportEvery_ = 0;
  std::function<void(int64_t, int64_t)> progress_;
};

}  // namespace qv
