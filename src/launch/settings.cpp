// The settings file: read line by line (launch/setting_lines.h), each warning naming its line;
// written back changing only the lines of the settings changed.
#include "launch/settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <string_view>

#include "launch/command_line.h"
#include "launch/setting_lines.h"

namespace qv {

namespace {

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

std::optional<int> parseCount(std::string_view text, int lowest, int highest) {
  int value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc{} || end != text.data() + text.size()) return std::nullopt;
  if (value < lowest || value > highest) return std::nullopt;
  return value;
}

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

  void warn(const std::string& message) {
    warnings << "quelvarion: " << path << ":" << line << ": " << message << "\n";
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
  return std::strerror(error);
}

}  // namespace

Settings readSettings(const std::filesystem::path& file, std::ostream& warnings) {
  Reading reading(file.string(), warnings);
  std::FILE* in = std::fopen(reading.path.c_str(), "rb");
  if (!in) {
    if (errno != ENOENT) {
      warnings << "quelvarion: " << reading.path << ": cannot be read (" << reason(errno)
               << "); the defaults are kept\n";
    }
    return {};
  }
  std::string text;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in)) > 0;) text.append(buffer, n);
  const bool failed = std::ferror(in) != 0;
  const int error = errno;
  std::fclose(in);
  if (failed) {
    warnings << "quelvarion: " << reading.path << ": cannot be read (" << reason(error)
             << "); the defaults are kept\n";
    return {};
  }
  for (const SettingLine& line : settingLines(text)) reading.read(line);
  return reading.settings;
}

bool writeSettings(const std::filesystem::path& file, const std::vector<SettingChange>& changes,
                   std::string& error) {
  namespace fs = std::filesystem;
  std::vector<std::string> lines;
  mode_t mode = 0644;
  {
    std::ifstream in(file, std::ios::binary);
    struct stat status {};
    if (in) {
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      if (in.bad()) {
        error = file.string() + " cannot be read";
        return false;
      }
      if (::stat(file.c_str(), &status) == 0) mode = status.st_mode & 07777;
    } else if (::stat(file.c_str(), &status) == 0) {
      error = file.string() + " cannot be read";
      return false;
    } else {
      std::istringstream head(kNewFileHead);
      for (std::string line; std::getline(head, line);) lines.push_back(line);
    }
  }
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

  std::error_code ignored;
  fs::create_directories(file.parent_path(), ignored);
  std::string temporary = file.string() + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    error = file.string() + " cannot be written (" + reason(errno) + ")";
    return false;
  }
  bool ok = ::fchmod(fd, mode) == 0;
  for (size_t done = 0; ok && done < text.size();) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    ok = n > 0;
    if (ok) done += static_cast<size_t>(n);
  }
  ok = ok && ::fsync(fd) == 0;
  const int writeError = errno;
  ok = ::close(fd) == 0 && ok;
  if (!ok || ::rename(temporary.c_str(), file.c_str()) != 0) {
    error = file.string() + " cannot be written (" + reason(ok ? errno : writeError) + ")";
    ::unlink(temporary.c_str());
    return false;
  }
  // The rename itself is made lasting by flushing the directory that holds the name.
  if (const int dir = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY); dir >= 0) {
    ::fsync(dir);
    ::close(dir);
  }
  return true;
}

}  // namespace qv
