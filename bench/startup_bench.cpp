// Start-up to the title menu: from a fresh platform and game to the title menu's first mouse
// sample, with the packed tile pictures of the build read from disk.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "model/game.h"
#include "platform/platform.h"
#include "screen/startup.h"
#include "support/fake_host.h"

namespace qv {
namespace {

struct TitleMenuShown {};

// Stops the run at the first mouse sample, which the title menu takes once it stands drawn.
class FirstSampleHost : public test::FakeHost {
 public:
  MouseSample sampleMouse() override { throw TitleMenuShown{}; }
};

void BM_StartUpToTitleMenu(benchmark::State& state) {
  const std::filesystem::path gameDirectory(QV_GAME_DIR);
  FirstSampleHost host;
  for (auto _ : state) {
    auto platform = std::make_unique<Platform>(host, gameDirectory);
    auto game = std::make_unique<Game>(*platform);
    try {
      startUp(*game);
      titleMenu(*game);
      state.SkipWithError("the title menu returned without taking a mouse sample");
    } catch (const TitleMenuShown&) {
    }
    benchmark::DoNotOptimize(game->screen.changeCount());
  }
}
BENCHMARK(BM_StartUpToTitleMenu)->Unit(benchmark::kMillisecond);

// Start-up alone, on a platform and game made once: what is left once the allocations are done.
void BM_StartUpOnly(benchmark::State& state) {
  FirstSampleHost host;
  auto platform = std::make_unique<Platform>(host, std::filesystem::path(QV_GAME_DIR));
  auto game = std::make_unique<Game>(*platform);
  for (auto _ : state) {
    startUp(*game);
    benchmark::DoNotOptimize(game->screen.changeCount());
  }
}
BENCHMARK(BM_StartUpOnly)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace qv
