// Block files: the 7-byte header, then the data bytes, and nothing after them.
#include "storage/block_file.h"

#include <cstring>
#include <vector>

#include "platform/errors.h"
#include "storage/disk_files.h"

namespace qv {

namespace {

constexpr size_t kHeaderBytes = 7;
constexpr size_t kLongestBlock = 0xFFFF;  // the length field is one 16-bit word
constexpr std::byte kMarker{0xFD};

}  // namespace

std::vector<std::byte> blockFileBytes(std::span<const std::byte> block) {
  if (block.size() > kLongestBlock) throw FatalError{kArgumentOutOfRange};
  const auto length = static_cast<uint16_t>(block.size());
  std::vector<std::byte> bytes(kHeaderBytes + block.size());
  // Segment and offset are left at zero: no reader looks at them, and a memory address means
  // nothing on this machine.
  bytes[0] = kMarker;
  bytes[5] = static_cast<std::byte>(length & 0xFF);
  bytes[6] = static_cast<std::byte>(length >> 8);
  if (!block.empty()) std::memcpy(bytes.data() + kHeaderBytes, block.data(), block.size());
  return bytes;
}

void writeBlockFile(const std::filesystem::path& path, std::span<const std::byte> block) {
  writeFileFlushed(path, blockFileBytes(block));
}

size_t readBlockFile(const std::filesystem::path& path, std::span<std::byte> block) {
  // One byte more than the longest block is enough to tell every case apart.
  std::vector<std::byte> bytes = readFileStart(path, kHeaderBytes + kLongestBlock + 1);
  if (bytes.size() < kHeaderBytes) throw FatalError{kBadFileMode, path.string()};
  const size_t length =
      std::to_integer<size_t>(bytes[5]) | (std::to_integer<size_t>(bytes[6]) << 8);
  // A foreign or damaged file may claim more than the caller has room for: refused, never
  // written past the block.
  if (length > block.size()) throw FatalError{kBadFileMode, path.string()};
  if (bytes.size() < kHeaderBytes + length) throw FatalError{kBadFileMode, path.string()};
  if (length > 0) std::memcpy(block.data(), bytes.data() + kHeaderBytes, length);
  return length;
}

}  // namespace qv
