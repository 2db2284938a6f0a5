// QVCHR.DAT as packed from the shipped tile text: its block header, its slots, and pictures that
// read back to exactly the text, both by the bit-plane rule and through the screen's image reader.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/screen.h"
#include "tile_packer/tile_patterns.h"
#include "tile_packer/tile_text.h"

namespace qv {
namespace {

TileSet shippedTiles() {
  std::ifstream in(QV_ASSETS_DIR "/tiles.txt", std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  const TileTextResult result = parseTileText(text.str());
  if (!result.ok()) throw std::runtime_error(describe(result.error, "tiles.txt"));
  return *result.tiles;
}

class PackedFile : public ::testing::Test {
 protected:
  void SetUp() override {
    tiles = shippedTiles();
    const std::vector<std::byte> packed = tilePatternFile(packTilePatterns(tiles));
    for (std::byte b : packed) file.push_back(static_cast<uint8_t>(b));
  }

  // Byte i of the data that follows the 7-byte header.
  uint8_t data(size_t i) const { return file.at(7 + i); }

  // The colour of pixel (x, y) of the 16 x 16 image whose header starts at data byte `at`,
  // by the layout: rows of four planes of two bytes, leftmost pixel in the top bit.
  int colourAt(size_t at, int x, int y) const {
    int colour = 0;
    for (int plane = 0; plane < 4; ++plane) {
      const uint8_t byte = data(at + 4 + 8 * y + 2 * plane + x / 8);
      colour |= ((byte >> (7 - x % 8)) & 1) << plane;
    }
    return colour;
  }

  TileSet tiles;
  std::vector<uint8_t> file;
};

TEST_F(PackedFile, IsOneBlockOf9044BytesBehindItsHeader) {
  ASSERT_EQ(file.size(), 9051u);
  const std::vector<uint8_t> header(file.begin(), file.begin() + 7);
  EXPECT_EQ(header, (std::vector<uint8_t>{0xFD, 0x00, 0x00, 0x00, 0x00, 0x54, 0x23}));
}

TEST_F(PackedFile, EverySlotHoldsA16By16ImageAndZerosAfterIt) {
  for (int type = 0; type < kTypeCount; ++type) {
    const size_t slot = 266 * static_cast<size_t>(type);
    EXPECT_EQ(data(slot), 16) << "type " << type;
    EXPECT_EQ(data(slot + 1), 0) << "type " << type;
    EXPECT_EQ(data(slot + 2), 16) << "type " << type;
    EXPECT_EQ(data(slot + 3), 0) << "type " << type;
    for (size_t i = 132; i < 266; ++i) ASSERT_EQ(data(slot + i), 0) << "type " << type << " " << i;
  }
}

TEST_F(PackedFile, PictureOfType33StartsAtDataByte8778) {
  EXPECT_EQ(data(8778), 16);
  EXPECT_EQ(data(8780), 16);
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x)
      ASSERT_EQ(colourAt(8778, x, y), tiles[33].at(x, y)) << x << "," << y;
}

TEST_F(PackedFile, EveryPictureFollowsTheBitPlaneLayout) {
  for (int type = 0; type < kTypeCount; ++type)
    for (int y = 0; y < kTileSize; ++y)
      for (int x = 0; x < kTileSize; ++x)
        ASSERT_EQ(colourAt(266 * static_cast<size_t>(type), x, y), tiles[type].at(x, y))
            << "type " << type << " at " << x << "," << y;
}

TEST_F(PackedFile, EveryPictureDrawnByTheScreenEqualsItsText) {
  // The file's data read back into words the way the game loads TilePatterns.
  std::vector<uint16_t> words(kTilePatternBytes / 2);
  for (size_t i = 0; i < words.size(); ++i)
    words[i] = static_cast<uint16_t>(data(2 * i) | data(2 * i + 1) << 8);
  auto screen = std::make_unique<Screen>();
  for (int type = 0; type < kTypeCount; ++type) {
    const Point at{64 + kTileSize * (type % 27), 16 + kTileSize * (type / 27)};
    screen->drawImage(at, words, static_cast<size_t>(kTileWords) * type, DrawMode::Opaque);
    for (int y = 0; y < kTileSize; ++y)
      for (int x = 0; x < kTileSize; ++x)
        ASSERT_EQ(screen->pixel(at.x + x, at.y + y), tiles[type].at(x, y))
            << "type " << type << " at " << x << "," << y;
  }
}

TEST_F(PackedFile, DecodeTileGivesBackTheText) {
  const std::vector<uint16_t> patterns = packTilePatterns(tiles);
  for (int type = 0; type < kTypeCount; ++type)
    EXPECT_EQ(decodeTile(patterns, type), tiles[type].pixels) << "type " << type;
}

TEST(TilePatternFile, WritesTheBytesWhole) {
  const std::vector<std::byte> bytes = tilePatternFile(packTilePatterns(shippedTiles()));
  const std::string path = std::string(QV_BINARY_DIR) + "/tools-test-QVCHR.DAT";
  ASSERT_TRUE(writeBytes(path, bytes));
  std::ifstream in(path, std::ios::binary);
  const std::vector<char> back((std::istreambuf_iterator<char>(in)),
                               std::istreambuf_iterator<char>());
  ASSERT_EQ(back.size(), bytes.size());
  EXPECT_EQ(std::memcmp(back.data(), bytes.data(), bytes.size()), 0);
  std::remove(path.c_str());
  EXPECT_FALSE(writeBytes(std::string(QV_BINARY_DIR) + "/no-such-dir/QVCHR.DAT", bytes));
}

}  // namespace
}  // namespace qv
