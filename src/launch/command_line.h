// The command line: what a player or a test asks for, checked before anything starts.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "texts/text_set.h"

namespace qv {

constexpr int kLargestScale = 16;
constexpr int kFastestPace = 100000;
constexpr int kLargestTimelapseScale = 4;

// An option given is set; one not given stays empty, so that the settings file can fill it.
struct CommandLine {
  std::filesystem::path dir;  // empty: not given
  std::optional<int> scale;
  std::optional<bool> fullscreen;
  std::optional<bool> aspect;
  std::optional<int> pace;
  const TextSet* texts = nullptr;  // --lang
  std::string record;
  std::string script;
  bool resume = false;     // replay the last session's journal first, without asking
  std::string chart;       // a PNG of the city's history, written when the run ends
  std::string timelapse;   // a GIF of the island, one frame a game month of the run
  int timelapseScale = 4;  // pixels a cell in it
  bool headless = false;
  bool verbose = false;
  bool help = false;
  bool version = false;
};

struct UsageError {
  std::string message;
};

// Throws UsageError for an unknown option, a missing or bad value, a window option with
// --headless, or a --dir that is not a directory.
CommandLine parseCommandLine(const std::vector<std::string>& args);

// "ja or en": the codes --lang takes, for messages.
std::string languageCodes();

// The usage lines, printed after a usage error and at the head of the help.
const char* usageText();
// The whole of --help: the usage, every option, the keys, the game directory and the settings.
std::string helpText();

}  // namespace qv
