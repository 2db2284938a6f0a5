// The block file reader on any file, into blocks of the sizes the game uses and of the stored
// length and one byte less: it copies exactly the data or refuses with ERR=54, never touching
// the block past the data; what it read writes back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "platform/errors.h"
#include "storage/block_file.h"
#include "storage/slot_files.h"

namespace {

using namespace qv;
using namespace qv::fuzz;

constexpr size_t kHeaderBytes = 7;
constexpr size_t kTilePatternBytes = 34 * 266;  // the tile pattern buffer of the start-up
constexpr std::byte kUntouched{0xA5};

size_t storedLength(std::string_view file) {
  return static_cast<uint8_t>(file[5]) | (static_cast<size_t>(static_cast<uint8_t>(file[6])) << 8);
}

// What the reader must do with this file and a block of this size: the length it returns, or
// 0xFFFF'FFFF for ERR=54.
constexpr size_t kRefused = 0xFFFF'FFFF;
size_t expectedLength(std::string_view file, size_t blockSize) {
  if (file.size() < kHeaderBytes) return kRefused;
  const size_t length = storedLength(file);
  if (length > blockSize || file.size() < kHeaderBytes + length) return kRefused;
  return length;
}

void readInto(const std::filesystem::path& path, std::string_view file, size_t blockSize) {
  std::vector<std::byte> block(blockSize, kUntouched);
  const size_t expected = expectedLength(file, blockSize);
  size_t length = kRefused;
  try {
    length = readBlockFile(path, block);
  } catch (const FatalError& e) {
    QV_FUZZ_CHECK(e.number == 54);
  }
  QV_FUZZ_CHECK(length == expected);
  const size_t filled = length == kRefused ? 0 : length;
  if (filled > 0) QV_FUZZ_CHECK(std::memcmp(block.data(), file.data() + kHeaderBytes, filled) == 0);
  const std::vector<std::byte> untouched(blockSize - filled, kUntouched);
  if (!untouched.empty()) {
    QV_FUZZ_CHECK(std::memcmp(block.data() + filled, untouched.data(), untouched.size()) == 0);
  }
  if (length == kRefused || blockSize != length) return;

  // Written again: the header of our own files, the same data, nothing after it.
  const std::filesystem::path copy = scratch().path() / "COPY.DAT";
  writeBlockFile(copy, block);
  const std::string written = fileBytes(copy);
  QV_FUZZ_CHECK(written.size() == kHeaderBytes + length);
  QV_FUZZ_CHECK(static_cast<uint8_t>(written[0]) == 0xFD);
  QV_FUZZ_CHECK(storedLength(written) == length);
  QV_FUZZ_CHECK(written.substr(kHeaderBytes) == file.substr(kHeaderBytes, length));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view file = asText(data, size);
  const std::filesystem::path path = scratch().path() / "BLOCK.DAT";
  putFile(path, file);
  std::vector<size_t> sizes = {kTilePatternBytes, kMiniMapBytes, kGridBytes};
  if (size >= kHeaderBytes) {
    const size_t length = storedLength(file);
    sizes.push_back(length);
    if (length > 0) sizes.push_back(length - 1);
  }
  for (size_t blockSize : sizes) readInto(path, file, blockSize);
  return 0;
}
