// The settings file's lines as the game reads them, on every system alike: "name = value" (or
// "name: value") lines, comments from ; or # at a line's start, [section] headings (read past:
// the names are the same in every section), and a " ;" comment after a value.
#pragma once

#include <string_view>
#include <vector>

namespace qv {

struct SettingLine {
  enum class Kind { Nothing, Setting, Unreadable };
  int number = 0;  // from 1
  Kind kind = Kind::Nothing;
  std::string_view name;   // Setting only, trimmed
  std::string_view value;  // Setting only, trimmed, its comment left out
};

// Every line of the text (a byte order mark at its start is skipped; lines end with LF or CR
// LF). The views point into `text`.
std::vector<SettingLine> settingLines(std::string_view text);

// One line alone, numbered 0.
SettingLine settingLine(std::string_view line);

}  // namespace qv
