// The command line: picks the host (a window, a replay, a recording around either), makes the
// platform and the game, and runs it to its end.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/game.h"
#include "model/state_dump.h"
#include "platform/errors.h"
#include "platform/headless/recorder.h"
#include "platform/headless/script.h"
#include "platform/headless/script_host.h"
#include "platform/platform.h"
#include "screen/help.h"
#include "screen/startup.h"
#include "texts/text_set.h"
#ifdef QV_HAVE_SDL
#include "platform/sdl/sdl_host.h"
#endif

namespace {

constexpr const char* kVersion = "1.0.0";
constexpr int kUsageStatus = 2;
constexpr int kScriptStatus = 3;
constexpr int kNoDisplayStatus = 1;
constexpr int kLargestScale = 16;
constexpr int kFastestPace = 100000;

constexpr const char* kUsage =
    "usage: quelvarion [--dir DIR] [--scale N] [--fullscreen] [--aspect] [--pace N]"
    " [--lang ja|en] [--record FILE] [--script FILE]\n"
    "       quelvarion --headless --script FILE [--dir DIR] [--lang ja|en]\n"
    "       quelvarion --help | --version\n";

constexpr const char* kHelp =
    "\n"
    "  --dir DIR       the game directory with QVCHR.DAT and the save slots (default: here)\n"
    "  --scale N       window scale (default: the largest of 1..3 that fits the desktop)\n"
    "  --fullscreen    start in borderless fullscreen (Alt+Enter or F11 toggles it)\n"
    "  --aspect        show the picture at 4:3\n"
    "  --pace N        mouse samples a second, default 60; 0 runs unpaced\n"
    "  --lang ja|en    the language shown: Japanese (the default) or English\n"
    "  --record FILE   write the game played as a replay script\n"
    "  --script FILE   replay a script in the window\n"
    "  --headless      replay a script with no window, as fast as possible\n"
    "  --verbose       say how the window draws (which renderer was chosen)\n"
    "\n"
    "In the window: F1 help, Tab held runs the game at full speed, P or Pause pauses, M mutes\n"
    "the beep, Alt+Enter or F11 fullscreen, F12 saves a screenshot into the game directory.\n";

struct Options {
  std::filesystem::path dir;
  std::optional<int> scale;
  bool fullscreen = false;
  bool aspect = false;
  std::optional<int> pace;
  const qv::TextSet* texts = &qv::japaneseTexts();
  std::string record;
  std::string script;
  bool headless = false;
  bool verbose = false;
  bool help = false;
  bool version = false;
};

struct UsageError {
  std::string message;
};

// "ja or en": the codes --lang takes.
std::string languageCodes() {
  std::string codes;
  const auto sets = qv::textSets();
  for (size_t i = 0; i < sets.size(); ++i) {
    if (i > 0) codes += i + 1 == sets.size() ? " or " : ", ";
    codes += sets[i]->code;
  }
  return codes;
}

int parseCount(std::string_view option, const std::string& text, int lowest, int highest) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    used = 0;
  }
  if (used == 0 || used != text.size() || value < lowest || value > highest) {
    throw UsageError{std::string(option) + " needs a whole number from " + std::to_string(lowest) +
                     " to " + std::to_string(highest) + ", not '" + text + "'"};
  }
  return value;
}

Options parseCommandLine(const std::vector<std::string>& args) {
  Options options;
  for (size_t i = 0; i < args.size(); ++i) {
    std::string option = args[i];
    std::optional<std::string> attached;
    if (const size_t eq = option.find('='); option.starts_with("--") && eq != std::string::npos) {
      attached = option.substr(eq + 1);
      option.resize(eq);
    }
    auto value = [&]() -> std::string {
      if (attached) return *attached;
      if (i + 1 >= args.size()) throw UsageError{option + " needs a value"};
      return args[++i];
    };
    auto flag = [&](bool& target) {
      if (attached) throw UsageError{option + " takes no value"};
      target = true;
    };
    if (option == "--dir") {
      options.dir = value();
    } else if (option == "--scale") {
      options.scale = parseCount(option, value(), 1, kLargestScale);
    } else if (option == "--pace") {
      options.pace = parseCount(option, value(), 0, kFastestPace);
    } else if (option == "--lang") {
      const std::string code = value();
      options.texts = qv::findTextSet(code);
      if (!options.texts)
        throw UsageError{"--lang takes " + languageCodes() + ", not '" + code + "'"};
    } else if (option == "--record") {
      options.record = value();
      if (options.record.empty()) throw UsageError{"--record needs a file name"};
    } else if (option == "--script") {
      options.script = value();
      if (options.script.empty()) throw UsageError{"--script needs a file name"};
    } else if (option == "--fullscreen") {
      flag(options.fullscreen);
    } else if (option == "--aspect") {
      flag(options.aspect);
    } else if (option == "--headless") {
      flag(options.headless);
    } else if (option == "--verbose") {
      flag(options.verbose);
    } else if (option == "--help" || option == "-h") {
      flag(options.help);
    } else if (option == "--version") {
      flag(options.version);
    } else {
      throw UsageError{"unknown option '" + args[i] + "'"};
    }
  }
  if (options.help || options.version) return options;
  if (options.headless) {
    if (options.script.empty()) throw UsageError{"--headless needs --script FILE"};
    const char* windowOnly = options.scale             ? "--scale"
                             : options.fullscreen      ? "--fullscreen"
                             : options.aspect          ? "--aspect"
                             : options.pace            ? "--pace"
                             : !options.record.empty() ? "--record"
                                                       : nullptr;
    if (windowOnly) throw UsageError{std::string(windowOnly) + " has no use with --headless"};
  }
  std::error_code error;
  if (options.dir.empty()) {
    options.dir = std::filesystem::current_path(error);
  } else if (!std::filesystem::is_directory(options.dir, error)) {
    throw UsageError{"--dir " + options.dir.string() + " is not a directory"};
  } else {
    // Whole paths, so that an error about a file names the one meant.
    options.dir = std::filesystem::absolute(options.dir, error).lexically_normal();
  }
  return options;
}

int run(const Options& options) {
  using namespace qv;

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
#ifdef QV_HAVE_SDL
  std::unique_ptr<SdlHost> window;
  if (!options.headless) {
    WindowOptions windowOptions;
    windowOptions.gameDirectory = options.dir;
    windowOptions.scale = options.scale.value_or(0);
    windowOptions.fullscreen = options.fullscreen;
    windowOptions.aspect = options.aspect;
    windowOptions.pace = options.pace.value_or(60);
    try {
      window = std::make_unique<SdlHost>(windowOptions);
    } catch (const DisplayUnavailable& failure) {
      std::cerr << "quelvarion: no window can be opened (" << failure.reason
                << "); to run without one: quelvarion --headless --script FILE [--dir DIR]\n";
      return kNoDisplayStatus;
    }
    if (options.verbose) std::cerr << "quelvarion: drawing: " << window->drawing() << '\n';
    window->setHelpPages(helpPages(*options.texts));
    host = window.get();
  }
#else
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

  auto platform = std::make_unique<Platform>(*host, options.dir, *options.texts);
  auto game = std::make_unique<Game>(*platform);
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
  Options options;
  try {
    options = parseCommandLine(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const UsageError& error) {
    std::cerr << "quelvarion: " << error.message << '\n' << kUsage;
    return kUsageStatus;
  }
  if (options.help) {
    std::cout << kUsage << kHelp;
    return 0;
  }
  if (options.version) {
    std::cout << "quelvarion " << kVersion << '\n';
    return 0;
  }
  try {
    return run(options);
  } catch (const qv::FatalError& error) {
    std::cerr << qv::errorLine(error) << '\n';
    return error.number;
  } catch (const std::exception& error) {
    std::cerr << "quelvarion: " << error.what() << '\n';
    return 1;
  }
}
