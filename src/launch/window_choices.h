// What the window opens with (the command line over the settings file over the defaults), and
// what of the window as it was left is kept for the next start.
#pragma once

#include <vector>

#include "launch/command_line.h"
#include "launch/settings.h"
#include "platform/os/system.h"

namespace qv {

struct WindowChoices {
  int scale = 0;  // 0: the window's last size if known, else the largest that fits
  bool fullscreen = false;
  bool aspect = false;
  int pace = 60;
  int volume = kLoudest;
  int fastForward = kFastForwardDefault;  // times the pace while Tab's fast-forward is on
  bool muted = false;
  int width = 0;  // the last size, 0 when unknown or when a scale was chosen
  int height = 0;
};

WindowChoices chooseWindow(const CommandLine& commandLine, const Settings& settings);

// The language the environment's locale asks for (LANGUAGE's list, else the first set of
// LC_ALL, LC_MESSAGES and LANG), when the game has it; null otherwise.
const TextSet* environmentTexts(const Environment& environment);

// The texts shown: --lang, else the file's language, else the environment's, else Japanese.
// Without an environment (a script's replay, which must show the same everywhere) the
// environment is not asked.
const TextSet& chooseTexts(const CommandLine& commandLine, const Settings& settings,
                           const Environment& environment = {});

// The window when the game ended.
struct WindowEnd {
  bool fullscreen = false;
  bool muted = false;
  int width = 0;  // of the window when not fullscreen
  int height = 0;
};

// The lines to write back: fullscreen and mute where the keys changed them during the run (an
// option given once on the command line is not made permanent), and the window's size where it
// differs from the file. Empty when nothing changed.
std::vector<SettingChange> settingsToKeep(const Settings& settings, const WindowChoices& opened,
                                          const WindowEnd& end);

}  // namespace qv
