// The save checksum in the browser edition, whose toolchain has no zlib: the same CRC-32,
// computed from its table, so that a slot saved in the page has the same bytes as a native one
// (the node replays compare them).
#include <array>

#include "platform/checksum.h"

namespace qv {

namespace {

constexpr std::array<uint32_t, 256> kTable = [] {
  std::array<uint32_t, 256> table{};
  for (uint32_t n = 0; n < 256; ++n) {
    uint32_t c = n;
    for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    table[n] = c;
  }
  return table;
}();

}  // namespace

uint32_t crc32Of(std::span<const std::byte> bytes) {
  uint32_t c = 0xFFFFFFFFu;
  for (std::byte b : bytes) c = kTable[(c ^ std::to_integer<uint32_t>(b)) & 0xFF] ^ (c >> 8);
  return c ^ 0xFFFFFFFFu;
}

}  // namespace qv
