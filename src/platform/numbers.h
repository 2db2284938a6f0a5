// The game's number formats: printing integers and reals on the text layer, and text to number.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace qv {

class Screen;

// Sign character ("-" or a half-width blank) and the digits: 20 -> " 20", -150 -> "-150".
std::string numberToText(int16_t value);
// Sign character and the magnitude in 7 significant digits: 0.5 -> " .5", 1e7 -> " 1E+07".
std::string numberToText(float value);
// The text used to build file names: the same as numberToText of an integer.
std::string integerToText(int16_t value);

// numberToText plus one trailing blank, printed as one item.
void printInteger(Screen& screen, int16_t value, bool lineEnd);
void printSingle(Screen& screen, float value, bool lineEnd);

struct ParsedNumber {
  double value = 0;  // 0 when the text holds no digit
  size_t end = 0;    // byte offset of the first character that is not part of the number
  bool hasDigits = false;
};
// Blanks anywhere ignored, small letters as capitals, full-width forms as half-width.
ParsedNumber textToNumber(std::string_view sjis);

// Nearest integer, halves to even; FatalError{kOverflow} outside -32768..32767.
int16_t roundToInteger(double value);
// The same test without throwing.
bool fitsInteger(double value);

}  // namespace qv
