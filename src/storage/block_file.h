// Block files: a 7-byte header (marker 0xFD, segment, offset, length) and the data bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

namespace qv {

// The tile pictures' block file, read from the game directory at start-up.
constexpr const char* kTilePatternFileName = "QVCHR.DAT";

// The whole file that holds the block: header and data.
std::vector<std::byte> blockFileBytes(std::span<const std::byte> block);

// Creates or replaces the file with the header and the block. FatalError{kDiskFull} when the disk
// takes fewer bytes, another file error number when it cannot be created.
void writeBlockFile(const std::filesystem::path& path, std::span<const std::byte> block);

// Reads the data into the block from its first byte and returns the stored length.
// FatalError{kFileNotFound} when the file is missing, {kBadFileMode} when it is shorter than its
// header or than 7 + length, or when the length is larger than the block. Bytes after the data
// are ignored.
size_t readBlockFile(const std::filesystem::path& path, std::span<std::byte> block);

}  // namespace qv
