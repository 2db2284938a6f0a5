// A resume: the journal answers until it is used up, then the next host.
#include "headless/resume_host.h"

#include <algorithm>

#include "platform/errors.h"

namespace qv {

namespace {
// The fewest samples between two reports of the replay's progress.
constexpr int64_t kFewestReported = 1 << 14;
}  // namespace

ResumeHost::ResumeHost(ScriptHost& journal, Host* next) : journal_(journal), next_(next) {}

void ResumeHost::setProgress(std::function<void(int64_t, int64_t)> progress) {
  progress_ = std::move(progress);
  total_ = journal_.sampleCount();
  reportEvery_ = std::max(kFewestReported, total_ / 200);
  nextReport_ = reportEvery_;
}

void ResumeHost::count(int64_t samples) {
  samples_ += samples;
  if (!progress_ || samples_ < nextReport_) return;
  nextReport_ = samples_ + reportEvery_;
  progress_(samples_, total_);
}

Host* ResumeHost::current() {
  if (!done_ && journal_.usedUp()) {
    done_ = true;
    if (progress_) progress_(total_, total_);
  }
  if (!done_) return &journal_;
  if (!next_) throw ProgramEnd{0};
  return next_;
}

void ResumeHost::attach(const Screen& screen) {
  journal_.attach(screen);
  if (next_) next_->attach(screen);
}

MouseSample ResumeHost::sampleMouse() {
  Host* host = current();
  if (host == &journal_) count(1);
  return host->sampleMouse();
}

int64_t ResumeHost::repeatedSamples() {
  Host* host = current();
  const int64_t repeated = host->repeatedSamples();
  if (host != &journal_ || !progress_) return repeated;
  return std::min(repeated, std::max<int64_t>(0, nextReport_ - samples_));
}

void ResumeHost::skipRepeatedSamples(int64_t count) {
  Host* host = current();
  host->skipRepeatedSamples(count);
  if (host == &journal_) this->count(count);
}

void ResumeHost::setPointerVisible(bool visible) {
  // The window keeps the pointer as the game left it, replayed or not.
  journal_.setPointerVisible(visible);
  if (next_) next_->setPointerVisible(visible);
}

void ResumeHost::beep() {
  if (current() != &journal_) next_->beep();
}

}  // namespace qv
