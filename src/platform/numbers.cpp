// The game's number formats: integers and reals as printed text, typed or stored text back to
// numbers, and the rounding of reals to 16-bit integers.
#include "platform/numbers.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/big_decimal.h"
#include "platform/errors.h"
#include "platform/portable.h"
#include "platform/screen.h"
#include "platform/sjis.h"

namespace qv {
namespace {

// Room for the longest text, " 1.234568E+07" and the printed blank, with some to spare.
struct NumberText {
  std::array<char, 24> bytes;
  size_t size = 0;
  void put(char c) { bytes[size++] = c; }
  void put(std::string_view s) {
    for (char c : s) put(c);
  }
  std::string_view view() const { return {bytes.data(), size}; }
};

void putDigits(NumberText& out, uint32_t value) {
  std::array<char, 10> digits;
  int n = 0;
  do {
    digits[n++] = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  while (n > 0) out.put(digits[--n]);
}

void formatInteger(NumberText& out, int16_t value) {
  out.put(value < 0 ? '-' : ' ');
  putDigits(out, static_cast<uint32_t>(std::abs(static_cast<int32_t>(value))));
}

// A magnitude rounded to 7 significant digits: digits[0..count) x 10^exponent, no trailing zero.
struct Significant {
  std::array<char, 7> digits;
  int count = 0;
  int exponent = 0;
};

// Works from the exact decimal value of the single (mantissa x 2^q written out in full), so
// that the rounding at the seventh digit never depends on an earlier, binary rounding.
Significant roundToSevenDigits(float magnitude) {
  const auto bits = bitCast<uint32_t>(magnitude);
  const uint32_t field = bits >> 23 & 0xFF;
  uint32_t mantissa = bits & 0x7FFFFF;
  int q = -149;
  if (field != 0) {
    mantissa |= 0x800000;
    q = static_cast<int>(field) - 150;
  }
  while ((mantissa & 1) == 0) {
    mantissa >>= 1;
    ++q;
  }
  BigDecimal exact(mantissa);
  int exponent = 0;
  if (q >= 0) {
    exact.multiplyByPowerOf2(q);
  } else {
    exact.multiplyByPowerOf5(-q);  // m x 2^q = m x 5^-q x 10^q
    exponent = q;
  }
  const std::string all = exact.digits();
  const int length = static_cast<int>(all.size());

  Significant r;
  r.count = std::min(length, 7);
  for (int i = 0; i < r.count; ++i) r.digits[i] = all[i];
  r.exponent = exponent + (length - r.count);
  if (length > 7 && all[7] >= '5') {
    int i = 6;
    while (i >= 0 && r.digits[i] == '9') r.digits[i--] = '0';
    if (i >= 0) {
      ++r.digits[i];
    } else {  // 9999999 + 1: the carry leaves the first digit
      r.digits[0] = '1';
      r.count = 1;
      r.exponent += 7;
    }
  }
  while (r.count > 1 && r.digits[r.count - 1] == '0') {
    --r.count;
    ++r.exponent;
  }
  return r;
}

void putSignificant(NumberText& out, const Significant& r) {
  const int n = r.count;
  const int e = r.exponent;
  const int k = n + e;  // digits before the point
  const auto digit = [&](int i) { return r.digits[i]; };
  if (std::abs(e) <= 7 && k <= 7) {
    if (k <= 0) {
      out.put('.');
      for (int i = 0; i < -k; ++i) out.put('0');
      for (int i = 0; i < n; ++i) out.put(digit(i));
    } else if (k < n) {
      for (int i = 0; i < k; ++i) out.put(digit(i));
      out.put('.');
      for (int i = k; i < n; ++i) out.put(digit(i));
    } else {
      for (int i = 0; i < n; ++i) out.put(digit(i));
      for (int i = n; i < k; ++i) out.put('0');
    }
    return;
  }
  out.put(digit(0));
  if (n > 1) {
    out.put('.');
    for (int i = 1; i < n; ++i) out.put(digit(i));
  }
  const int power = e + n - 1;
  out.put('E');
  out.put(power < 0 ? '-' : '+');
  if (std::abs(power) < 10) out.put('0');
  putDigits(out, static_cast<uint32_t>(std::abs(power)));
}

void formatSingle(NumberText& out, float value) {
  if (std::isnan(value)) {
    // The game's reals hold whole numbers; these two only keep a broken value readable.
    out.put(" NaN");
    return;
  }
  out.put(value < 0 ? '-' : ' ');
  const float magnitude = std::fabs(value);
  // The status panel prints funds and population on every pass: whole numbers of up to seven
  // digits need no rounding and are written directly.
  if (magnitude < 1e7f) {
    const auto whole = static_cast<uint32_t>(magnitude);
    if (static_cast<float>(whole) == magnitude) {
      putDigits(out, whole);
      return;
    }
  }
  if (std::isinf(magnitude)) {
    out.put("Inf");
    return;
  }
  putSignificant(out, roundToSevenDigits(magnitude));
}

// --- text to number ---

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The half-width character a full-width Shift-JIS character stands for, as far as numbers
// care; 0 for any other. The full-width comma and double quote stay ordinary characters.
char halfWidthOf(uint16_t code) {
  if (code >= 0x824F && code <= 0x8258) return static_cast<char>('0' + (code - 0x824F));
  if (code >= 0x8260 && code <= 0x8279) return static_cast<char>('A' + (code - 0x8260));
  if (code >= 0x8281 && code <= 0x829A) return static_cast<char>('A' + (code - 0x8281));
  switch (code) {
    case 0x8140:
      return ' ';
    case 0x817B:
      return '+';
    case 0x817C:
      return '-';
    case 0x8144:
      return '.';
    default:
      return 0;
  }
}

struct Symbol {
  char c;       // the half-width character it counts as, capitals for letters; 0 for others
  size_t size;  // bytes it takes
};

Symbol symbolAt(std::string_view text, size_t i) {
  const auto byte = static_cast<uint8_t>(text[i]);
  if (isLeadByte(byte)) {
    if (i + 1 >= text.size()) return {0, 1};
    return {halfWidthOf(static_cast<uint16_t>(byte << 8 | static_cast<uint8_t>(text[i + 1]))), 2};
  }
  char c = text[i];
  if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return {c, 1};
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// The value of digits (a point after `beforePoint` of them) times 10^exponent, in double
// precision, correctly rounded; far out of range it becomes infinity or zero.
double decimalValue(std::string digits, int beforePoint, int exponent) {
  const size_t firstNonZero = digits.find_first_not_of('0');
  if (firstNonZero == std::string::npos) return 0;
  digits.erase(0, firstNonZero);
  beforePoint -= static_cast<int>(firstNonZero);
  const long power = long{beforePoint} - 1 + exponent;
  if (power > 400) return HUGE_VAL;
  if (power < -400) return 0;
  std::string normal;
  normal.reserve(digits.size() + 8);
  normal += digits[0];
  normal += '.';
  normal.append(digits, 1);
  normal += 'e';
  normal += std::to_string(power);
  double value = 0;
  const auto [ptr, ec] = readDouble(normal.data(), normal.data() + normal.size(), value);
  (void)ptr;
  if (ec == std::errc::result_out_of_range) return power > 0 ? HUGE_VAL : 0;
  return value;
}

}  // namespace

std::string numberToText(int16_t value) {
  NumberText out;
  formatInteger(out, value);
  return std::string(out.view());
}

std::string numberToText(float value) {
  NumberText out;
  formatSingle(out, value);
  return std::string(out.view());
}

std::string integerToText(int16_t value) {
  return numberToText(value);
}

void printInteger(Screen& screen, int16_t value, bool lineEnd) {
  NumberText out;
  formatInteger(out, value);
  out.put(' ');
  screen.printText(out.view(), lineEnd);
}

void printSingle(Screen& screen, float value, bool lineEnd) {
  NumberText out;
  formatSingle(out, value);
  out.put(' ');
  screen.printText(out.view(), lineEnd);
}

ParsedNumber textToNumber(std::string_view text) {
  size_t i = 0;
  const auto peek = [&] { return i < text.size() ? symbolAt(text, i) : Symbol{0, 0}; };
  const auto skipBlanks = [&] {
    while (i < text.size() && isBlank(peek().c)) i += peek().size;
  };

  skipBlanks();
  const size_t start = i;
  bool negative = false;
  if (peek().c == '+' || peek().c == '-') {
    negative = peek().c == '-';
    i += peek().size;
    skipBlanks();
  }

  std::string digits;
  int beforePoint = 0;
  bool point = false;
  for (;;) {
    const Symbol s = peek();
    if (isDigit(s.c)) {
      digits += s.c;
      if (!point) ++beforePoint;
    } else if (s.c == '.' && !point) {
      point = true;
    } else {
      break;
    }
    i += s.size;
    skipBlanks();
  }
  if (digits.empty()) return ParsedNumber{0, start, false};
  size_t end = i;

  // An exponent counts only with at least one digit; "12E" is 12 followed by a stray letter.
  int exponent = 0;
  if (peek().c == 'E' || peek().c == 'D') {
    i += peek().size;
    skipBlanks();
    bool negativeExponent = false;
    if (peek().c == '+' || peek().c == '-') {
      negativeExponent = peek().c == '-';
      i += peek().size;
      skipBlanks();
    }
    bool exponentDigits = false;
    while (isDigit(peek().c)) {
      exponentDigits = true;
      if (exponent < 100000) exponent = exponent * 10 + (peek().c - '0');
      i += peek().size;
      skipBlanks();
    }
    if (exponentDigits) {
      end = i;
      if (negativeExponent) exponent = -exponent;
    } else {
      exponent = 0;
    }
  }

  const double magnitude = decimalValue(std::move(digits), beforePoint, exponent);
  return ParsedNumber{negative ? -magnitude : magnitude, end, true};
}

bool fitsInteger(double value) {
  if (std::isnan(value)) return false;
  const double rounded = std::nearbyint(value);
  return rounded >= -32768.0 && rounded <= 32767.0;
}

int16_t roundToInteger(double value) {
  if (!fitsInteger(value)) throw FatalError{kOverflow};
  // nearbyint in the default rounding mode takes halves to the even neighbour.
  return static_cast<int16_t>(std::nearbyint(value));
}

}  // namespace qv
