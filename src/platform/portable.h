// Our own forms of a few standard facilities that not every toolchain of the game has (the
// browser's standard library lacks them), giving exactly the standard results.
#pragma once

#include <charconv>
#include <string>
#include <type_traits>

namespace qv {

// std::bit_cast.
template <class To, class From>
constexpr To bitCast(const From& from) noexcept {
  static_assert(sizeof(To) == sizeof(From));
  static_assert(std::is_trivially_copyable_v<To> && std::is_trivially_copyable_v<From>);
  return __builtin_bit_cast(To, from);
}

// The text std::to_chars(first, last, value) writes: the fewest digits that read back as the
// same single, in fixed or scientific form, whichever is shorter (fixed on a tie).
std::string shortestText(float value);

// std::from_chars(first, last, value) for chars_format::general: an optional minus sign, digits
// with an optional point and exponent, or inf, infinity, nan, nan(...), correctly rounded.
// A number too large or too small for a double leaves `value` and gives result_out_of_range.
std::from_chars_result readDouble(const char* first, const char* last, double& value);

}  // namespace qv
