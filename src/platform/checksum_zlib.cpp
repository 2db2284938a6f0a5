// The save checksum from zlib.
#include <zlib.h>

#include <algorithm>

#include "platform/checksum.h"

namespace qv {

uint32_t crc32Of(std::span<const std::byte> bytes) {
  uLong crc = ::crc32(0L, Z_NULL, 0);
  const auto* data = reinterpret_cast<const Bytef*>(bytes.data());
  size_t left = bytes.size();
  // zlib takes lengths as unsigned int: a larger span goes in pieces.
  while (left > 0) {
    const auto piece = static_cast<uInt>(std::min<size_t>(left, 1u << 30));
    crc = ::crc32(crc, data, piece);
    data += piece;
    left -= piece;
  }
  return static_cast<uint32_t>(crc);
}

}  // namespace qv
