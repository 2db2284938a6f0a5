// Saving, loading and listing a slot on the disk, as the dialogs do: every file flushed and
// committed through the slot's manifest, and every file checked against it when read.
// The scratch directory lies under QV_BENCH_DIR, or the system's temporary directory.
#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "storage/sample_city.h"
#include "storage/slot_files.h"

namespace qv {
namespace {

std::filesystem::path benchRoot() {
  const char* root = std::getenv("QV_BENCH_DIR");
  return root != nullptr ? std::filesystem::path(root) : std::filesystem::temp_directory_path();
}

// A scratch directory on the disk being measured, removed afterwards.
struct ScratchSlots {
  std::filesystem::path dir;
  ScratchSlots() {
    std::string pattern = (benchRoot() / "qv-bench-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    dir = pattern;
  }
  ~ScratchSlots() { std::filesystem::remove_all(dir); }
};

// One save of a grown city over the save before it, alternating two cities.
void BM_SaveSlot(benchmark::State& state) {
  ScratchSlots scratch;
  const test::Sample cities[] = {test::sampleCity(1), test::sampleCity(2)};
  int n = 0;
  for (auto _ : state) {
    const test::Sample& s = cities[n++ % 2];
    saveSlot(scratch.dir, 1, s.city, s.view, s.miniMap, &s.history);
  }
}
BENCHMARK(BM_SaveSlot)->UseRealTime()->Unit(benchmark::kMillisecond);

// Reading and checking a saved slot, as a load does before it changes anything.
void BM_LoadSlot(benchmark::State& state) {
  ScratchSlots scratch;
  const test::Sample s = test::sampleCity(1);
  saveSlot(scratch.dir, 1, s.city, s.view, s.miniMap, &s.history);
  for (auto _ : state) benchmark::DoNotOptimize(readSlot(scratch.dir, 1));
}
BENCHMARK(BM_LoadSlot)->UseRealTime()->Unit(benchmark::kMillisecond);

// The slot list of a dialog with three saved slots.
void BM_ListSlots(benchmark::State& state) {
  ScratchSlots scratch;
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const test::Sample s = test::sampleCity(slot);
    saveSlot(scratch.dir, slot, s.city, s.view, s.miniMap, &s.history);
  }
  for (auto _ : state) {
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      benchmark::DoNotOptimize(listedSlot(scratch.dir, slot));
    }
  }
}
BENCHMARK(BM_ListSlots)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
