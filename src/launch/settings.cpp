// The settings file is read with inih. Lines are fed to it one at a time by our own reader, so
// that every warning can name its line: a line inih passes to no setting is one it could not read.
#include "launch/settings.h"

#include <fcntl.h>
#include <ini.h>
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

std::string_view trim(std::string_view s) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r'; };
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// Blank lines, comments and section headings carry no setting and are not faults.
bool carriesNothing(std::string_view line) {
  line = trim(line);
  return line.empty() || line.front() == ';' || line.front() == '#' ||
         (line.front() == '[' && line.find(']') != std::string_view::npos);
}

// The name of a "name = value" line, or empty for any other line.
std::string_view nameOf(std::string_view line) {
  if (carriesNothing(line)) return {};
  const size_t end = line.find_first_of("=:");
  return end == std::string_view::npos ? std::string_view{} : trim(line.substr(0, end));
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

  std::FILE* file = nullptr;
  std::string path;
  std::ostream& warnings;
  Settings settings;
  int line = 0;
  std::string text;  // the line inih is working on, as it stands in the file
  bool handled = false;

  void warn(const std::string& message) {
    warnings << "quelvarion: " << path << ":" << line << ": " << message << "\n";
  }

  // Called before the next line is read and at the end: a line that reached no setting.
  void finishLine() {
    if (line == 0 || handled) return;
    std::string_view content = text;
    if (line == 1 && content.starts_with("\xEF\xBB\xBF")) content.remove_prefix(3);
    if (!carriesNothing(content)) warn("not a \"name = value\" line; it is ignored");
  }

  void take(std::string_view name, std::string_view value) {
    handled = true;
    // inih reads an indented line after a setting as more of its value; we do not.
    if (text.find_first_of("=:") == std::string::npos) {
      warn("not a \"name = value\" line; it is ignored");
      return;
    }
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

// fgets for inih, one whole line at a time however long; a line longer than inih's buffer is cut.
char* readLine(char* buffer, int size, void* stream) {
  auto& reading = *static_cast<Reading*>(stream);
  reading.finishLine();
  std::string line;
  int c = 0;
  bool any = false;
  while ((c = std::getc(reading.file)) != EOF) {
    any = true;
    if (c == '\n') break;
    line.push_back(static_cast<char>(c));
  }
  if (!any || size < 3) return nullptr;
  ++reading.line;
  reading.text = line;
  reading.handled = false;
  const size_t kept = std::min(line.size(), static_cast<size_t>(size - 2));
  std::memcpy(buffer, line.data(), kept);
  buffer[kept] = '\n';
  buffer[kept + 1] = '\0';
  return buffer;
}

int takeSetting(void* user, const char* /*section*/, const char* name, const char* value) {
  static_cast<Reading*>(user)->take(name ? name : "", value ? value : "");
  return 1;  // faults are reported line by line above, not counted by inih
}

std::string reason(int error) {
  return std::strerror(error);
}

}  // namespace

Settings readSettings(const std::filesystem::path& file, std::ostream& warnings) {
  Reading reading(file.string(), warnings);
  reading.file = std::fopen(reading.path.c_str(), "rb");
  if (!reading.file) {
    if (errno != ENOENT) {
      warnings << "quelvarion: " << reading.path << ": cannot be read (" << reason(errno)
               << "); the defaults are kept\n";
    }
    return {};
  }
  ini_parse_stream(readLine, &reading, takeSetting, &reading);
  reading.finishLine();
  const bool failed = std::ferror(reading.file) != 0;
  const int error = errno;
  std::fclose(reading.file);
  if (failed) {
    warnings << "quelvarion: " << reading.path << ": cannot be read (" << reason(error)
             << "); the defaults are kept\n";
    return {};
  }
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
