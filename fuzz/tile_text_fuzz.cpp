// The tile packer's text reader on any text: either 34 whole pictures, which write back to text
// that reads the same and pack into the file the game loads, or one fault on a line of the text.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "tile_packer/tile_patterns.h"
#include "tile_packer/tile_text.h"

namespace {

using namespace qv;
using namespace qv::fuzz;

bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

int lineCount(std::string_view text) {
  if (text.empty()) return 0;
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return text.back() == '\n' ? lines : lines + 1;
}

std::string writeTileText(const TileSet& tiles) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text = "# written back\n";
  for (int type = kTypeCount - 1; type >= 0; --type) {
    text += "tile " + std::to_string(type);
    if (!tiles[type].label.empty()) text += " " + tiles[type].label;
    text += "\n";
    for (int y = 0; y < kTileSize; ++y) {
      for (int x = 0; x < kTileSize; ++x) text += kDigits[tiles[type].at(x, y)];
      text += "\n";
    }
  }
  return text;
}

uint8_t byteOf(const std::vector<uint16_t>& words, size_t offset) {
  const uint16_t word = words[offset / 2];
  return static_cast<uint8_t>(offset % 2 == 0 ? word & 0xFF : word >> 8);
}

// The packed buffer read by hand: in each 266-byte slot the header words 16 and 16, then per
// row four planes of two bytes, leftmost pixel in the high bit; the rest of the slot zero.
void checkPacked(const TileSet& tiles, const std::vector<uint16_t>& patterns) {
  QV_FUZZ_CHECK(patterns.size() == kTilePatternBytes / 2);
  for (int type = 0; type < kTypeCount; ++type) {
    const size_t slot = 266 * static_cast<size_t>(type);
    QV_FUZZ_CHECK(patterns[slot / 2] == 16 && patterns[slot / 2 + 1] == 16);
    for (int y = 0; y < kTileSize; ++y) {
      for (int x = 0; x < kTileSize; ++x) {
        int colour = 0;
        for (int plane = 0; plane < 4; ++plane) {
          const uint8_t bits = byteOf(patterns, slot + 4 + 8 * y + 2 * plane + x / 8);
          colour |= ((bits >> (7 - x % 8)) & 1) << plane;
        }
        QV_FUZZ_CHECK(colour == tiles[type].at(x, y));
      }
    }
    for (size_t i = 132; i < 266; ++i) QV_FUZZ_CHECK(byteOf(patterns, slot + i) == 0);
  }
  const std::vector<std::byte> file = tilePatternFile(patterns);
  QV_FUZZ_CHECK(file.size() == kBlockHeaderBytes + kTilePatternBytes);
  QV_FUZZ_CHECK(file[0] == std::byte{0xFD});
  QV_FUZZ_CHECK(std::to_integer<size_t>(file[5]) + 256 * std::to_integer<size_t>(file[6]) ==
                kTilePatternBytes);
  for (size_t i = 0; i < kTilePatternBytes; ++i) {
    QV_FUZZ_CHECK(std::to_integer<uint8_t>(file[kBlockHeaderBytes + i]) == byteOf(patterns, i));
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = asText(data, size);
  const TileTextResult result = parseTileText(text);
  const int lines = lineCount(text);

  if (!result.ok()) {
    QV_FUZZ_CHECK(result.error.line >= 1 && result.error.line <= std::max(lines, 1));
    QV_FUZZ_CHECK(!result.error.message.empty());
    QV_FUZZ_CHECK(describe(result.error, "t.txt")
                      .starts_with("t.txt:" + std::to_string(result.error.line) + ": "));
    return 0;
  }

  const TileSet& tiles = *result.tiles;
  std::vector<int> headerLines;
  for (const TilePicture& tile : tiles) {
    QV_FUZZ_CHECK(tile.line >= 1 && tile.line <= lines);
    for (uint8_t colour : tile.pixels) QV_FUZZ_CHECK(colour < 16);
    QV_FUZZ_CHECK(tile.label.empty() ||
                  (!isBlank(tile.label.front()) && !isBlank(tile.label.back())));
    QV_FUZZ_CHECK(tile.label.find('\n') == std::string::npos);
    headerLines.push_back(tile.line);
  }
  std::sort(headerLines.begin(), headerLines.end());
  QV_FUZZ_CHECK(std::adjacent_find(headerLines.begin(), headerLines.end()) == headerLines.end());

  // Written back in another order, it reads the same pictures and labels.
  const TileTextResult again = parseTileText(writeTileText(tiles));
  QV_FUZZ_CHECK(again.ok());
  for (int type = 0; type < kTypeCount; ++type) {
    QV_FUZZ_CHECK((*again.tiles)[type].pixels == tiles[type].pixels);
    QV_FUZZ_CHECK((*again.tiles)[type].label == tiles[type].label);
  }

  checkPacked(tiles, packTilePatterns(tiles));
  return 0;
}
