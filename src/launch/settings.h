// The settings file: what a player chose once and keeps (scale, fullscreen, sound, the window's
// size), read at start and partly written back at the end.
#pragma once

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "texts/text_set.h"

namespace qv {

constexpr int kLoudest = 100;
constexpr int kLargestWindowSide = 16384;
// Fast-forward runs the game at this many times the pace.
constexpr int kFastForwardDefault = 8;
constexpr int kFastForwardLeast = 2;
constexpr int kFastForwardMost = 64;

// A value left unset by the file takes the program's default.
struct Settings {
  std::optional<int> scale;
  std::optional<bool> fullscreen;
  std::optional<bool> aspect;
  std::optional<int> pace;
  std::optional<int> volume;  // 0..100
  std::optional<int> fastForward;  // kFastForwardLeast..kFastForwardMost
  std::optional<bool> mute;
  std::optional<int> width;  // the window's last size
  std::optional<int> height;
  const TextSet* texts = nullptr;  // language = ja|en
};

// One "name = value" line to put into the file.
struct SettingChange {
  std::string name;
  std::string value;
};

// Reads the file; a missing file is an empty one. Each line that cannot be read (not
// "name = value", an unknown name, a value out of range) gets one warning naming the file and
// the line, and its setting keeps the default. Never fails.
Settings readSettings(const std::filesystem::path& file, std::ostream& warnings);

// Puts each change into the file, replacing that name's line or adding one, and keeps every
// other line as it was; a file not there yet is made with a commented list of the settings.
// The new file replaces the old at once (written beside it, flushed, renamed), so a crash
// leaves one or the other. False, with the reason in `error`, when it cannot be written.
bool writeSettings(const std::filesystem::path& file, const std::vector<SettingChange>& changes,
                   std::string& error);

}  // namespace qv
