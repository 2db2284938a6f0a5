// The cost of the main cycle with a blank screen and no input: whole passes, and one pass split
// into its printing, mouse sample, simulation and dispatch.
#include <benchmark/benchmark.h>

#include <memory>

#include "model/game.h"
#include "platform/mouse.h"
#include "platform/sjis.h"
#include "screen/cell_pictures.h"
#include "screen/dispatch.h"
#include "screen/status_panel.h"
#include "simulation/growth.h"
#include "simulation/main_cycle.h"
#include "support/fake_host.h"

namespace qv {
namespace {

void noDispatch(Game&) {}

// A new city on the start map; the screen stays blank (no images, nothing drawn), the pointer
// rests at the top left with no button down.
struct BenchCity {
  test::FakeHost host;
  std::unique_ptr<Platform> platform = std::make_unique<Platform>(host, ".");
  std::unique_ptr<Game> game = std::make_unique<Game>(*platform);

  explicit BenchCity(int16_t waitFactor = 20) {
    host.endWhenEmpty = false;  // the pointer rests for good: every pass takes the idle sample
    attachCityDisplay(*game);
    TableTextReader reader(toSjis(typeTableTextUtf8()));
    reader.readTypeRows(game->typeNames, game->table);
    reader.readCategoryDefaults(game->categoryDefaults);
    game->city.waitFactor = waitFactor;
    prepareStartMap(game->city);
    applyNewCityValues(game->city, game->view);
  }
};

void BM_MainCyclePass(benchmark::State& state) {
  BenchCity b;
  for (auto _ : state) runPass(*b.game, dispatchInput);
  state.SetItemsProcessed(state.iterations());
  state.counters["passes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MainCyclePass);

// waitFactor 0: a new day, and so a reprint of the date, on every pass.
void BM_MainCyclePassDayEveryPass(benchmark::State& state) {
  BenchCity b(0);
  for (auto _ : state) runPass(*b.game, dispatchInput);
  state.counters["passes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_MainCyclePassDayEveryPass);

void BM_PassWithoutDispatch(benchmark::State& state) {
  BenchCity b;
  for (auto _ : state) runPass(*b.game, noDispatch);
  state.counters["passes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PassWithoutDispatch);

// Steps 1 to 4: calendar, income, status panel and warning line.
void BM_CalendarAndPrinting(benchmark::State& state) {
  BenchCity b;
  for (auto _ : state) {
    advanceCalendar(*b.game);
    printStatusPanel(*b.game);
    printWarningLine(*b.game);
  }
}
BENCHMARK(BM_CalendarAndPrinting);

// The same printing when every value changes on every pass: the cost the cache saves.
void BM_PrintingChangedValues(benchmark::State& state) {
  BenchCity b;
  for (auto _ : state) {
    b.game->city.funds += 1;
    b.game->city.day = static_cast<int16_t>(b.game->city.day % 30 + 1);
    printStatusPanel(*b.game);
    printWarningLine(*b.game);
  }
}
BENCHMARK(BM_PrintingChangedValues);

void BM_MouseSample(benchmark::State& state) {
  BenchCity b;
  for (auto _ : state) b.game->mouse = readMouse(*b.platform);
}
BENCHMARK(BM_MouseSample);

void BM_SimulateOneCell(benchmark::State& state) {
  BenchCity b;
  for (auto _ : state) simulateOneCell(*b.game);
}
BENCHMARK(BM_SimulateOneCell);

// A view full of residential zones that can grow: picks that grow, decline and draw.
void BM_SimulateOneCellZonedView(benchmark::State& state) {
  BenchCity b(20);
  City& city = b.game->city;
  for (int y = 0; y < 23; ++y) {
    for (int x = 0; x < 27; ++x) {
      city.cityMap.at(x, y, 0) = 4;
      city.cityMap.at(x, y, 1) = 10;
      city.fieldMap.at(x, y, 0) = 3;
    }
  }
  city.powerBalance = 1e6f;
  city.waterBalance = 1e6f;
  for (auto _ : state) simulateOneCell(*b.game);
}
BENCHMARK(BM_SimulateOneCellZonedView);

void BM_Dispatch(benchmark::State& state) {
  BenchCity b;
  b.game->mouse = readMouse(*b.platform);
  for (auto _ : state) dispatchInput(*b.game);
}
BENCHMARK(BM_Dispatch);

}  // namespace
}  // namespace qv
