// The pace of a host's samples, with the host's clock passed in (in its own unit: the window
// counts seconds, the page milliseconds): paced, when the next sample is due; unpaced, how many
// samples go by between two looks at the clock and the events.
#pragma once

#include <algorithm>
#include <cstdint>

namespace qv {

// Paced: samples are due one period apart, and a run that fell behind starts afresh rather than
// racing to catch up.
class SampleSchedule {
 public:
  // 0 or less: unpaced.
  void setPeriod(double period) {
    period_ = period;
    restart();
  }
  bool paced() const { return period_ > 0; }

  // When the next sample is due, with the clock at `now`; the one after it is a period later.
  double next(double now) {
    if (next_ < 0 || next_ < now - period_) next_ = now;
    const double due = next_;
    next_ += period_;
    return due;
  }
  // The next sample is due at once (after a pause, a change of pace).
  void restart() { next_ = -1; }

 private:
  double period_ = 0;
  double next_ = -1;
};

// Unpaced, the clock is read (and the events looked at) only when the gate falls due: after as
// many samples as took about `span` last time, so that a sample costs next to nothing while
// input stays live and frames still show at the display's rate.
class SampleGate {
 public:
  static constexpr int64_t kMostSamples = int64_t{1} << 24;

  explicit SampleGate(double span) : span_(span) {}

  // Counts one sample; true when the gate falls due, and the host is to open it.
  bool count() { return --left_ <= 0; }
  // Opens the gate with the clock at `now`. When it fell due, its size follows the time its
  // samples took: as many as take the span, at most twice as many as last time (also when the
  // clock did not move). Opened early (events waiting), it counts again at the size it had.
  void open(double now, bool fellDue = true) {
    if (fellDue && last_ >= 0) {
      const double took = now - last_;
      const double growth = took > span_ / 2 ? span_ / took : 2.0;
      samples_ = std::clamp(static_cast<int64_t>(static_cast<double>(samples_) * growth),
                            int64_t{1}, kMostSamples);
    }
    left_ = samples_;
    last_ = now;
  }
  // The next sample opens the gate, and that opening measures nothing (after a pause or a change
  // of pace, whose time says nothing of the samples); the size stays.
  void reset() {
    left_ = 0;
    last_ = -1;
  }

  // The samples still to go before the one that makes the gate fall due.
  int64_t beforeDue() const { return left_ > 1 ? left_ - 1 : 0; }
  // Counts `count` samples at once (at most beforeDue()).
  void skip(int64_t count) {
    if (count > 0) left_ -= count;
  }
  // Samples from one opening to the next.
  int64_t samples() const { return samples_; }

 private:
  double span_;
  int64_t samples_ = 1;
  int64_t left_ = 0;
  double last_ = -1;  // when it was last opened; < 0: not since the reset
};

}  // namespace qv
