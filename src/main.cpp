// The program: reads the command line and the settings, picks the game directory and the host
// (a window, a replay, a recording around either), makes the platform and the game, and runs
// it to its end.
#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "launch/command_line.h"
#include "launch/game_directory.h"
#include "launch/settings.h"
#include "launch/window_choices.h"
#include "model/game.h"
#include "model/state_dump.h"
#include "platform/errors.h"
#include "platform/headless/recorder.h"
#include "platform/headless/script.h"
#include "platform/headless/script_host.h"
#include "platform/platform.h"
#include "platform/sjis.h"
#include "screen/help.h"
#include "screen/startup.h"
#ifdef QV_HAVE_SDL
#include "platform/sdl/sdl_host.h"
#endif

namespace {

using namespace qv;

constexpr int kUsageStatus = 2;
constexpr int kScriptStatus = 3;
constexpr int kNoDisplayStatus = 1;

#ifdef QV_HAVE_SDL
// Holding Tab must not run the city into the calendar's end (the year after 32767 overflows and
// ends the game): fast-forward stops once the year reaches this. Between two askings the window
// hands out or promises at most kMostSamplesUnasked samples, a pass each, and a pass moves the
// calendar a day at most (WAIT 0 or below), so from a year below this one the calendar moves
// fewer years than the margin before fast-forward is asked again.
constexpr int16_t kFastForwardLastYear = 32000;
constexpr int64_t kShortestYearPasses = 30 * 12;
static_assert(kFastForwardLastYear - 1 +
                  (SdlHost::kMostSamplesUnasked + kShortestYearPasses - 1) / kShortestYearPasses <
              INT16_MAX);

WindowOptions windowOptions(const WindowChoices& choices, const std::filesystem::path& dir,
                            const std::filesystem::path& cache) {
  WindowOptions options;
  options.gameDirectory = dir;
  options.cacheDirectory = cache;
  options.scale = choices.scale;
  options.fullscreen = choices.fullscreen;
  options.aspect = choices.aspect;
  options.pace = choices.pace;
  options.volume = choices.volume;
  options.muted = choices.muted;
  options.windowWidth = choices.width;
  options.windowHeight = choices.height;
  return options;
}

WindowNotices windowNotices(const TextSet& texts) {
  return {toSjis(texts.screenshotSaved),
          toSjis(texts.screenshotFailed),
          toSjis(texts.directoryNotWritable),
          toSjis(texts.diskFull),
          toSjis(texts.fileNotWritable),
          toSjis(texts.soundOff),
          toSjis(texts.soundOn),
          toSjis(texts.fastForwardStopped)};
}

// What the player changed with the keys, and the window's size, for the next start.
void keepWindowSettings(const SdlHost& window, const std::filesystem::path& file,
                        const Settings& settings, const WindowChoices& opened) {
  const WindowState state = window.windowState();
  const auto changes =
      settingsToKeep(settings, opened, {state.fullscreen, state.muted, state.width, state.height});
  std::string error;
  if (!changes.empty() && !writeSettings(file, changes, error)) {
    std::cerr << "quelvarion: the settings are not kept: " << error << '\n';
  }
}
#endif

int run(const CommandLine& options, const std::filesystem::path& gameDirectory,
        const std::filesystem::path& settingsPath, const std::filesystem::path& cache) {
  std::optional<Script> script;
  if (!options.script.empty()) {
    script = readScript(options.script);
    if (!script->errors.empty()) {
      for (const std::string& line : errorReport(*script)) std::cerr << line << '\n';
      return kScriptStatus;
    }
  }

  std::ofstream recordFile;
  if (!options.record.empty()) {
    recordFile.open(options.record, std::ios::binary | std::ios::trunc);
    if (!recordFile) {
      std::cerr << "quelvarion: cannot write the recording " << options.record << '\n';
      return kUsageStatus;
    }
  }

  Host* host = nullptr;
  // A headless run reads no settings: what it does follows from its command line alone.
  Settings settings;
#ifdef QV_HAVE_SDL
  std::unique_ptr<SdlHost> window;
  WindowChoices opened;
  if (!options.headless) {
    settings = readSettings(settingsPath, std::cerr);
    opened = chooseWindow(options, settings);
    try {
      window = std::make_unique<SdlHost>(windowOptions(opened, gameDirectory, cache));
    } catch (const DisplayUnavailable& failure) {
      std::cerr << "quelvarion: no window can be opened (" << failure.reason
                << "); to run without one: quelvarion --headless --script FILE [--dir DIR]\n";
      return kNoDisplayStatus;
    }
    if (options.verbose) std::cerr << "quelvarion: drawing: " << window->drawing() << '\n';
    window->setHelpPages(helpPages(chooseTexts(options, settings)));
    window->setNotices(windowNotices(chooseTexts(options, settings)));
    host = window.get();
  }
  // However the game ends (the quit command, closing the window, a fatal error).
  struct KeepSettings {
    const std::function<void()> keep;
    ~KeepSettings() { keep(); }
  } keepSettings{[&] {
    if (window) keepWindowSettings(*window, settingsPath, settings, opened);
  }};
#else
  (void)settingsPath;
  (void)cache;
  if (!options.headless) {
    std::cerr << "quelvarion: this build has no window; to run without one: "
                 "quelvarion --headless --script FILE [--dir DIR]\n";
    return kNoDisplayStatus;
  }
#endif

  std::unique_ptr<ScriptHost> replay;
  if (script) {
    replay = std::make_unique<ScriptHost>(std::move(*script), std::cerr);
#ifdef QV_HAVE_SDL
    if (window) {
      SdlHost* shown = window.get();
      replay->setDisplay(shown, [shown](const MouseSample& s) { shown->showScriptedPointer(s); });
    }
#endif
    host = replay.get();
  }

  std::unique_ptr<Recorder> recorder;
  if (recordFile.is_open()) {
    recorder = std::make_unique<Recorder>(*host, recordFile);
    host = recorder.get();
  }

  auto platform = std::make_unique<Platform>(*host, gameDirectory, chooseTexts(options, settings));
  auto game = std::make_unique<Game>(*platform);
#ifdef QV_HAVE_SDL
  if (window) {
    window->setFastForwardStop(
        [shown = game.get()] { return shown->city.year >= kFastForwardLastYear; });
  }
#endif
  if (replay) replay->setDumpSource([shown = game.get()] { return dumpState(*shown); });

  int status = 0;
  try {
    status = runGame(*game);
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  if (recorder) recorder->finish();
  return status;
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine options;
  try {
    options = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    std::cerr << "quelvarion: " << error.message << '\n' << usageText();
    return kUsageStatus;
  }
  if (options.help) {
    std::cout << helpText();
    return 0;
  }
  if (options.version) {
    std::cout << "quelvarion " << QV_VERSION << '\n';
    return 0;
  }
  const UserDirectories user = userDirectories(processEnvironment());
  std::filesystem::path gameDirectory;
  try {
    gameDirectory = chooseGameDirectory(
        {options.dir, installedData(programFile(argv[0]), QV_DATA_FROM_PROGRAM), user.data});
  } catch (const std::filesystem::filesystem_error& error) {
    std::cerr << "quelvarion: the game directory " << user.data.string() << " cannot be prepared ("
              << error.code().message() << "); choose another with --dir DIR\n";
    return 1;
  }
  try {
    return run(options, gameDirectory, settingsFile(user), user.cache);
  } catch (const FatalError& error) {
    std::cerr << errorLine(error) << '\n';
    return error.number;
  } catch (const std::exception& error) {
    std::cerr << "quelvarion: " << error.what() << '\n';
    return 1;
  }
}
