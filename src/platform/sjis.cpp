// Conversions between UTF-8 and Shift-JIS (the CP932 form) through the generated tables, the
// same on every platform.
#include "platform/sjis.h"

#include <algorithm>
#include <stdexcept>

#include "platform/sjis_table.h"

namespace qv {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

// The next character of strict UTF-8 (no overlong forms, no surrogates, at most U+10FFFF);
// false when the bytes at `at` are not one.
bool nextCharacter(std::string_view utf8, size_t& at, uint32_t& code) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(utf8[i]); };
  const uint8_t first = byte(at);
  int length = 0;
  uint32_t lowest = 0;
  if (first < 0x80) {
    code = first;
    ++at;
    return true;
  } else if (first >= 0xC2 && first <= 0xDF) {
    length = 2, lowest = 0x80, code = first & 0x1F;
  } else if (first >= 0xE0 && first <= 0xEF) {
    length = 3, lowest = 0x800, code = first & 0x0F;
  } else if (first >= 0xF0 && first <= 0xF4) {
    length = 4, lowest = 0x10000, code = first & 0x07;
  } else {
    return false;
  }
  if (utf8.size() - at < static_cast<size_t>(length)) return false;
  for (int i = 1; i < length; ++i) {
    const uint8_t next = byte(at + i);
    if ((next & 0xC0) != 0x80) return false;
    code = code << 6 | (next & 0x3F);
  }
  if (code < lowest || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return false;
  at += length;
  return true;
}

void appendUtf8(std::string& out, uint32_t code) {
  if (code < 0x80) {
    out += static_cast<char>(code);
  } else if (code < 0x800) {
    out += static_cast<char>(0xC0 | code >> 6);
    out += static_cast<char>(0x80 | (code & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | code >> 12);
    out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
    out += static_cast<char>(0x80 | (code & 0x3F));
  }
}

// The Shift-JIS code a character is written as, kNone when it is written as nothing, or -1
// when it cannot be written.
int encode(uint32_t code) {
  const uint32_t* first = sjis_table::kWritable;
  const uint32_t* last = first + sjis_table::kWritableCount;
  const uint32_t* found = std::lower_bound(first, last, code);
  if (found == last || *found != code) return -1;
  return sjis_table::kWrittenAs[found - first];
}

}  // namespace

std::optional<std::string> tryToSjis(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  size_t at = 0;
  while (at < utf8.size()) {
    uint32_t code = 0;
    if (!nextCharacter(utf8, at, code)) return std::nullopt;
    const int sjis = encode(code);
    if (sjis < 0) return std::nullopt;
    if (sjis == sjis_table::kNone) continue;
    if (sjis > 0xFF) out += static_cast<char>(sjis >> 8);
    out += static_cast<char>(sjis & 0xFF);
  }
  return out;
}

std::string toSjis(std::string_view utf8) {
  std::optional<std::string> sjis = tryToSjis(utf8);
  if (!sjis) throw std::invalid_argument("text without a Shift-JIS form: " + std::string(utf8));
  return *sjis;
}

std::string sjisToUtf8(std::string_view sjis) {
  std::string out;
  out.reserve(sjis.size() * 3 / 2);
  for (size_t at = 0; at < sjis.size();) {
    const uint8_t first = static_cast<uint8_t>(sjis[at]);
    uint32_t code = sjis_table::kSingle[first];
    size_t length = 1;
    if (isLeadByte(first) && at + 1 < sjis.size()) {
      const int index = sjis_table::pairIndex(
          static_cast<uint16_t>(first << 8 | static_cast<uint8_t>(sjis[at + 1])));
      if (index >= 0 && sjis_table::kPairs[index] != sjis_table::kNone) {
        code = sjis_table::kPairs[index];
        length = 2;
      }
    }
    // A byte that starts no character becomes U+FFFD, and reading goes on at the next byte.
    appendUtf8(out, code == sjis_table::kNone ? kReplacement : code);
    at += length;
  }
  return out;
}

}  // namespace qv
