// The journal's cost: a sample through it, at rest and with the pointer moving every sample
// (written and flushed to a real file each time), the bytes an hour of play writes, and the
// time a resume of that hour takes (its replay at full speed, as the resume runs it).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "headless/session.h"
#include "headless/session_journal.h"
#include "support/fake_host.h"
#include "texts/text_set.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

int64_t clockMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

fs::path scratchFile(const std::string& name) {
  return fs::temp_directory_path() / ("qv-journal-bench-" + std::to_string(getpid()) + name);
}

void BM_JournalSampleAtRest(benchmark::State& state) {
  test::FakeHost live;
  live.endWhenEmpty = false;
  live.idle = {280, 200, false, false};
  std::ofstream out(scratchFile("-rest"), std::ios::binary);
  SessionJournal journal(live, out, fs::temp_directory_path(), clockMs);
  for (auto _ : state) benchmark::DoNotOptimize(journal.sampleMouse());
  fs::remove(scratchFile("-rest"));
}
BENCHMARK(BM_JournalSampleAtRest);

void BM_JournalSampleMoving(benchmark::State& state) {
  test::FakeHost live;
  live.endWhenEmpty = false;
  std::ofstream out(scratchFile("-moving"), std::ios::binary);
  SessionJournal journal(live, out, fs::temp_directory_path(), clockMs);
  int16_t x = 0;
  for (auto _ : state) {
    live.idle = {static_cast<int16_t>(64 + (x++ & 255)), 200, false, false};
    benchmark::DoNotOptimize(journal.sampleMouse());
  }
  fs::remove(scratchFile("-moving"));
}
BENCHMARK(BM_JournalSampleMoving);

// An hour at 60 samples a second as a player spends it: every ten seconds two seconds of the
// pointer moving over the map (a new position each sample), a click, and the rest at rest.
std::string hourOfPlay() {
  std::ostringstream script;
  script << "at 250 180\ndown left\nwait 1\nup left\nwait 2\ntype ＢＥＮＣＨ\n";
  for (int period = 0; period < 360; ++period) {
    for (int i = 0; i < 120; ++i) {
      script << "at " << 80 + (period * 7 + i * 3) % 400 << ' ' << 40 + (period * 5 + i) % 300
             << "\nwait 1\n";
    }
    script << "down left\nwait 2\nup left\nwait 476\n";
  }
  return script.str();
}

// The journal an hour of play writes (a counter: bytes), and the time its resume takes.
void BM_JournalHour(benchmark::State& state) {
  const fs::path dir = scratchFile("-dir");
  fs::create_directories(dir);
  for (const auto& entry : fs::directory_iterator(QV_GAME_DIR))
    fs::copy_file(entry.path(), dir / entry.path().filename(),
                  fs::copy_options::overwrite_existing);
  // The hour played once through a journal, as a window session keeps it.
  SessionFiles played;
  played.script = parseScript(hourOfPlay(), "hour");
  played.journal = dir / "hour-journal.txt";
  std::ostringstream quiet;
  if (playSession(played, dir, *textSets().front(), {}, quiet) != 0) {
    state.SkipWithError(("the hour did not play: " + quiet.str()).c_str());
    return;
  }
  std::ifstream in(played.journal, std::ios::binary);
  const std::string journal((std::istreambuf_iterator<char>(in)), {});
  for (auto _ : state) {
    SessionFiles resumed;
    resumed.resume = parseScript(journal, "journal");
    if (playSession(resumed, dir, *textSets().front(), {}, quiet) != 0) {
      state.SkipWithError(("the resume failed: " + quiet.str()).c_str());
      return;
    }
  }
  state.counters["journal_bytes"] = static_cast<double>(journal.size());
  fs::remove_all(dir);
}
BENCHMARK(BM_JournalHour)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace qv
