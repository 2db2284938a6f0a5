// Whole runs of the game on the replay host: a script that is used up ends the run cleanly, a
// script that does not fit ends it with its line, and a recorded game replays to the same state.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "headless/recorder.h"
#include "headless/script_host.h"
#include "model/game.h"
#include "model/state_dump.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/sjis.h"
#include "screen/startup.h"
#include "storage/block_file.h"
#include "support/dump_compare.h"
#include "support/fake_host.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Tile pictures of one colour each, for when the packed pattern file has not been built.
std::vector<std::byte> plainPatterns() {
  std::vector<std::byte> data(34 * 266);
  for (int t = 0; t < 34; ++t) {
    std::byte* slot = data.data() + 266 * t;
    slot[0] = slot[2] = std::byte{16};
    for (int row = 0; row < 16; ++row)
      for (int plane = 0; plane < 4; ++plane)
        if (((1 + t % 15) >> plane) & 1)
          slot[4 + row * 8 + plane * 2] = slot[5 + row * 8 + plane * 2] = std::byte{0xFF};
  }
  return data;
}

// A game directory as a player gets it: the tile file and the empty slot records.
fs::path freshGameDirectory(const std::string& name) {
  const fs::path dir =
      fs::temp_directory_path() / ("qv-replay-" + std::to_string(getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  const fs::path built = fs::path(QV_BINARY_DIR) / "game";
  if (fs::exists(built / "QVCHR.DAT")) {
    for (const auto& entry : fs::directory_iterator(built))
      fs::copy_file(entry.path(), dir / entry.path().filename());
  } else {
    writeBlockFile(dir / "QVCHR.DAT", plainPatterns());
  }
  return dir;
}

// One run of the whole program on a host, as main() makes it.
struct GameRun {
  explicit GameRun(Host& host, const fs::path& dir)
      : platform(std::make_unique<Platform>(host, dir)), game(std::make_unique<Game>(*platform)) {}
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game;
};

using test::expectSameDump;

class ReplayTest : public ::testing::Test {
 protected:
  void TearDown() override {
    for (const fs::path& dir : dirs_) fs::remove_all(dir);
  }
  fs::path directory(const std::string& name) {
    dirs_.push_back(freshGameDirectory(
        std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" + name));
    return dirs_.back();
  }
  std::vector<fs::path> dirs_;
};

constexpr const char* kFoundCity =
    "# the title menu's first button, then the name\n"
    "at 280 180\n"
    "wait 3\n"
    "down left\n"
    "wait 1\n"
    "up left\n"
    "wait 2\n"
    "type 港町\n";

// A script host seen through another host: samples are counted, and the rest of a wait is
// promised ahead only when `promiseRepeats` is set, so that without it every pass runs in full.
class ForwardingHost : public Host {
 public:
  ForwardingHost(ScriptHost& script, bool promiseRepeats)
      : script_(script), promiseRepeats_(promiseRepeats) {}
  void attach(const Screen& screen) override { script_.attach(screen); }
  bool pointingDevicePresent() override { return script_.pointingDevicePresent(); }
  MouseSample sampleMouse() override {
    ++samplesHandedOut;
    return script_.sampleMouse();
  }
  int64_t repeatedSamples() override { return promiseRepeats_ ? script_.repeatedSamples() : 0; }
  void skipRepeatedSamples(int64_t count) override { script_.skipRepeatedSamples(count); }
  void setPointerVisible(bool visible) override { script_.setPointerVisible(visible); }
  void editLine(LineEditor& editor) override { script_.editLine(editor); }
  bool hasInteractiveScreen() override { return script_.hasInteractiveScreen(); }
  void waitForKey() override { script_.waitForKey(); }
  void beep() override { script_.beep(); }

  int64_t samplesHandedOut = 0;

 private:
  ScriptHost& script_;
  bool promiseRepeats_;
};

std::string scenarioWithoutFiles(const std::string& name) {
  std::ifstream in(std::string(QV_TEST_DATA) + "/scripts/" + name);
  std::string text;
  for (std::string line; std::getline(in, line);) {
    if (!line.starts_with("shot ") && !line.starts_with("dump ")) text += line + "\n";
  }
  return text;
}

// The program runs the passes of a wait at rest at once; the game they end in is the game that
// passes taken one by one end in, also when an error stops them halfway through a wait.
TEST_F(ReplayTest, PassesOnARepeatedSampleEndInTheSameGameAsPassesOneByOne) {
  const fs::path late = directory("late") / "late.json";
  struct Case {
    const char* what;
    std::string script;
    int status;
  };
  const Case cases[] = {
      {"a city growing for four years", scenarioWithoutFiles("growing_city.txt"), 0},
      // WAIT -19661 makes a day 32768 passes long: the tick counter overflows inside the wait, and
      // neither the dump after it nor the key may be reached.
      {"an overflow inside a wait",
       std::string(kFoundCity) +
           "at 30 328\ndown left\nwait 1\nup left\nwait 1\ntype -19661\nwait 3\n"
           "at 300 300\nwait 40000\ndump " +
           late.string() + "\nkey\n",
       6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::unique_ptr<GameRun> runs[2];
    std::unique_ptr<ScriptHost> scripts[2];
    std::unique_ptr<ForwardingHost> hosts[2];
    std::ostringstream diagnostics[2];
    for (int promise = 0; promise < 2; ++promise) {
      scripts[promise] =
          std::make_unique<ScriptHost>(parseScript(c.script, "play.txt"), diagnostics[promise]);
      hosts[promise] = std::make_unique<ForwardingHost>(*scripts[promise], promise == 1);
      runs[promise] = std::make_unique<GameRun>(
          *hosts[promise], directory(std::string(c.what).substr(0, 6) + std::to_string(promise)));
      EXPECT_EQ(runGame(*runs[promise]->game), c.status);
    }
    const Game& oneByOne = *runs[0]->game;
    const Game& repeated = *runs[1]->game;
    // Most samples were taken at once (the dumps compare the passes run).
    EXPECT_LT(hosts[1]->samplesHandedOut * 10, hosts[0]->samplesHandedOut);
    expectSameDump(dumpState(oneByOne), dumpState(repeated));
    for (int row = 1; row <= kTextRows; ++row) {
      EXPECT_EQ(oneByOne.screen.rowText(row), repeated.screen.rowText(row)) << row;
    }
    for (int page = 0; page < 2; ++page) {
      const auto a = oneByOne.screen.page(page), b = repeated.screen.page(page);
      EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin())) << "page " << page;
    }
    EXPECT_EQ(diagnostics[0].str(), diagnostics[1].str());
    EXPECT_FALSE(fs::exists(late));
  }
}

TEST_F(ReplayTest, AUsedUpScriptEndsTheRunCleanly) {
  const fs::path dir = directory("a");
  const fs::path dump = dir / "end.json";
  std::ostringstream diagnostics;
  ScriptHost host(
      parseScript(std::string(kFoundCity) + "wait 40\ndump " + dump.string() + "\n", "found.txt"),
      diagnostics);
  GameRun run(host, dir);
  host.setDumpSource([&] { return dumpState(*run.game); });

  EXPECT_EQ(runGame(*run.game), 0);
  EXPECT_TRUE(diagnostics.str().empty()) << diagnostics.str();
  EXPECT_EQ(run.game->city.cityName, toSjis("港町"));
  // Forty samples for forty passes; the forty-first pass finds the script used up.
  EXPECT_EQ(run.game->passes, 41);
  // The dump is the last thing the script did: the state it holds is the state at the end.
  std::ifstream in(dump, std::ios::binary);
  const std::string written((std::istreambuf_iterator<char>(in)), {});
  expectSameDump(dumpState(*run.game), written);
}

TEST_F(ReplayTest, AScriptThatDoesNotFitEndsWithItsLine) {
  const fs::path dir = directory("a");
  std::ostringstream diagnostics;
  // The naming dialog wants a line, but the script goes on waiting.
  ScriptHost host(
      parseScript("at 280 180\nwait 3\ndown left\nwait 1\nup left\nwait 9\n", "short.txt"),
      diagnostics);
  GameRun run(host, dir);
  EXPECT_EQ(runGame(*run.game), 3);
  EXPECT_EQ(diagnostics.str(),
            "script short.txt:6: the program asks for a typed line here, but the next command is "
            "'wait'\n");
}

// A game played on a live host: found a city, pick the transport tool and drag a road, step its
// type, put it down, set the speed, scroll with the mini-map, then let time run.
void queuePlayedGame(test::FakeHost& live) {
  live.at(0, 0, 3);
  live.leftDown(280, 180);
  live.at(280, 180, 2);
  live.lines = {"港町", "5"};
  live.at(280, 180, 5);
  live.leftDown(30, 70);
  live.at(30, 70, 2);
  live.at(200, 200, 3);
  for (int x = 200; x <= 264; x += 16) live.leftDown(x, 200, 2);
  live.at(264, 200, 3);
  live.rightDown(30, 70);
  live.at(30, 70, 2);
  live.leftDown(30, 70);
  live.at(30, 70, 3);
  live.leftDown(30, 328);
  live.at(30, 328, 3);
  live.at(560, 100, 5);
  live.leftDown(560, 100);
  live.at(560, 100, 3);
  live.at(300, 300, 400);
}

TEST_F(ReplayTest, ARecordedGameReplaysToTheSameState) {
  test::FakeHost live;
  queuePlayedGame(live);

  const fs::path liveDir = directory("live");
  std::ostringstream recording;
  Recorder recorder(live, recording);
  GameRun recorded(recorder, liveDir);
  ASSERT_EQ(runGame(*recorded.game), 0);
  recorder.finish();
  ASSERT_TRUE(live.samples.empty());
  ASSERT_TRUE(live.lines.empty());
  // The run did what it was meant to: roads were paid for and the speed was set.
  ASSERT_LT(recorded.game->city.funds, 3000);
  ASSERT_EQ(recorded.game->city.waitFactor, 5);

  std::ostringstream diagnostics;
  Script script = parseScript(recording.str(), "recorded.txt");
  ASSERT_TRUE(script.errors.empty());
  ScriptHost replayHost(std::move(script), diagnostics);
  GameRun replayed(replayHost, directory("replay"));
  EXPECT_EQ(runGame(*replayed.game), 0);
  EXPECT_TRUE(diagnostics.str().empty()) << diagnostics.str();

  expectSameDump(dumpState(*recorded.game), dumpState(*replayed.game));
  for (int row = 1; row <= kTextRows; ++row) {
    EXPECT_EQ(recorded.game->screen.rowText(row), replayed.game->screen.rowText(row)) << row;
  }
  const auto a = recorded.game->screen.page(0), b = replayed.game->screen.page(0);
  EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
}

// A live host that promises its repeated samples ahead: the game takes them at once, and the
// recording is the one the same game taken sample by sample writes, down to the last wait.
TEST_F(ReplayTest, ARecordingOfSamplesTakenAtOnceIsTheSame) {
  std::string recordings[2];
  std::unique_ptr<GameRun> runs[2];
  test::FakeHost lives[2];
  for (int atOnce = 0; atOnce < 2; ++atOnce) {
    test::FakeHost& live = lives[atOnce];
    live.promiseRepeats = atOnce == 1;
    queuePlayedGame(live);
    std::ostringstream recording;
    Recorder recorder(live, recording);
    runs[atOnce] = std::make_unique<GameRun>(recorder, directory(std::to_string(atOnce)));
    ASSERT_EQ(runGame(*runs[atOnce]->game), 0);
    recorder.finish();
    ASSERT_TRUE(live.samples.empty());
    recordings[atOnce] = recording.str();
  }
  EXPECT_EQ(lives[0].samplesSkipped, 0);
  // Most of the last 400 samples at rest were taken at once.
  EXPECT_GT(lives[1].samplesSkipped, 300);
  EXPECT_EQ(recordings[1], recordings[0]);
  expectSameDump(dumpState(*runs[0]->game), dumpState(*runs[1]->game));
}

}  // namespace
}  // namespace qv
