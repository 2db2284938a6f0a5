// The shortest text of a single and the reading of a double, worked out as the standard defines
// them, so that the desktop and the browser write the same state dumps and read the same numbers.
#include "platform/portable.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string_view>

#include "platform/big_decimal.h"

namespace qv {
namespace {

// The exact decimal digits of a x 2^e, padded with leading zeros to `width`; the value is those
// digits times 10^min(e, 0).
std::string exactDigits(uint32_t a, int e, size_t width = 0) {
  BigDecimal value(a);
  if (e >= 0) {
    value.multiplyByPowerOf2(e);
  } else {
    value.multiplyByPowerOf5(-e);
  }
  std::string digits = value.digits();
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

uint64_t prefixValue(const std::string& digits, size_t count) {
  uint64_t value = 0;
  for (size_t i = 0; i < count; ++i) value = value * 10 + static_cast<uint64_t>(digits[i] - '0');
  return value;
}

bool restIsZero(const std::string& digits, size_t from) {
  return digits.find_first_not_of('0', from) == std::string::npos;
}

// Whether the digits from `from` on, as a fraction of one unit of the last kept digit, are more
// than, exactly or less than one half: 1, 0, -1.
int compareRestWithHalf(const std::string& digits, size_t from) {
  if (from >= digits.size()) return -1;
  if (digits[from] != '5') return digits[from] > '5' ? 1 : -1;
  return restIsZero(digits, from + 1) ? 0 : 1;
}

// The shortest digits: digits x 10^exponent reads back as the single.
struct Shortest {
  std::string digits;
  int exponent = 0;
  std::string exactInteger;  // the value's own digits when it is a whole number
};

Shortest shortestDigits(uint32_t mantissa, int q, bool closerBelow) {
  // The value and the points halfway to its neighbours, all as whole numbers times 2^(q - 2).
  // A text exactly halfway reads back as the even neighbour, so the halfway points belong to an
  // even mantissa.
  const int e = q - 2;
  const bool boundsRead = (mantissa & 1) == 0;
  const std::string high = exactDigits(4 * mantissa + 2, e);
  const size_t width = high.size();
  const std::string value = exactDigits(4 * mantissa, e, width);
  const std::string low = exactDigits(4 * mantissa - (closerBelow ? 1 : 2), e, width);
  const int decimalExponent = e < 0 ? e : 0;

  Shortest result;
  const std::string ownDigits = value.substr(value.find_first_not_of('0'));
  if (decimalExponent >= 0) {
    result.exactInteger = ownDigits;
  } else if (ownDigits.size() > static_cast<size_t>(-decimalExponent) &&
             restIsZero(ownDigits, ownDigits.size() + decimalExponent)) {
    result.exactInteger = ownDigits.substr(0, ownDigits.size() + decimalExponent);
  }

  // The fewest leading digits that leave a number between the halfway points; of those numbers,
  // the nearest to the value, halves to even.
  for (size_t count = 1; count <= width; ++count) {
    uint64_t highest = prefixValue(high, count);
    if (!boundsRead && restIsZero(high, count)) --highest;
    uint64_t lowest = prefixValue(low, count);
    if (!restIsZero(low, count) || !boundsRead) ++lowest;
    if (lowest > highest) continue;
    uint64_t nearest = prefixValue(value, count);
    const int rest = compareRestWithHalf(value, count);
    if (rest > 0 || (rest == 0 && nearest % 2 == 1)) ++nearest;
    nearest = std::clamp(nearest, lowest, highest);
    result.digits = std::to_string(nearest);
    result.exponent = static_cast<int>(width - count) + decimalExponent;
    while (result.digits.size() > 1 && result.digits.back() == '0') {
      result.digits.pop_back();
      ++result.exponent;
    }
    return result;
  }
  return result;  // not reached: the value's own digits always lie between the halfway points
}

std::string scientific(const Shortest& s) {
  std::string text(1, s.digits[0]);
  if (s.digits.size() > 1) {
    text += '.';
    text.append(s.digits, 1);
  }
  const int exponent = s.exponent + static_cast<int>(s.digits.size()) - 1;
  text += exponent < 0 ? "e-" : "e+";
  const std::string magnitude = std::to_string(std::abs(exponent));
  if (magnitude.size() < 2) text += '0';
  return text + magnitude;
}

std::string fixed(const Shortest& s) {
  // A whole number is written with all its own digits, not the shortest ones padded with zeros.
  if (s.exponent >= 0) return s.exactInteger;
  const size_t before = s.digits.size() > static_cast<size_t>(-s.exponent)
                            ? s.digits.size() - static_cast<size_t>(-s.exponent)
                            : 0;
  if (before == 0) {
    return "0." + std::string(static_cast<size_t>(-s.exponent) - s.digits.size(), '0') + s.digits;
  }
  return s.digits.substr(0, before) + '.' + s.digits.substr(before);
}

bool startsWithWord(const char* at, const char* last, std::string_view word) {
  if (static_cast<size_t>(last - at) < word.size()) return false;
  for (char c : word) {
    const char lower = *at >= 'A' && *at <= 'Z' ? static_cast<char>(*at - 'A' + 'a') : *at;
    if (lower != c) return false;
    ++at;
  }
  return true;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

}  // namespace

std::string shortestText(float value) {
  const uint32_t bits = bitCast<uint32_t>(value);
  const std::string sign = bits >> 31 ? "-" : "";
  const uint32_t field = bits >> 23 & 0xFF;
  const uint32_t fraction = bits & 0x7FFFFF;
  if (field == 0xFF) return sign + (fraction != 0 ? "nan" : "inf");
  if (field == 0 && fraction == 0) return sign + "0";
  uint32_t mantissa = fraction;
  int q = -149;
  if (field != 0) {
    mantissa |= 0x800000;
    q = static_cast<int>(field) - 150;
  }
  // At a power of two the single below is twice as close as the one above.
  const bool closerBelow = fraction == 0 && field > 1;
  const Shortest s = shortestDigits(mantissa, q, closerBelow);
  const std::string a = fixed(s);
  const std::string b = scientific(s);
  return sign + (a.size() <= b.size() ? a : b);
}

std::from_chars_result readDouble(const char* first, const char* last, double& value) {
  const char* p = first;
  const bool negative = p != last && *p == '-';
  if (negative) ++p;
  if (startsWithWord(p, last, "inf")) {
    p += startsWithWord(p, last, "infinity") ? 8 : 3;
    value = negative ? -std::numeric_limits<double>::infinity()
                     : std::numeric_limits<double>::infinity();
    return {p, std::errc{}};
  }
  if (startsWithWord(p, last, "nan")) {
    p += 3;
    if (p != last && *p == '(') {
      const char* q = p + 1;
      while (q != last &&
             (isDigit(*q) || *q == '_' || (*q >= 'a' && *q <= 'z') || (*q >= 'A' && *q <= 'Z')))
        ++q;
      if (q != last && *q == ')') p = q + 1;
    }
    value = std::copysign(std::numeric_limits<double>::quiet_NaN(), negative ? -1.0 : 1.0);
    return {p, std::errc{}};
  }
  bool anyDigit = false;
  bool nonZeroDigit = false;
  const auto takeDigits = [&] {
    for (; p != last && isDigit(*p); ++p) {
      anyDigit = true;
      nonZeroDigit = nonZeroDigit || *p != '0';
    }
  };
  takeDigits();
  if (p != last && *p == '.') {
    ++p;
    takeDigits();
  }
  if (!anyDigit) return {first, std::errc::invalid_argument};
  if (p != last && (*p == 'e' || *p == 'E')) {
    const char* q = p + 1;
    if (q != last && (*q == '+' || *q == '-')) ++q;
    if (q != last && isDigit(*q)) {
      while (q != last && isDigit(*q)) ++q;
      p = q;
    }
  }
  // strtod rounds correctly on every C library the game is built with; the program never sets
  // a locale, so its decimal point is '.'.
  const std::string text(first, p);
  const double result = std::strtod(text.c_str(), nullptr);
  if (std::isinf(result) || (result == 0 && nonZeroDigit)) {
    return {p, std::errc::result_out_of_range};
  }
  value = result;
  return {p, std::errc{}};
}

}  // namespace qv
