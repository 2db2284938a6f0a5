// The save checksum is the standard CRC-32 (zlib's), so that a manifest names the same value
// whatever edition of the game wrote it.
#include "platform/checksum.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace qv {
namespace {

uint32_t crcOf(const std::string& text) {
  return crc32Of(std::as_bytes(std::span(text.data(), text.size())));
}

TEST(Checksum, IsTheStandardCrc32) {
  EXPECT_EQ(crcOf(""), 0u);
  EXPECT_EQ(crcOf("123456789"), 0xCBF43926u);
  EXPECT_EQ(crcOf("The quick brown fox jumps over the lazy dog"), 0x414FA339u);
  EXPECT_EQ(crcOf(std::string(1, '\0')), 0xD202EF8Du);
  // One flipped bit anywhere in a save-sized file changes it.
  std::vector<std::byte> bytes(50183, std::byte{0x5A});
  const uint32_t whole = crc32Of(bytes);
  for (size_t at : {size_t{0}, size_t{7}, size_t{25095}, bytes.size() - 1}) {
    bytes[at] ^= std::byte{0x04};
    EXPECT_NE(crc32Of(bytes), whole) << at;
    bytes[at] ^= std::byte{0x04};
  }
}

}  // namespace
}  // namespace qv
