// Packing the tile pictures into the TilePatterns buffer and the QVCHR.DAT block file, and
// reading a packed picture back the way the game draws it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "model/images.h"
#include "tile_packer/tile_text.h"

namespace qv {

constexpr size_t kTilePatternBytes = 2 * kTileWords * kTypeCount;  // 9,044
constexpr size_t kBlockHeaderBytes = 7;

// The TilePatterns buffer: picture t in the ScreenImage layout at word 133 x t, the rest zero.
std::vector<uint16_t> packTilePatterns(const TileSet& tiles);

// The bytes of QVCHR.DAT: the block file header (0xFD, segment 0, offset 0, the length) and the
// buffer as little-endian bytes.
std::vector<std::byte> tilePatternFile(std::span<const uint16_t> patterns);

// The colour numbers of picture `type`, drawn from the buffer as the map view draws it.
std::array<uint8_t, kTileSize * kTileSize> decodeTile(std::span<const uint16_t> patterns, int type);

// Writes the bytes; false when the file cannot be written whole.
bool writeBytes(const std::filesystem::path& path, std::span<const std::byte> bytes);

}  // namespace qv
