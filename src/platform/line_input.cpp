// Keyboard line entry: the typed line is echoed on the text layer and then taken as a text or a
// 16-bit integer. A refused entry is asked for again in its own place, so nothing scrolls.
#include "platform/line_input.h"

#include <algorithm>
#include <optional>

#include "platform/numbers.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/sjis.h"

namespace qv {
namespace {

// Bytes of the Shift-JIS character at i; a lead byte without its second byte stands alone.
size_t charSize(std::string_view s, size_t i) {
  return isLeadByte(static_cast<uint8_t>(s[i])) && i + 1 < s.size() ? 2 : 1;
}

// Bytes of the blank at i (half-width, or the full-width "　"), 0 when there is none.
size_t blankAt(std::string_view s, size_t i) {
  if (s[i] == ' ') return 1;
  if (i + 1 < s.size() && static_cast<uint8_t>(s[i]) == 0x81 &&
      static_cast<uint8_t>(s[i + 1]) == 0x40)
    return 2;
  return 0;
}

bool onlyBlanksFrom(std::string_view s, size_t i) {
  while (i < s.size()) {
    const size_t blank = blankAt(s, i);
    if (blank == 0) return false;
    i += blank;
  }
  return true;
}

// Bytes of the UTF-8 sequence that starts with this byte (1 for a stray byte).
size_t utf8Length(uint8_t lead) {
  if (lead >= 0xF0 && lead <= 0xF7) return 4;
  if (lead >= 0xE0) return lead <= 0xEF ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

enum class Verdict { Accepted, Refused, Overflow };

// A text value: leading blanks skipped; a quoted value runs to the next double quote, any other
// to the first comma with its trailing blanks dropped. Only blanks may follow the value. The
// double quote and the comma never occur as the second byte of a Shift-JIS character.
Verdict takeText(std::string_view line, bool refuseDoubleQuote, std::string& value) {
  size_t i = 0;
  while (i < line.size() && blankAt(line, i) != 0) i += blankAt(line, i);
  size_t rest = line.size();
  if (i < line.size() && line[i] == '"') {
    const size_t close = line.find('"', i + 1);
    if (close == std::string_view::npos) {
      value = line.substr(i + 1);
    } else {
      value = line.substr(i + 1, close - i - 1);
      rest = close + 1;
    }
  } else {
    const size_t stop = std::min(line.find(',', i), line.size());
    size_t valueEnd = i;
    for (size_t j = i; j < stop;) {
      const size_t blank = blankAt(line, j);
      if (blank != 0) {
        j += blank;
      } else {
        j = std::min(j + charSize(line, j), stop);
        valueEnd = j;
      }
    }
    value = line.substr(i, valueEnd - i);
    rest = valueEnd;
  }
  if (!onlyBlanksFrom(line, rest)) return Verdict::Refused;
  // Such a name would not read back intact from a save record, which ends it at the quote.
  if (refuseDoubleQuote && value.find('"') != std::string::npos) return Verdict::Refused;
  return Verdict::Accepted;
}

// An integer value: the number up to the first comma; a blank line is 0.
Verdict takeInteger(std::string_view line, int16_t& value) {
  const ParsedNumber number = textToNumber(line);
  if (!onlyBlanksFrom(line, number.end)) return Verdict::Refused;
  if (!number.hasDigits) {
    value = 0;
    return Verdict::Accepted;
  }
  if (!fitsInteger(number.value)) return Verdict::Overflow;
  value = roundToInteger(number.value);
  return Verdict::Accepted;
}

// Prompt, entry, and the retries until `take` accepts the typed line.
template <class Take>
void runEntry(Platform& platform, const LineOptions& options, Take take) {
  Screen& screen = platform.screen;
  if (!options.prompt.empty()) screen.printText(options.prompt, false);
  if (options.questionMark) screen.printText("? ", false);
  if (screen.cursorColumn() > kTextColumns) screen.lineEnd();
  LineEditor editor(screen, screen.cursorRow(), screen.cursorColumn(), options.maxColumns);
  for (;;) {
    platform.host.editLine(editor);
    const Verdict verdict = take(editor.text());
    if (verdict == Verdict::Accepted) break;
    editor.clear();
    std::string message =
        verdict == Verdict::Overflow ? errorMessage(kOverflow, platform.texts) : std::string();
    // A language that puts blanks between words puts one between the two sentences too.
    if (!message.empty() && platform.texts.breaksAtBlanks) message += ' ';
    message += toSjis(platform.texts[TextId::enterAgain]);
    editor.showMessage(message);
  }
  if (!options.stayOnLine) screen.lineEnd();
}

}  // namespace

std::string inputText(Platform& platform, const LineOptions& options) {
  std::string value;
  runEntry(platform, options,
           [&](std::string_view line) { return takeText(line, options.refuseDoubleQuote, value); });
  return value;
}

int16_t inputInteger(Platform& platform, const LineOptions& options) {
  int16_t value = 0;
  runEntry(platform, options, [&](std::string_view line) { return takeInteger(line, value); });
  return value;
}

LineEditor::LineEditor(Screen& screen, int row, int column, int maxColumns)
    : screen_(screen), row_(row), column_(column) {
  const int room = std::max(0, kTextColumns + 1 - column);
  maxColumns_ = maxColumns > 0 ? std::min(maxColumns, room) : room;
}

int LineEditor::cursorColumn() const {
  return column_ + static_cast<int>(text_.size());
}

bool LineEditor::insert(std::string_view utf8) {
  clearMessage();
  bool allTaken = true;
  for (size_t i = 0; i < utf8.size();) {
    const size_t length = std::min(utf8Length(static_cast<uint8_t>(utf8[i])), utf8.size() - i);
    const std::string_view character = utf8.substr(i, length);
    i += length;
    const auto first = static_cast<uint8_t>(character[0]);
    std::optional<std::string> sjis;
    if (first >= 0x20 && first != 0x7F) sjis = tryToSjis(character);
    if (!sjis || sjis->empty() || sjis->size() > 2) {
      allTaken = false;
      continue;
    }
    // A full field takes nothing more of this text, not even a narrower character later on,
    // which would put the typed characters out of order.
    if (static_cast<int>(text_.size() + sjis->size()) > maxColumns_) return false;
    screen_.moveCursor(row_, cursorColumn());
    screen_.printText(*sjis, false);
    text_ += *sjis;
  }
  return allTaken;
}

void LineEditor::backspace() {
  clearMessage();
  if (text_.empty()) return;
  size_t last = 0;
  for (size_t i = 0; i < text_.size(); i += charSize(text_, i)) last = i;
  const size_t width = text_.size() - last;
  text_.erase(last);
  screen_.moveCursor(row_, cursorColumn());
  screen_.printText(std::string(width, ' '), false);
  screen_.moveCursor(row_, cursorColumn());
}

void LineEditor::clear() {
  clearMessage();
  if (!text_.empty()) {
    screen_.moveCursor(row_, column_);
    screen_.printText(std::string(text_.size(), ' '), false);
    text_.clear();
  }
  screen_.moveCursor(row_, column_);
}

void LineEditor::showMessage(std::string_view sjis) {
  clearMessage();
  // Never past column 80: a long message starts further left, over the prompt, which comes
  // back with the next key.
  std::string_view message = sjis;
  size_t fit = 0;
  for (size_t i = 0; i < message.size();) {
    const size_t size = charSize(message, i);
    if (i + size > static_cast<size_t>(kTextColumns)) break;
    i += size;
    fit = i;
  }
  message = message.substr(0, fit);
  if (message.empty()) return;
  const int width = static_cast<int>(message.size());
  const int start = std::min(column_, kTextColumns + 1 - width);

  // Keep what the message covers, whole characters only, to put it back afterwards.
  int first = start;
  int last = start + width - 1;
  if (first > 1 && screen_.cell(row_, first).kind == TextCell::FullRight) --first;
  if (last < kTextColumns && screen_.cell(row_, last).kind == TextCell::FullLeft) ++last;
  savedColumn_ = first;
  saved_.clear();
  for (int c = first; c <= last; ++c) saved_.push_back(screen_.cell(row_, c));

  screen_.moveCursor(row_, start);
  screen_.printText(message, false);
  messageColumns_ = width;
}

void LineEditor::clearMessage() {
  if (messageColumns_ == 0) return;
  const int colour = screen_.textColour();
  screen_.moveCursor(row_, savedColumn_);
  for (size_t k = 0; k < saved_.size();) {
    const TextCell& cell = saved_[k];
    if (cell.colour != screen_.textColour()) screen_.setTextColour(cell.colour);
    if (cell.kind == TextCell::FullLeft && k + 1 < saved_.size()) {
      const char bytes[2] = {static_cast<char>(cell.code >> 8),
                             static_cast<char>(cell.code & 0xFF)};
      screen_.printText(std::string_view(bytes, 2), false);
      k += 2;
    } else {
      // A lone half of a full-width character cannot be shown; it comes back as a blank.
      const char byte = cell.kind == TextCell::Half ? static_cast<char>(cell.code & 0xFF) : ' ';
      screen_.printText(std::string_view(&byte, 1), false);
      k += 1;
    }
  }
  if (screen_.textColour() != colour) screen_.setTextColour(colour);
  saved_.clear();
  messageColumns_ = 0;
  if (cursorColumn() <= kTextColumns) screen_.moveCursor(row_, cursorColumn());
}

void LineEditor::finish() {
  clearMessage();
  if (cursorColumn() <= kTextColumns) screen_.moveCursor(row_, cursorColumn());
}

}  // namespace qv
