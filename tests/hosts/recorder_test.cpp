// The recorder: what it writes for samples, lines and key waits, and that its script replays to
// the same samples, lines and key presses.
#include "platform/headless/recorder.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/headless/script_host.h"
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
