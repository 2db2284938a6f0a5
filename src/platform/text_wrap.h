// Breaking a Shift-JIS text into lines of a given number of columns (a two-byte character is
// two columns and is never split).
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace qv {

enum class LineBreaks {
  AnyCharacter,  // each line as full as it can be, whatever it cuts
  BetweenWords,  // at a blank, or before or after a two-byte character; a blank where a line
                 // breaks is dropped, and only a word longer than a line is cut
};

// The columns the text takes.
int textColumns(std::string_view sjis);

// The lines, each at most `columns` wide; none for an empty text.
std::vector<std::string> wrapText(std::string_view sjis, int columns, LineBreaks breaks);

}  // namespace qv
