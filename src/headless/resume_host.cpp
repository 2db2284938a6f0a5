// A resume: the journal answers until it is used up, then the next host.
#include "headless/resume_host.h"

#include "platform/errors.h"

namespace qv {

namespace {
// Samples between two reports of the replay's progress.
constexpr int64_t kProgressSamples = 1 << 14;
}  // namespace

ResumeHost::ResumeHost(ScriptHost& journal, Host* next) : journal_(journal), next_(next) {}

Host* ResumeHost::current() {
  if (!done_ && journal_.usedUp()) {
    done_ = true;
    if (progress_) progress_(journal_.length(), journal_.length());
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
  if (host == &journal_ && progress_ && ++samples_ % kProgressSamples == 0) {
    progress_(journal_.position(), journal_.length());
  }
  return host->sampleMouse();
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
