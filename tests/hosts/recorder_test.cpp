// The recorder: what it writes for samples, lines and key waits, and that its script replays to
// the same samples, lines and key presses.
#include "headless/recorder.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "headless/script.h"
#include "headless/script_host.h"
#include "platform/line_input.h"
#include "platform/screen.h"
#include "support/fake_host.h"

namespace qv {
namespace {

TEST(RecorderTest, FoldsEqualSamplesAndWritesChanges) {
  test::FakeHost live;
  live.at(0, 0, 3);
  live.at(100, 50, 2);
  live.leftDown(100, 50, 4);
  live.leftDown(101, 50);
  live.push({101, 50, true, true});
  live.at(101, 50);
  std::ostringstream out;
  {
    Recorder recorder(live, out);
    for (int i = 0; i < 12; ++i) recorder.sampleMouse();
  }
  EXPECT_EQ(out.str(),
            "wait 3\n"
            "at 100 50\n"
            "wait 2\n"
            "down left\n"
            "wait 4\n"
            "at 101 50\n"
            "wait 1\n"
            "down right\n"
            "wait 1\n"
            "up left\n"
            "up right\n"
            "wait 1\n");
}

// Samples the live host repeats may be taken at once: they fold into the same waits, and the
// recorder promises no more of them than the live host does.
TEST(RecorderTest, SamplesTakenAtOnceAreWrittenAsTakenOneByOne) {
  std::string written[2];
  for (int atOnce = 0; atOnce < 2; ++atOnce) {
    test::FakeHost live;
    live.promiseRepeats = atOnce == 1;
    live.at(0, 0, 3);
    live.at(100, 50, 5);
    live.leftDown(100, 50, 4);
    live.at(100, 50, 2);
    std::ostringstream out;
    {
      Recorder recorder(live, out);
      int taken = 0;
      while (taken < 14) {
        recorder.sampleMouse();
        ++taken;
        const int64_t repeats = recorder.repeatedSamples();
        EXPECT_EQ(repeats, live.repeatedSamples());
        // Some of them, or all.
        const int64_t skipped = repeats > 2 ? repeats - 1 : repeats;
        recorder.skipRepeatedSamples(skipped);
        taken += static_cast<int>(skipped);
      }
      EXPECT_EQ(taken, 14);
      EXPECT_TRUE(live.samples.empty());
    }
    EXPECT_EQ(live.samplesSkipped > 0, atOnce == 1);
    written[atOnce] = out.str();
  }
  EXPECT_EQ(written[0], "wait 3\nat 100 50\nwait 5\ndown left\nwait 4\nup left\nwait 2\n");
  EXPECT_EQ(written[1], written[0]);
}

// A live host that repeats one sample for as long as asked.
class RestingHost : public test::FakeHost {
 public:
  MouseSample sampleMouse() override { return {7, 8, false, false}; }
  int64_t repeatedSamples() override { return int64_t{1} << 40; }
  void skipRepeatedSamples(int64_t) override {}
};

// Hours at rest unpaced: longer than one wait may be, written as waits one after the other,
// which replay to as many samples.
TEST(RecorderTest, AWaitLongerThanAScriptHoldsIsWrittenInParts) {
  RestingHost live;
  std::ostringstream out;
  {
    Recorder recorder(live, out);
    recorder.sampleMouse();
    recorder.skipRepeatedSamples(2 * kLongestWait + 41);
  }
  EXPECT_EQ(out.str(), "at 7 8\nwait 1000000000\nwait 1000000000\nwait 42\n");
  Script script = parseScript(out.str(), "long.txt");
  EXPECT_TRUE(script.errors.empty());
}

// Every change is in the file as soon as the game has taken it, before the run ends.
TEST(RecorderTest, EachChangeReachesTheFileAtOnce) {
  const auto path = std::filesystem::temp_directory_path() /
                    ("qv-recorder-" + std::to_string(::getpid()) + ".txt");
  const auto written = [&path] {
    std::ifstream in(path);
    return std::string(std::istreambuf_iterator<char>(in), {});
  };
  test::FakeHost live;
  live.at(0, 0, 2);
  live.leftDown(30, 40, 3);
  live.at(30, 40);
  {
    std::ofstream out(path);
    Recorder recorder(live, out);
    recorder.sampleMouse();
    recorder.sampleMouse();
    EXPECT_EQ(written(), "");
    recorder.sampleMouse();
    EXPECT_EQ(written(), "wait 2\nat 30 40\ndown left\n");
    recorder.sampleMouse();
    recorder.sampleMouse();
    recorder.sampleMouse();
    EXPECT_EQ(written(), "wait 2\nat 30 40\ndown left\nwait 3\nup left\n");
  }
  EXPECT_EQ(written(), "wait 2\nat 30 40\ndown left\nwait 3\nup left\nwait 1\n");
  std::filesystem::remove(path);
}

TEST(RecorderTest, WritesEnteredLinesAndKeyWaitsInTheirPlace) {
  test::FakeHost live;
  live.at(5, 6, 2);
  live.lines = {"新市 A", ""};
  Screen screen;
  std::ostringstream out;
  Recorder recorder(live, out);
  recorder.attach(screen);
  EXPECT_EQ(live.screen, &screen);
  recorder.sampleMouse();
  recorder.sampleMouse();
  LineEditor first(screen, 5, 1, 20);
  recorder.editLine(first);
  LineEditor second(screen, 6, 1, 20);
  recorder.editLine(second);
  recorder.waitForKey();
  recorder.finish();
  EXPECT_EQ(out.str(), "at 5 6\nwait 2\ntype 新市 A\ntype\nkey\n");
  EXPECT_EQ(live.keyWaits, 1);
}

TEST(RecorderTest, WhatItRecordsReplaysTheSame) {
  test::FakeHost live;
  live.at(320, 200, 5);
  live.leftDown(320, 200, 2);
  live.rightDown(12, 399, 3);
  live.at(639, 0);
  live.lines = {"  ｶﾅ と漢字  "};
  Screen screen;
  std::ostringstream out;
  std::vector<MouseSample> liveSamples;
  std::vector<std::string> liveLines;
  {
    Recorder recorder(live, out);
    recorder.attach(screen);
    for (int i = 0; i < 6; ++i) liveSamples.push_back(recorder.sampleMouse());
    LineEditor editor(screen, 3, 1, 30);
    recorder.editLine(editor);
    liveLines.emplace_back(editor.text());
    for (int i = 0; i < 5; ++i) liveSamples.push_back(recorder.sampleMouse());
    recorder.waitForKey();
  }

  Script script = parseScript(out.str(), "recorded");
  ASSERT_TRUE(script.errors.empty()) << out.str();
  std::ostringstream diagnostics;
  ScriptHost replay(std::move(script), diagnostics);
  replay.attach(screen);
  for (int i = 0; i < 6; ++i) {
    const MouseSample s = replay.sampleMouse();
    EXPECT_EQ(s.x, liveSamples[i].x) << i;
    EXPECT_EQ(s.y, liveSamples[i].y) << i;
    EXPECT_EQ(s.left, liveSamples[i].left) << i;
    EXPECT_EQ(s.right, liveSamples[i].right) << i;
  }
  LineEditor editor(screen, 3, 1, 30);
  replay.editLine(editor);
  EXPECT_EQ(std::string(editor.text()), liveLines[0]);
  for (int i = 6; i < 11; ++i) {
    const MouseSample s = replay.sampleMouse();
    EXPECT_EQ(s.x, liveSamples[i].x) << i;
    EXPECT_EQ(s.y, liveSamples[i].y) << i;
    EXPECT_EQ(s.left, liveSamples[i].left) << i;
    EXPECT_EQ(s.right, liveSamples[i].right) << i;
  }
  // The key answers the key wait; after it the script is used up.
  replay.waitForKey();
  EXPECT_THROW(replay.sampleMouse(), ProgramEnd);
  EXPECT_TRUE(diagnostics.str().empty()) << diagnostics.str();
}

}  // namespace
}  // namespace qv
