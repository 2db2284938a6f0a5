// The CRC-32 that the saves are checked with (zlib's: polynomial 0xEDB88320, initial and final
// value 0xFFFFFFFF), so that a damaged file of a slot is told from the one the game wrote.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace qv {

uint32_t crc32Of(std::span<const std::byte> bytes);

}  // namespace qv
