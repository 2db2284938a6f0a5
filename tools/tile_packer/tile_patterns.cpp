// The tile pictures go through the screen's own capture, so the packed file holds exactly what
// the game's image reader expects.
#include "tile_packer/tile_patterns.h"

#include <fstream>
#include <memory>

#include "platform/screen.h"

namespace qv {

// One scratch screen serves every type: each picture overwrites the same 16 x 16 corner
// completely, so nothing of the previous tile is left when the corner is captured.
std::vector<uint16_t> packTilePatterns(const TileSet& tiles) {
  std::vector<uint16_t> patterns(kTileWords * kTypeCount, 0);
  auto screen = std::make_unique<Screen>();
  for (int type = 0; type < kTypeCount; ++type) {
    for (int y = 0; y < kTileSize; ++y)
      for (int x = 0; x < kTileSize; ++x) screen->setPixel({x, y}, tiles[type].at(x, y));
    // The second corner is the tile's last pixel, (15, 15), not one past it. The last argument
    // counts words, not bytes: type 2 starts at word 266.
    screen->captureImage({0, 0}, {kTileSize - 1, kTileSize - 1}, patterns,
                         static_cast<size_t>(kTileWords) * type);
  }
  return patterns;
}

std::vector<std::byte> tilePatternFile(std::span<const uint16_t> patterns) {
  const size_t length = patterns.size() * 2;
  std::vector<std::byte> bytes;
  bytes.reserve(kBlockHeaderBytes + length);
  auto putWord = [&bytes](size_t value) {
    bytes.push_back(static_cast<std::byte>(value & 0xFF));
    bytes.push_back(static_cast<std::byte>((value >> 8) & 0xFF));
  };
  bytes.push_back(std::byte{0xFD});
  putWord(0);  // segment and offset of the block: the readers ignore them
  putWord(0);
  // The length counts bytes without the header and must fit 16 bits, as putWord drops higher ones.
  // The full buffer gives 9,044 (0x2354), stored as 54 23, in a file of 9,051 bytes.
  putWord(length);
  for (uint16_t word : patterns) putWord(word);
  return bytes;
}

// The counterpart of packTilePatterns: the result is row by row like TilePicture::pixels, so the
// two arrays compare directly.
std::array<uint8_t, kTileSize * kTileSize> decodeTile(std::span<const uint16_t> patterns,
                                                      int type) {
  auto screen = std::make_unique<Screen>();
  screen->drawImage({0, 0}, patterns, static_cast<size_t>(kTileWords) * type, DrawMode::Opaque);
  std::array<uint8_t, kTileSize * kTileSize> pixels{};
  for (int y = 0; y < kTileSize; ++y)
    for (int x = 0; x < kTileSize; ++x) pixels[y * kTileSize + x] = screen->pixel(x, y);
  return pixels;
}

bool writeBytes(const std::filesystem::path& path, std::span<const std::byte> bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  // Closing flushes what is still buffered, and a failure there sets the stream's fail state, so
  // the result is tested only afterwards.
  out.close();
  return static_cast<bool>(out);
}

}  // namespace qv
