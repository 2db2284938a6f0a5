// Line breaking for the dialog messages and the help pages.
#include "platform/text_wrap.h"

#include "platform/sjis.h"

namespace qv {

namespace {

size_t charBytes(std::string_view s, size_t i) {
  return isLeadByte(static_cast<uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// The pieces a line may break between: a blank, a two-byte character, or a run of other
// one-byte characters (a word).
std::vector<std::string_view> pieces(std::string_view s) {
  std::vector<std::string_view> out;
  for (size_t i = 0; i < s.size();) {
    size_t end = i + charBytes(s, i);
    if (end - i == 1 && s[i] != ' ') {
      while (end < s.size() && charBytes(s, end) == 1 && s[end] != ' ') ++end;
    }
    out.push_back(s.substr(i, end - i));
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
    // A word longer than a whole line (one-byte characters only): cut into full lines.
    if (!line.empty()) endLine();
    for (; static_cast<int>(piece.size()) > columns; piece.remove_prefix(columns)) {
      lines.emplace_back(piece.substr(0, columns));
    }
    line = piece;
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  if (!line.empty()) lines.push_back(std::move(line));
  return lines;
}

}  // namespace qv
