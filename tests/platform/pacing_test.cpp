// The pace of the samples on a fake clock: paced samples a period apart and a late run started
// afresh; the unpaced gate's growth, shrinking and bounds, its counts, early openings and skips.
#include "platform/pacing.h"

#include <gtest/gtest.h>

#include <vector>

namespace qv {
namespace {

// Powers of two, so that the fake clock's sums are exact.
constexpr double kSpan = 1.0 / 1024;

TEST(SampleScheduleTest, SamplesAreAPeriodApartAndALateRunStartsAfresh) {
  SampleSchedule schedule;
  schedule.setPeriod(0.5);
  EXPECT_TRUE(schedule.paced());
  EXPECT_DOUBLE_EQ(schedule.next(10.0), 10.0);  // the first is due at once
  EXPECT_DOUBLE_EQ(schedule.next(10.1), 10.5);  // then one period after the last
  EXPECT_DOUBLE_EQ(schedule.next(10.9), 11.0);
  EXPECT_DOUBLE_EQ(schedule.next(12.0), 11.5);  // a period behind: taken at once, beat kept
  EXPECT_DOUBLE_EQ(schedule.next(13.6), 13.6);  // more than a period behind: afresh
  EXPECT_DOUBLE_EQ(schedule.next(13.6), 14.1);
  schedule.restart();
  EXPECT_DOUBLE_EQ(schedule.next(14.2), 14.2);
  EXPECT_DOUBLE_EQ(schedule.next(14.2), 14.7);
  schedule.setPeriod(0.25);  // a new pace starts afresh too
  EXPECT_DOUBLE_EQ(schedule.next(14.3), 14.3);
  EXPECT_DOUBLE_EQ(schedule.next(14.3), 14.55);
  schedule.setPeriod(0);
  EXPECT_FALSE(schedule.paced());
}

// Runs the gate through `openings` openings, the fake clock moving `step` per sample (the
// samples before each due one taken at once), and returns its size after each opening.
std::vector<int64_t> sizes(SampleGate& gate, double& clock, double step, int openings) {
  std::vector<int64_t> seen;
  while (static_cast<int>(seen.size()) < openings) {
    const int64_t before = gate.beforeDue();
    gate.skip(before);
    clock += step * static_cast<double>(before + 1);
    EXPECT_TRUE(gate.count());
    gate.open(clock);
    seen.push_back(gate.samples());
  }
  return seen;
}

TEST(SampleGateTest, GrowsAtMostTwofoldUntilItsSamplesTakeItsSpan) {
  SampleGate gate(kSpan);
  double clock = 5;
  // Samples of a sixteenth of the span each: the gate doubles from one (the first opening
  // measures nothing) until sixteen samples take its span, and stays there.
  EXPECT_EQ(sizes(gate, clock, kSpan / 16, 8), (std::vector<int64_t>{1, 2, 4, 8, 16, 16, 16, 16}));
  // Samples become sixteen times slower: it shrinks to fit at once.
  EXPECT_EQ(sizes(gate, clock, kSpan, 3), (std::vector<int64_t>{1, 1, 1}));
}

TEST(SampleGateTest, SizeStaysBetweenOneAndItsMost) {
  SampleGate slow(kSpan);
  double clock = 0;
  // Each sample longer than the span: never below one sample.
  EXPECT_EQ(sizes(slow, clock, 0.5, 3), (std::vector<int64_t>{1, 1, 1}));

  SampleGate fast(kSpan);
  clock = 0;
  // A clock that does not move: doubling each time, up to the most and no further.
  const std::vector<int64_t> seen = sizes(fast, clock, 0, 27);
  EXPECT_EQ(seen[24], SampleGate::kMostSamples);
  EXPECT_EQ(seen[25], SampleGate::kMostSamples);
  EXPECT_EQ(seen[26], SampleGate::kMostSamples);
  for (size_t i = 1; i < 25; ++i) EXPECT_EQ(seen[i], seen[i - 1] * 2) << i;
}

TEST(SampleGateTest, FallsDueAfterItsSizeInSamplesAndSaysHowManyComeFirst) {
  SampleGate gate(kSpan);
  EXPECT_EQ(gate.beforeDue(), 0);
  EXPECT_TRUE(gate.count());  // a new gate falls due at the first sample
  gate.open(0);
  gate.count();
  gate.open(kSpan / 8);  // grows to two
  gate.count();
  gate.open(kSpan / 4);  // and to four
  ASSERT_EQ(gate.samples(), 4);
  EXPECT_EQ(gate.beforeDue(), 3);
  EXPECT_FALSE(gate.count());
  EXPECT_EQ(gate.beforeDue(), 2);
  EXPECT_FALSE(gate.count());
  EXPECT_FALSE(gate.count());
  EXPECT_EQ(gate.beforeDue(), 0);
  EXPECT_TRUE(gate.count());
}

TEST(SampleGateTest, SkippedSamplesCountAsSamples) {
  SampleGate gate(kSpan);
  double clock = 0;
  sizes(gate, clock, 0, 4);  // eight samples a gate
  ASSERT_EQ(gate.samples(), 8);
  ASSERT_EQ(gate.beforeDue(), 7);
  gate.skip(5);
  EXPECT_EQ(gate.beforeDue(), 2);
  gate.skip(0);
  gate.skip(-3);  // nothing to take back
  EXPECT_EQ(gate.beforeDue(), 2);
  gate.skip(2);
  EXPECT_EQ(gate.beforeDue(), 0);
  EXPECT_TRUE(gate.count());
}

TEST(SampleGateTest, AnEarlyOpeningRestartsTheCountWithoutResizing) {
  SampleGate gate(kSpan);
  double clock = 0;
  sizes(gate, clock, 0, 4);
  ASSERT_EQ(gate.samples(), 8);
  EXPECT_FALSE(gate.count());
  gate.open(clock + 1.0, false);  // a long time, but not the samples' doing
  EXPECT_EQ(gate.samples(), 8);
  EXPECT_EQ(gate.beforeDue(), 7);
  // The next measure runs from the early opening: eight samples in half the span double it.
  for (int i = 0; i < 7; ++i) EXPECT_FALSE(gate.count());
  EXPECT_TRUE(gate.count());
  gate.open(clock + 1.0 + kSpan / 2);
  EXPECT_EQ(gate.samples(), 16);
}

TEST(SampleGateTest, AResetOpensAtTheNextSampleAndMeasuresNothing) {
  SampleGate gate(kSpan);
  double clock = 0;
  sizes(gate, clock, 0, 4);
  ASSERT_EQ(gate.samples(), 8);
  gate.reset();
  EXPECT_EQ(gate.beforeDue(), 0);
  EXPECT_TRUE(gate.count());
  gate.open(clock + 60.0);  // a minute paused: the size stays
  EXPECT_EQ(gate.samples(), 8);
  EXPECT_EQ(gate.beforeDue(), 7);
}

}  // namespace
}  // namespace qv
