// The settings file: read line by line (launch/setting_lines.h), each warning naming its line;
// written back changing only the lines of the settings changed.
#include "launch/settings.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <sstream>
#include <string_view>

#include "launch/command_line.h"
#include "launch/setting_lines.h"
#include "platform/os/system.h"
#include "platform/os/whole_files.h"
#include "platform/printable_text.h"

namespace qv {

namespace {

// A settings file is a few hundred bytes; one much longer is no settings file.
constexpr size_t kLongestSettingsFile = 1 << 20;

// One row of kCounts: the name in the file, the field it fills and the allowed range, both ends
// included. The pointer to member lets take() handle all rows with one loop, so another count
// needs only a row.
struct CountSetting {
  const char* name;
  std::optional<int> Settings::*member;
  int lowest;
  int highest;
};

struct SwitchSetting {
  const char* name;
  std::optional<bool> Settings::*member;
};

constexpr CountSetting kCounts[] = {
    {"scale", &Settings::scale, 1, kLargestScale},
    {"pace", &Settings::pace, 0, kFastestPace},
    {"volume", &Settings::volume, 0, kLoudest},
    {"fast_forward", &Settings::fastForward, kFastForwardLeast, kFastForwardMost},
    {"width", &Settings::width, 1, kLargestWindowSide},
    {"height", &Settings::height, 1, kLargestWindowSide},
};

constexpr SwitchSetting kSwitches[] = {
    {"fullscreen", &Settings::fullscreen},
    {"aspect", &Settings::aspect},
    {"mute", &Settings::mute},
};

// A new file starts with every setting named, so that a player sees what can be set.
constexpr const char* kNewFileHead =
    "# QUELVARION settings, one \"name = value\" a line; the command line overrides them.\n"
    "# When the game ends it writes back fullscreen and mute as the keys left them, and the\n"
    "# window's size (width, height).\n"
    "# scale = 2          window scale 1..16 (unset: the window's last size, or the largest\n"
    "#                    that fits the desktop)\n"
    "# aspect = false     show the picture at 4:3\n"
    "# pace = 60          mouse samples a second, 0 runs unpaced\n"
    "# volume = 100       loudness of the beep, 0..100\n"
    "# fast_forward = 8   Tab runs the game at this many times the pace, 2..64\n"
    "# language = ja      the language shown: ja (Japanese) or en (English)\n"
    "# fullscreen = false\n"
    "# mute = false\n";

// Compares without regard to letter case. The casts matter because std::tolower is undefined for a
// negative char, which a non-ASCII byte can be. Ranges of different length are unequal, so an
// empty name matches no setting.
bool sameName(std::string_view a, std::string_view b) {
  return std::ranges::equal(a, b, [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) ==
           std::tolower(static_cast<unsigned char>(y));
  });
}

// The name of a "name = value" line, or empty for any other line.
std::string_view nameOf(std::string_view line) {
  const SettingLine read = settingLine(line);
  return read.kind == SettingLine::Kind::Setting ? read.name : std::string_view{};
}

// The whole text must be the number. For volume (0..100), "100" gives 100; "50%" stops at the '%'
// and is refused, "101" is out of range, and a number too large for int sets the error.
std::optional<int> parseCount(std::string_view text, int lowest, int highest) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

// An unknown word gives nullopt, not false, so that take() can warn and leave the setting unset.
std::optional<bool> parseSwitch(std::string_view text) {
  for (const char* yes : {"true", "yes", "on", "1"})
    if (sameName(text, yes)) return true;
  for (const char* no : {"false", "no", "off", "0"})
    if (sameName(text, no)) return false;
  return std::nullopt;
}

struct Reading {
  Reading(std::string path, std::ostream& warnings) : path(std::move(path)), warnings(warnings) {}

  std::string path;
  std::ostream& warnings;
  Settings settings;
  int line = 0;

  // Bytes from the file are escaped: a terminal never acts on what a file holds.
  void warn(const std::string& message) {
    warnings << printableText("quelvarion: " + path + ":" + std::to_string(line) + ": " + message)
             << "\n";
  }

  void read(const SettingLine& l) {
    line = l.number;
    if (l.kind == SettingLine::Kind::Unreadable) warn("not a \"name = value\" line; it is ignored");
    if (l.kind == SettingLine::Kind::Setting) take(l.name, l.value);
  }

  void take(std::string_view name, std::string_view value) {
    for (const CountSetting& s : kCounts) {
      if (!sameName(name, s.name)) continue;
      if (const auto count = parseCount(value, s.lowest, s.highest)) {
        settings.*s.member = count;
      } else {
        warn(std::string(s.name) + " needs a whole number from " + std::to_string(s.lowest) +
             " to " + std::to_string(s.highest) + ", not '" + std::string(value) +
             "'; the default is kept");
      }
      return;
    }
    for (const SwitchSetting& s : kSwitches) {
      if (!sameName(name, s.name)) continue;
      if (const auto on = parseSwitch(value)) {
        settings.*s.member = on;
      } else {
        warn(std::string(s.name) + " needs true or false, not '" + std::string(value) +
             "'; the default is kept");
      }
      return;
    }
    if (sameName(name, "language")) {
      if (const TextSet* texts = findTextSet(value)) {
        settings.texts = texts;
      } else {
        warn("language needs " + languageCodes() + ", not '" + std::string(value) +
             "'; the default is kept");
      }
      return;
    }
    warn("there is no setting '" + std::string(name) + "'; it is ignored");
  }
};

std::string reason(int error) {
  return systemErrorText(error);
}

// The file's bytes, or why they cannot be read: a FIFO, a device or a file of endless length is
// no settings file, and opening one never waits.
// `orNoDirectory`: a directory missing on the way (or a file where one should be) counts as no
// file too, for the writer that is about to make it.
std::optional<std::string> readWhole(const std::string& path, std::string& problem,
                                     bool orNoDirectory = false) {
  FileRead file = readFileBounded(path, kLongestSettingsFile + 1);
  if (file.error == ENOENT || (orNoDirectory && file.error == ENOTDIR)) return std::string();
  if (file.error != 0) {
    problem = reason(file.error);
  } else if (file.kind != FileKind::Plain) {
    problem = "not a regular file";
  } else if (file.bytes.size() > kLongestSettingsFile) {
    problem = "longer than " + std::to_string(kLongestSettingsFile >> 20) + " MiB";
  } else {
    return std::move(file.bytes);
  }
  return std::nullopt;
}

}  // namespace

Settings readSettings(const std::filesystem::path& file, std::ostream& warnings) {
  Reading reading(file.string(), warnings);
  std::string problem;
  const std::optional<std::string> text = readWhole(reading.path, problem);
  if (!text) {
    warnings << printableText("quelvarion: " + reading.path + ": cannot be read (" + problem +
                              "); the defaults are kept")
             << "\n";
    return {};
  }
  for (const SettingLine& line : settingLines(*text)) reading.read(line);
  return reading.settings;
}

bool writeSettings(const std::filesystem::path& file, const std::vector<SettingChange>& changes,
                   std::string& error) {
  const std::string path = file.string();
  std::string problem;
  const std::optional<std::string> before = readWhole(path, problem, true);
  if (!before) {
    error = path + " cannot be read (" + problem + ")";
    return false;
  }
  std::vector<std::string> lines;
  std::istringstream old(before->empty() && !fileCalls().exists(path.c_str()) ? kNewFileHead
                                                                              : *before);
  for (std::string line; std::getline(old, line);) lines.push_back(line);
  for (const SettingChange& change : changes) {
    const std::string line = change.name + " = " + change.value;
    auto found = std::find_if(lines.rbegin(), lines.rend(), [&](const std::string& l) {
      return sameName(nameOf(l), change.name);
    });
    if (found != lines.rend()) {
      *found = line;
    } else {
      lines.push_back(line);
    }
  }
  std::string text;
  for (const std::string& line : lines) text += line + "\n";

  // The directory's own error, not the missing file's that would follow from it.
  if (int made = makeDirectories(file.parent_path()); made != 0) {
    error = path + " cannot be written (" + file.parent_path().string() + ": " + reason(made) + ")";
    return false;
  }
  if (int written = replaceFile(file, text, Replacing::Always); written != 0) {
    error = path + " cannot be written (" + reason(written) + ")";
    return false;
  }
  return true;
}

}  // namespace qv
