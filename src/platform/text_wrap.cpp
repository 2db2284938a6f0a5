// Line breaking for the dialog messages and the help pages.
#include "platform/text_wrap.h"

#include <algorithm>
#include <iterator>

#include "platform/sjis.h"

namespace qv {

namespace {

size_t charBytes(std::string_view s, size_t i) {
  return isLeadByte(static_cast<uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// Two-byte characters no line starts with (closing marks, the long vowel) and none ends with
// (opening brackets), in Shift-JIS.
bool closes(std::string_view c) {
  static constexpr std::string_view kClosing[] = {"\x81\x41", "\x81\x42", "\x81\x43", "\x81\x44",
                                                  "\x81\x45", "\x81\x46", "\x81\x47", "\x81\x48",
                                                  "\x81\x49", "\x81\x5B", "\x81\x6A", "\x81\x6C",
                                                  "\x81\x6E", "\x81\x70", "\x81\x76", "\x81\x78"};
  return std::find(std::begin(kClosing), std::end(kClosing), c) != std::end(kClosing);
}
bool opens(std::string_view c) {
  static constexpr std::string_view kOpening[] = {"\x81\x69", "\x81\x6B", "\x81\x6D", "\x81\x6F",
                                                  "\x81\x75", "\x81\x77"};
  return std::find(std::begin(kOpening), std::end(kOpening), c) != std::end(kOpening);
}

// The pieces a line may break between: a blank, a two-byte character, or a run of other
// one-byte characters (a word); a closing mark stays with what it follows and an opening
// bracket with what comes after it.
std::vector<std::string_view> pieces(std::string_view s) {
  std::vector<std::string_view> out;
  bool joinNext = false;
  for (size_t i = 0; i < s.size();) {
    size_t end = i + charBytes(s, i);
    if (end - i == 1 && s[i] != ' ') {
      while (end < s.size() && charBytes(s, end) == 1 && s[end] != ' ') ++end;
    }
    const std::string_view piece = s.substr(i, end - i);
    const bool join = !out.empty() && out.back() != " " && (joinNext || closes(piece));
    if (join) {
      out.back() = std::string_view(out.back().data(), out.back().size() + piece.size());
    } else {
      out.push_back(piece);
    }
    joinNext = opens(piece);
    i = end;
  }
  return out;
}

std::vector<std::string> cutAnywhere(std::string_view s, int columns) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < s.size();) {
    const size_t size = charBytes(s, i);
    if (static_cast<int>(line.size() + size) > columns) {
      lines.push_back(std::move(line));
      line.clear();
    }
    line += s.substr(i, size);
    i += size;
  }
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace

int textColumns(std::string_view sjis) {
  return static_cast<int>(sjis.size());  // one column a byte, as the text layer counts them
}

std::vector<std::string> wrapText(std::string_view sjis, int columns, LineBreaks breaks) {
  if (columns < 2) columns = 2;  // room for a two-byte character
  if (breaks == LineBreaks::AnyCharacter) return cutAnywhere(sjis, columns);
  std::vector<std::string> lines;
  std::string line;
  auto endLine = [&] {
    while (!line.empty() && line.back() == ' ') line.pop_back();
    if (!line.empty()) lines.push_back(std::move(line));
    line.clear();
  };
  for (std::string_view piece : pieces(sjis)) {
    const int room = columns - static_cast<int>(line.size());
    if (piece == " ") {
      if (room >= 1 && !(line.empty() && !lines.empty())) {
        line += ' ';
      } else if (room < 1) {
        endLine();
      }
      continue;
    }
    if (static_cast<int>(piece.size()) <= room) {
      line += piece;
      continue;
    }
    if (static_cast<int>(piece.size()) <= columns) {
      endLine();
      line += piece;
      continue;
    }
    // A piece longer than a whole line: cut into full lines.
    if (!line.empty()) endLine();
    std::vector<std::string> parts = cutAnywhere(piece, columns);
    for (size_t k = 0; k + 1 < parts.size(); ++k) lines.push_back(std::move(parts[k]));
    line = std::move(parts.back());
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace qv
