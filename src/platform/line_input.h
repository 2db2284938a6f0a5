// Keyboard line entry with echo on the text layer: the city name and the speed setting.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/screen.h"

namespace qv {

struct Platform;

struct LineOptions {
  std::string_view prompt;  // Shift-JIS, printed first (always empty in the game)
  bool questionMark = false;
  bool stayOnLine = false;
  int maxColumns = 0;              // 0: up to column 80 of the entry's row
  bool refuseDoubleQuote = false;  // a text value holding '"' is refused like a bad entry
};

// Reads a text value (Shift-JIS) or a 16-bit integer. A refused entry shows its messages in the
// entry's own place until the next key and is typed again there; the text layer never scrolls.
std::string inputText(Platform& platform, const LineOptions& options);
int16_t inputInteger(Platform& platform, const LineOptions& options);

// The text-layer side of one entry, driven by the host: typed text in, echo on the screen.
class LineEditor {
 public:
  LineEditor(Screen& screen, int row, int column, int maxColumns);

  // Adds typed UTF-8 text character by character; a character without a Shift-JIS form, or one
  // that would pass maxColumns, is not accepted. Returns false if any character was refused.
  bool insert(std::string_view utf8);
  // Removes the last character (a full-width one as a whole).
  void backspace();
  // Removes the whole entry from the screen; the next character goes to the start again.
  void clear();

  // Shows a message in the entry's place until the next key (insert, backspace or Enter). A
  // message that would pass column 80 starts further left; what it covers is put back.
  void showMessage(std::string_view sjis);
  // Called by the host on Enter, before it returns from editLine.
  void finish();

  std::string_view text() const { return text_; }  // Shift-JIS bytes typed so far
  int row() const { return row_; }
  int startColumn() const { return column_; }
  int cursorColumn() const;  // where the next character goes (81 when the row is full)
  int maxColumns() const { return maxColumns_; }  // the entry's width, cut at column 80

 private:
  void clearMessage();
  Screen& screen_;
  int row_;
  int column_;
  int maxColumns_;
  std::string text_;
  int messageColumns_ = 0;
  int savedColumn_ = 0;
  std::vector<TextCell> saved_;  // the cells under the message, from savedColumn_ on
};

}  // namespace qv
