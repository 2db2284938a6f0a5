// Main-cycle passes of the whole game: start-up with the packed tile pictures, a city founded
// from the title menu, then passes with the pointer resting over the map view and no button.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "model/game.h"
#include "headless/script.h"
#include "platform/platform.h"
#include "screen/dispatch.h"
#include "screen/startup.h"
#include "simulation/main_cycle.h"
#include "support/fake_host.h"

namespace qv {
namespace {

// Over the view cell (13, 11), away from the mini-map and the buttons: no handler answers.
constexpr MouseSample kOverMapView{280, 200, false, false};

// A game run as the program runs it, up to the main cycle, on the game directory of the build.
struct RunningCity {
  test::FakeHost host;
  std::unique_ptr<Platform> platform =
      std::make_unique<Platform>(host, std::filesystem::path(QV_GAME_DIR));
  std::unique_ptr<Game> game = std::make_unique<Game>(*platform);

  // The title menu's first button, its release wait, the name field's wait, the name.
  void foundCity() {
    host.leftDown(250, 180);
    host.at(250, 180, 2);
    host.lines.push_back("ＢＥＮＣＨ");
    startUp(*game);
    titleMenu(*game);
  }

  // Every sample and typed line of a replay script, queued as the script would hand them out.
  void queueScript(const std::string& path) {
    const Script script = readScript(path);
    if (!script.errors.empty()) throw std::runtime_error(describe(script, script.errors.front()));
    MouseSample current;
    for (const ScriptCommand& command : script.commands) {
      switch (command.kind) {
        case ScriptCommand::At:
          current.x = static_cast<int16_t>(command.x);
          current.y = static_cast<int16_t>(command.y);
          break;
        case ScriptCommand::Down:
        case ScriptCommand::Up:
          (command.button == ScriptCommand::Left ? current.left : current.right) =
              command.kind == ScriptCommand::Down;
          break;
        case ScriptCommand::Wait:
          host.push(current, static_cast<int>(command.count));
          break;
        case ScriptCommand::Type:
          host.lines.push_back(command.text);
          break;
        case ScriptCommand::Key:
        case ScriptCommand::Shot:
        case ScriptCommand::Dump:
          break;
      }
    }
  }

  // Plays the queued script through start-up, the title menu and the main cycle to its end.
  void playQueued() {
    startUp(*game);
    titleMenu(*game);
    while (!host.samples.empty()) runPass(*game, dispatchInput);
  }

  // From here on every pass takes the same resting sample, for as long as the benchmark runs.
  void restOverMapView() {
    host.idle = kOverMapView;
    host.endWhenEmpty = false;
  }
};

void countPasses(benchmark::State& state) {
  state.counters["passes/s"] =
      benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// A city just founded: sea, cleared land and nothing built.
void BM_WholeGamePassNewCity(benchmark::State& state) {
  RunningCity run;
  run.foundCity();
  run.restOverMapView();
  for (auto _ : state) runPass(*run.game, dispatchInput);
  countPasses(state);
}
BENCHMARK(BM_WholeGamePassNewCity);

// The small city of the growing-city scenario after its four years: houses, shops and factories
// in view that grow and decline, and so draw tiles and reprint the panel. The speed goes back to
// the default WAIT 20, so that long runs do not carry the calendar past the last year a 16-bit
// value holds.
void BM_WholeGamePassGrownCity(benchmark::State& state) {
  RunningCity run;
  run.queueScript(QV_SCRIPTS_DIR "/growing_city.txt");
  run.playQueued();
  run.game->city.waitFactor = 20;
  run.restOverMapView();
  for (auto _ : state) runPass(*run.game, dispatchInput);
  countPasses(state);
}
BENCHMARK(BM_WholeGamePassGrownCity);

}  // namespace
}  // namespace qv
