// The replay host: samples, lines and key presses handed out in script order, the script errors
// that name their line, shots and dumps, the end of the script, and replaying in a window.
#include "headless/script_host.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/line_input.h"
#include "platform/screen.h"
#include "support/fake_host.h"

namespace qv {
namespace {

struct ScriptHostTest : ::testing::Test {
  std::ostringstream diagnostics;
  Screen screen;

  ScriptHost host(const std::string& text) {
    Script script = parseScript(text, "play.txt");
    EXPECT_TRUE(script.errors.empty());
    ScriptHost h(std::move(script), diagnostics);
    h.attach(screen);
    return h;
  }

  // The status of the ProgramEnd that `step` throws, or -1 when it returns.
  template <typename Step>
  int endStatus(Step step) {
    try {
      step();
    } catch (const ProgramEnd& end) {
      return end.status;
    }
    return -1;
  }

  std::filesystem::path scratch(const std::string& name) {
    const auto dir = std::filesystem::path(QV_BINARY_DIR) / "hosts-scratch";
    std::filesystem::create_directories(dir);
    const auto path = dir / name;
    std::filesystem::remove(path);
    return path;
  }
};

void expectSample(const MouseSample& s, int x, int y, bool left, bool right) {
  EXPECT_EQ(s.x, x);
  EXPECT_EQ(s.y, y);
  EXPECT_EQ(s.left, left);
  EXPECT_EQ(s.right, right);
}

TEST_F(ScriptHostTest, WaitsHandOutTheCurrentPointerAndButtons) {
  ScriptHost h = host(
      "wait 1\n"
      "at 10 20\n"
      "wait 2\n"
      "down left\n"
      "down right\n"
      "wait 1\n"
      "up left\n"
      "at 639 399\n"
      "wait 1\n"
      "up right\n"
      "wait 1\n");
  struct Expected {
    int x, y;
    bool left, right;
  };
  const Expected expected[] = {{0, 0, false, false},    {10, 20, false, false},
                               {10, 20, false, false},  {10, 20, true, true},
                               {639, 399, false, true}, {639, 399, false, false}};
  for (const Expected& e : expected) {
    SCOPED_TRACE(testing::Message() << e.x << "," << e.y << "," << e.left << e.right);
    const MouseSample s = h.sampleMouse();
    expectSample(s, e.x, e.y, e.left, e.right);
  }
  EXPECT_EQ(endStatus([&] { h.sampleMouse(); }), 0);
  EXPECT_TRUE(diagnostics.str().empty());
}

// The rest of a wait repeats the sample just handed out; skipping some of it is the same as
// taking them one by one, the wait's last one included, after which the next command runs.
TEST_F(ScriptHostTest, TheRestOfAWaitRepeatsItsSampleAndCanBeSkipped) {
  const auto dump = scratch("skip.json");
  ScriptHost h = host("wait 5\nat 10 20\ndump " + dump.string() + "\nwait 3\nwait 2\n");
  int dumps = 0;
  h.setDumpSource([&] { return std::to_string(++dumps); });
  EXPECT_EQ(h.repeatedSamples(), 0);  // nothing handed out yet: no sample to repeat

  expectSample(h.sampleMouse(), 0, 0, false, false);
  EXPECT_EQ(h.repeatedSamples(), 4);
  h.skipRepeatedSamples(3);
  EXPECT_EQ(h.repeatedSamples(), 1);
  h.skipRepeatedSamples(0);
  EXPECT_EQ(h.repeatedSamples(), 1);
  h.skipRepeatedSamples(1);
  // The wait is over, but what comes after it runs only at the next sample.
  EXPECT_EQ(h.repeatedSamples(), 0);
  EXPECT_EQ(dumps, 0);

  expectSample(h.sampleMouse(), 10, 20, false, false);
  EXPECT_EQ(dumps, 1);
  EXPECT_EQ(h.repeatedSamples(), 2);
  h.skipRepeatedSamples(2);
  // The next wait repeats the same place, but starts only with a sample of its own.
  EXPECT_EQ(h.repeatedSamples(), 0);
  expectSample(h.sampleMouse(), 10, 20, false, false);
  EXPECT_EQ(h.repeatedSamples(), 1);
  h.skipRepeatedSamples(1);
  EXPECT_EQ(endStatus([&] { h.sampleMouse(); }), 0);
  EXPECT_EQ(dumps, 1);
}

TEST_F(ScriptHostTest, ALineEntryRunsToItsTypeAndEndsTheLine) {
  ScriptHost h = host("wait 1\nat 5 5\ntype ＡＢ c\nwait 1\n");
  h.sampleMouse();
  LineEditor editor(screen, 10, 3, 20);
  h.editLine(editor);
  EXPECT_EQ(editor.text(), "\x82\x60\x82\x61 c");
  expectSample(h.sampleMouse(), 5, 5, false, false);
}

TEST_F(ScriptHostTest, AskingForWhatTheScriptDoesNotHoldNamesTheLine) {
  struct Case {
    const char* script;
    bool askLine;  // else a mouse sample
    int status;
    const char* report;  // empty: nothing reported
  };
  const Case cases[] = {
      {"wait 1\n# note\ntype abc\n", false, 3,
       "script play.txt:3: the program takes a mouse sample here, but the next command is "
       "'type'\n"},
      {"wait 1\nkey\n", false, 3,
       "script play.txt:2: the program takes a mouse sample here, but the next command is 'key'\n"},
      {"wait 1\nat 3 3\nwait 4\n", true, 3,
       "script play.txt:3: the program asks for a typed line here, but the next command is "
       "'wait'\n"},
      {"wait 1\nkey\ntype x\n", true, 3,
       "script play.txt:2: the program asks for a typed line here, but the next command is "
       "'key'\n"},
      {"wait 1\n", false, 0, ""},
      {"wait 1\nat 1 1\n", true, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.script);
    diagnostics.str("");
    ScriptHost h = host(c.script);
    h.sampleMouse();
    LineEditor editor(screen, 1, 1, 10);
    const int status =
        c.askLine ? endStatus([&] { h.editLine(editor); }) : endStatus([&] { h.sampleMouse(); });
    EXPECT_EQ(status, c.status);
    EXPECT_EQ(diagnostics.str(), c.report);
  }
}

TEST_F(ScriptHostTest, ALineEntryInTheMiddleOfAWaitIsAnError) {
  ScriptHost h = host("wait 3\ntype x\n");
  h.sampleMouse();
  h.sampleMouse();
  LineEditor editor(screen, 1, 1, 10);
  EXPECT_EQ(endStatus([&] { h.editLine(editor); }), 3);
  EXPECT_NE(diagnostics.str().find("play.txt:1:"), std::string::npos);
  // The wait still has its last sample.
  EXPECT_NO_THROW(h.sampleMouse());
}

TEST_F(ScriptHostTest, AKeyWaitTakesOnlyAKey) {
  ScriptHost h = host("key\nwait 1\nkey\n");
  h.waitForKey();  // takes the first key
  h.waitForKey();  // a wait is next: left for the sample
  h.sampleMouse();
  h.waitForKey();  // the last key
  h.waitForKey();  // used up: returns all the same
  EXPECT_EQ(endStatus([&] { h.sampleMouse(); }), 0);
  EXPECT_TRUE(diagnostics.str().empty());
}

TEST_F(ScriptHostTest, ShotWritesTheShownScreenAndDumpWritesTheState) {
  const auto shot = scratch("shot.png");
  const auto dump = scratch("dump.json");
  screen.fillBox({0, 0}, {639, 399}, 4);
  ScriptHost h = host("shot " + shot.string() + "\ndump " + dump.string() + "\nwait 1\n");
  h.setDumpSource([] { return std::string("{\"funds\": 7}\n"); });
  h.sampleMouse();

  std::ifstream png(shot, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(png)), {});
  ASSERT_GT(bytes.size(), 24u);
  EXPECT_EQ(bytes.substr(1, 3), "PNG");
  // IHDR: width and height big-endian at bytes 16 and 20.
  EXPECT_EQ(bytes.substr(16, 8), std::string("\0\0\x02\x80\0\0\x01\x90", 8));

  std::ifstream json(dump, std::ios::binary);
  std::string text((std::istreambuf_iterator<char>(json)), {});
  EXPECT_EQ(text, "{\"funds\": 7}\n");
}

TEST_F(ScriptHostTest, AShotOrDumpThatCannotBeWrittenIsAnError) {
  const char* scripts[] = {"shot /nonexistent/dir/a.png\nwait 1\n",
                           "dump /nonexistent/dir/a.json\nwait 1\n"};
  for (const char* text : scripts) {
    SCOPED_TRACE(text);
    diagnostics.str("");
    ScriptHost h = host(text);
    h.setDumpSource([] { return std::string("{}"); });
    EXPECT_EQ(endStatus([&] { h.sampleMouse(); }), 3);
    EXPECT_NE(diagnostics.str().find("script play.txt:1: cannot write /nonexistent/dir/a."),
              std::string::npos)
        << diagnostics.str();
  }
}

TEST_F(ScriptHostTest, ADumpBeforeTheGameExistsIsAnError) {
  ScriptHost h = host("dump x.json\nwait 1\n");
  EXPECT_EQ(endStatus([&] { h.sampleMouse(); }), 3);
  EXPECT_NE(diagnostics.str().find("play.txt:1:"), std::string::npos);
}

TEST_F(ScriptHostTest, AWindowPacesAndShowsTheReplay) {
  test::FakeHost window;
  window.push({100, 100, true, true}, 3);  // what the window's own mouse does is ignored
  std::vector<MouseSample> pointerShown;
  ScriptHost h = host("at 30 40\nwait 2\ndown left\nwait 1\n");
  h.setDisplay(&window, [&](const MouseSample& s) { pointerShown.push_back(s); });
  h.attach(screen);
  EXPECT_EQ(window.screen, &screen);

  expectSample(h.sampleMouse(), 30, 40, false, false);
  // A window that paces and shows each sample: none is promised ahead, not even within a wait.
  EXPECT_EQ(h.repeatedSamples(), 0);
  expectSample(h.sampleMouse(), 30, 40, false, false);
  expectSample(h.sampleMouse(), 30, 40, true, false);
  EXPECT_EQ(window.samplesTaken, 3);
  ASSERT_EQ(pointerShown.size(), 3u);
  expectSample(pointerShown[2], 30, 40, true, false);

  h.setPointerVisible(true);
  EXPECT_TRUE(window.pointerVisible);
  h.beep();
  EXPECT_EQ(window.beeps, 1);
  EXPECT_EQ(endStatus([&] { h.sampleMouse(); }), 0);
  EXPECT_EQ(window.samplesTaken, 3);
}

// A window that promises some samples ahead: the replay promises no more of the wait than the
// window does, and samples skipped are skipped in both.
TEST_F(ScriptHostTest, AWindowThatPromisesSamplesLetsThatMuchOfTheWaitBeSkipped) {
  test::FakeHost window;
  window.promiseRepeats = true;
  window.push({100, 100, false, false}, 5);
  window.push({101, 100, false, false}, 20);
  std::vector<MouseSample> pointerShown;
  ScriptHost h = host("at 30 40\nwait 10\nat 50 60\nwait 3\n");
  h.setDisplay(&window, [&](const MouseSample& s) { pointerShown.push_back(s); });
  h.attach(screen);

  expectSample(h.sampleMouse(), 30, 40, false, false);
  EXPECT_EQ(h.repeatedSamples(), 4);  // the window's four, of the wait's nine
  h.skipRepeatedSamples(3);
  EXPECT_EQ(window.samplesSkipped, 3);
  EXPECT_EQ(h.repeatedSamples(), 1);
  h.skipRepeatedSamples(1);
  EXPECT_EQ(h.repeatedSamples(), 0);
  // The window's next sample is its own again; the wait goes on with five left.
  expectSample(h.sampleMouse(), 30, 40, false, false);
  EXPECT_EQ(h.repeatedSamples(), 4);  // the wait's four, of the window's nineteen
  h.skipRepeatedSamples(4);
  EXPECT_EQ(h.repeatedSamples(), 0);
  EXPECT_EQ(window.samplesSkipped, 8);
  expectSample(h.sampleMouse(), 50, 60, false, false);
  EXPECT_EQ(h.repeatedSamples(), 2);
  EXPECT_EQ(window.samplesTaken, 3);
  ASSERT_EQ(pointerShown.size(), 3u);
  expectSample(pointerShown[2], 50, 60, false, false);
  h.skipRepeatedSamples(2);
  EXPECT_EQ(endStatus([&] { h.sampleMouse(); }), 0);
  EXPECT_EQ(window.samplesSkipped, 10);
}

}  // namespace
}  // namespace qv
