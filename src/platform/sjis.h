// Shift-JIS helpers: the game keeps texts as raw Shift-JIS bytes; sources hold UTF-8 literals.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace qv {

// True for the first byte of a two-byte Shift-JIS character.
constexpr bool isLeadByte(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }

// UTF-8 -> Shift-JIS (CP932); nullopt when a character has no Shift-JIS form or the input is bad.
std::optional<std::string> tryToSjis(std::string_view utf8);
// The same for the program's own literals; throws std::invalid_argument on failure.
std::string toSjis(std::string_view utf8);
// Shift-JIS -> UTF-8 (bytes that do not convert become U+FFFD).
std::string sjisToUtf8(std::string_view sjis);

}  // namespace qv
