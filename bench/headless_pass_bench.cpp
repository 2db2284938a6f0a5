// Headless passes through the script host against the bare simulation work of a pass (tick,
// calendar, the two draws and the cell test), measured side by side in one run, for a founded, a
// grown and a densely built city: the ratio tells what the pass's own bookkeeping costs. Blocks of
// each alternate, so that whatever else the machine does slows both alike.
//
// `headless_pass_bench --instructions N` runs N passes of each instead and marks them for
// callgrind, which then counts the instructions of every part exactly; see
// bench/measure-pass-instructions.sh.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "headless/script.h"
#include "headless/script_host.h"
#include "model/game.h"
#include "model/layout.h"
#include "platform/platform.h"
#include "screen/dispatch.h"
#include "screen/startup.h"
#include "simulation/construction.h"
#include "simulation/growth.h"
#include "simulation/main_cycle.h"

#if __has_include(<valgrind/callgrind.h>)
#include <valgrind/callgrind.h>
#define QV_HAVE_CALLGRIND 1
#endif

namespace qv {
namespace {

// The title menu's first button (its release wait and the name field's wait), the name.
constexpr std::string_view kFoundCity =
    "at 250 180\ndown left\nwait 1\nup left\nwait 2\ntype ＢＥＮＣＨ\n";
// Over the view cell (13, 11), away from the mini-map and the buttons: no handler answers. No
// other script here stands there, so reaching it tells that the resting part has begun.
constexpr MouseSample kResting{281, 201, false, false};
constexpr int kRestingWaits = 64;  // of 10^9 samples each: far more than any run takes

std::string restingPart() {
  std::string text = "at " + std::to_string(kResting.x) + " " + std::to_string(kResting.y) + "\n";
  for (int i = 0; i < kRestingWaits; ++i) text += "wait 1000000000\n";
  return text;
}

// A scenario script without its shots and dumps, which would write files.
std::string scenarioScript(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::string text, line;
  while (std::getline(in, line)) {
    if (line.starts_with("shot ") || line.starts_with("dump ")) continue;
    text += line + "\n";
  }
  return text;
}

// A game run by the script host as the program runs it headless, brought to the point where the
// pointer rests over the map view for the rest of the script.
struct HeadlessCity {
  std::unique_ptr<ScriptHost> host;
  std::unique_ptr<Platform> platform;
  std::unique_ptr<Game> game;

  explicit HeadlessCity(const std::string& opening) {
    Script script = parseScript(opening + restingPart(), "bench");
    if (!script.errors.empty()) throw std::runtime_error(describe(script, script.errors.front()));
    host = std::make_unique<ScriptHost>(std::move(script), std::cerr);
    platform = std::make_unique<Platform>(*host, std::filesystem::path(QV_GAME_DIR));
    game = std::make_unique<Game>(*platform);
    startUp(*game);
    titleMenu(*game);
    while (host->current().x != kResting.x || host->current().y != kResting.y) {
      runPass(*game, dispatchInput);
    }
    // The default speed, so that runs of any length stay in the years a 16-bit value holds.
    game->city.waitFactor = 20;
  }

  // Outside the measured blocks: the calendar goes back before it could overflow.
  void keepCalendarInRange() {
    if (game->city.year > 30000) game->city.year = 2000;
  }
};

// Each loop is compiled on its own, as the program's main loop is, not folded into its caller.
// The passes run as the program runs them, repeated samples and all.
[[gnu::noinline]] void headlessPasses(Game& game, int n) {
  for (int64_t done = 0; done < n;) done += runPasses(game, n - done);
}

// What every pass must do whatever its bookkeeping: the tick and calendar, then the picked cell.
[[gnu::noinline]] void bareWork(Game& game, int n) {
  for (int i = 0; i < n; ++i) {
    advanceCalendar(game);
    simulateOneCell(game);
  }
}

HeadlessCity newCity() {
  return HeadlessCity(std::string(kFoundCity));
}
HeadlessCity grownCity() {
  return HeadlessCity(scenarioScript(QV_SCRIPTS_DIR "/growing_city.txt"));
}

// A founded city built over every cell of the view, as a player's dense city stands: a road on
// every fourth row, residential, commercial and industrial zones between, a fusion plant and
// pumps in the corners, then grown for a while so that every level of the chains is met. Built
// with the game's own construction, with funds no city starts with.
HeadlessCity denseCity() {
  HeadlessCity run(std::string{kFoundCity});
  Game& game = *run.game;
  ViewState& view = game.view;
  game.city.funds = 1.0e7f;
  const auto build = [&](int c, int r, int type) {
    view.selectedType = static_cast<int16_t>(type);
    view.selectedRow = static_cast<int16_t>(kFirstCategoryRow + 1);
    view.hiCol = static_cast<int16_t>(kViewCol16 + c);
    view.hiRow = static_cast<int16_t>(kViewRow16 + r);
    buildOnCell(game);
  };
  constexpr int kRoad = 2, kFusionPlant = 27, kPump = 33;
  build(0, 0, kFusionPlant);
  build(kViewColumns - 1, 0, kFusionPlant);
  for (int c = 0; c < 4; ++c) build(c, kViewRows - 1, kPump);
  for (int r = 0; r < kViewRows; ++r) {
    for (int c = 0; c < kViewColumns; ++c) {
      const int zone = r % 4 == 1 ? kRoad : kResidentialZone + (r / 4 + c / 9) % 3;
      build(c, r, zone);  // cells taken already stay as they are
    }
  }
  view.hiShown = 0;
  game.city.waitFactor = 1;  // grown quickly, then measured at the default speed
  for (int64_t done = 0; done < 400000;) done += runPasses(game, 400000 - done);
  game.city.waitFactor = 20;
  return run;
}

constexpr int kBlock = 2048;

void sideBySide(benchmark::State& state, HeadlessCity run) {
  using Clock = std::chrono::steady_clock;
  Clock::duration headless{}, bare{};
  int64_t passes = 0;
  for (auto _ : state) {
    const auto start = Clock::now();
    headlessPasses(*run.game, kBlock);
    const auto middle = Clock::now();
    bareWork(*run.game, kBlock);
    const auto end = Clock::now();
    headless += middle - start;
    bare += end - middle;
    passes += kBlock;
    state.PauseTiming();
    run.keepCalendarInRange();
    state.ResumeTiming();
  }
  const double headlessRate = passes / std::chrono::duration<double>(headless).count();
  const double bareRate = passes / std::chrono::duration<double>(bare).count();
  state.counters["headless/s"] = headlessRate;
  state.counters["bare/s"] = bareRate;
  state.counters["ratio"] = headlessRate / bareRate;
}

void BM_HeadlessAgainstBareNewCity(benchmark::State& state) {
  sideBySide(state, newCity());
}
BENCHMARK(BM_HeadlessAgainstBareNewCity);

void BM_HeadlessAgainstBareGrownCity(benchmark::State& state) {
  sideBySide(state, grownCity());
}
BENCHMARK(BM_HeadlessAgainstBareGrownCity);

void BM_HeadlessAgainstBareDenseCity(benchmark::State& state) {
  sideBySide(state, denseCity());
}
BENCHMARK(BM_HeadlessAgainstBareDenseCity);

// Callgrind's marks: its counts start from zero, and each part is written out under its name.
void startCounting() {
#ifdef QV_HAVE_CALLGRIND
  CALLGRIND_ZERO_STATS;
#endif
}
void countedAs([[maybe_unused]] const char* part) {
#ifdef QV_HAVE_CALLGRIND
  CALLGRIND_DUMP_STATS_AT(part);
#endif
}

int countInstructions(int passes) {
#ifndef QV_HAVE_CALLGRIND
  std::cerr << "built without valgrind/callgrind.h: nothing to mark\n";
  return 1;
#endif
  struct Case {
    const char* name;
    HeadlessCity (*make)();
  };
  for (const Case& c :
       {Case{"new city", newCity}, Case{"grown city", grownCity}, Case{"dense city", denseCity}}) {
    HeadlessCity run = c.make();
    startCounting();
    headlessPasses(*run.game, passes);
    countedAs((std::string(c.name) + ": headless passes").c_str());
    bareWork(*run.game, passes);
    countedAs((std::string(c.name) + ": bare work").c_str());
  }
  std::printf("%d passes of each part\n", passes);
  return 0;
}

}  // namespace
}  // namespace qv

int main(int argc, char** argv) {
  if (argc == 3 && std::string_view(argv[1]) == "--instructions") {
    return qv::countInstructions(std::atoi(argv[2]));
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
