/*
 * Cuts a settings text into lines and sorts each into a setting, nothing or unreadable, leaving it
 * to the caller to judge names and values. settingLines() finds the line ends and numbers the
 * lines; settingLine() trims one, passes over comments and headings, then splits the rest at its
 * mark.
 */
#include "launch/setting_lines.h"

namespace qv {

namespace {

// Counting '\r' as blank is what lets trim() take the CR off a CR LF line.
bool blank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && blank(s.front())) s.remove_prefix(1);
  while (!s.empty() && blank(s.back())) s.remove_suffix(1);
  return s;
}

// A ';' after a blank starts a comment; one inside a word ("a;b") is part of the value.
std::string_view withoutComment(std::string_view value) {
  for (size_t i = 1; i < value.size(); ++i) {
    if (value[i] == ';' && blank(value[i - 1])) return value.substr(0, i);
  }
  return value;
}

}  // namespace

SettingLine settingLine(std::string_view line) {
  SettingLine read;
  line = trim(line);
  if (line.empty() || line.front() == ';' || line.front() == '#') return read;
  if (line.front() == '[') {
    if (line.find(']') == std::string_view::npos) read.kind = SettingLine::Kind::Unreadable;
    return read;
  }
  // Whichever mark comes first splits the line: "a: b=c" gives the name "a" and the value "b=c".
  const size_t mark = line.find_first_of("=:");
  if (mark == std::string_view::npos) {
    read.kind = SettingLine::Kind::Unreadable;
    return read;
  }
  read.kind = SettingLine::Kind::Setting;
  read.name = trim(line.substr(0, mark));
  // The comment goes before the trimming: in "mute = ; note" the blank before the ';' is what
  // marks the comment, and the value comes out empty.
  read.value = trim(withoutComment(line.substr(mark + 1)));
  return read;
}

std::vector<SettingLine> settingLines(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  std::vector<SettingLine> lines;
  int number = 0;
  while (!text.empty()) {
    const size_t end = text.find('\n');
    SettingLine line = settingLine(text.substr(0, end));
    // Blank and comment lines count too, so the number matches the line in the file.
    line.number = ++number;
    lines.push_back(line);
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
  return lines;
}

}  // namespace qv
