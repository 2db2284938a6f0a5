// Text from outside (a file, the command line) made safe to print on a terminal.
#include "platform/printable_text.h"

#include <cstdint>
#include <cstdio>

namespace qv {

namespace {

// The length of the UTF-8 character at the start of `s` if it is whole, well formed and
// printable (U+00A0 and above, no surrogate), else 0.
size_t printableCharacter(std::string_view s) {
  const auto byte = [&](size_t i) { return static_cast<uint8_t>(s[i]); };
  const uint8_t lead = byte(0);
  size_t length = 0;
  uint32_t code = 0;
  if (lead >= 0xC2 && lead <= 0xDF) {
    length = 2;
    code = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    length = 3;
    code = lead & 0x0F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    length = 4;
    code = lead & 0x07;
  } else {
    return 0;
  }
  if (s.size() < length) return 0;
  for (size_t i = 1; i < length; ++i) {
    if ((byte(i) & 0xC0) != 0x80) return 0;
    code = (code << 6) | (byte(i) & 0x3F);
  }
  const uint32_t shortest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < shortest[length] || code > 0x10FFFF) return 0;
  if (code < 0xA0 || (code >= 0xD800 && code <= 0xDFFF)) return 0;
  return length;
}

}  // namespace

std::string printableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size();) {
    const auto byte = static_cast<uint8_t>(text[i]);
    if (byte == '\\') {
      // Doubled only where it could be read as the start of an escape: a Windows path keeps
      // its single separators.
      const bool escapeLike = i + 1 < text.size() && (text[i + 1] == 'x' || text[i + 1] == '\\');
      out += escapeLike ? "\\\\" : "\\";
      ++i;
    } else if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
      ++i;
    } else if (const size_t length = printableCharacter(text.substr(i)); length > 0) {
      out += text.substr(i, length);
      i += length;
    } else {
      char escaped[5];
      std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
      out += escaped;
      ++i;
    }
  }
  return out;
}

}  // namespace qv
