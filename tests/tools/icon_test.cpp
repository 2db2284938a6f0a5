// The game's icon: the tile as the game draws it, each of its pixels a whole square at every size
// of the icon theme, and the window's copy of it in the generated source, value for value.
#include "tile_packer/icon.h"

#include <gtest/gtest.h>

#include <regex>
#include <stdexcept>
#include <string>

#include "tile_packer/tile_patterns.h"
#include "tile_packer/tile_text.h"

namespace qv {
namespace {

// Throws when the tile file does not parse, so a test fails with the parser's message and the
// empty result is never dereferenced.
std::vector<uint16_t> shippedPatterns() {
  const TileTextResult result = readTileFile(QV_ASSETS_DIR "/tiles.txt");
  if (!result.ok()) throw std::runtime_error(describe(result.error, "tiles.txt"));
  return packTilePatterns(*result.tiles);
}

TEST(Icon, EveryThemeSizeIsTheTileEnlargedByAWholeNumber) {
  const auto patterns = shippedPatterns();
  for (int type : {0, 8, 33}) {
    const auto tile = decodeTile(patterns, type);
    for (int size : kIconSizes) {
      const Picture icon = tileIcon(patterns, type, size);
      // The size must hold before the loops below read pixels up to it.
      ASSERT_EQ(icon.width, size);
      ASSERT_EQ(icon.height, size);
      // With 16-pixel tiles, size 64 gives scale 4, so icon pixel (13, 6) must show tile pixel (3,
      // 1), index 19.
      const int scale = size / kTileSize;
      // Counting mismatches gives one failure per icon instead of one per pixel.
      int wrong = 0;
      for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x)
          wrong += icon.at(x, y) != paletteArgb(tile[(y / scale) * kTileSize + x / scale]);
      EXPECT_EQ(wrong, 0) << "type " << type << " at " << size;
    }
  }
}

TEST(Icon, ASizeThatIsNoWholeNumberOfTilesIsRefused) {
  const auto patterns = shippedPatterns();
  // 24 and 100 leave remainders of 8 and 4 over 16; 0 leaves none, so a remainder check alone
  // would accept it.
  for (int size : {0, 24, 100}) {
    EXPECT_THROW(tileIcon(patterns, 8, size), std::invalid_argument) << size;
  }
}

TEST(Icon, TheWindowsSourceHoldsThePictureValueForValue) {
  const Picture icon = tileIcon(shippedPatterns(), 8, kWindowIconSize);
  const std::string source = windowIconSource(icon, "tile 8 of tiles.txt");
  EXPECT_NE(source.find("const int kWindowIconSide = 64;"), std::string::npos);
  EXPECT_NE(source.find("kWindowIconPixels[4096]"), std::string::npos);
  EXPECT_NE(source.find("tile 8 of tiles.txt"), std::string::npos);
  std::vector<uint32_t> values;
  // Matches only eight upper-case digits with a comma after them, so the last value needs its
  // comma too.
  const std::regex word("0x([0-9A-F]{8}),");
  for (auto it = std::sregex_iterator(source.begin(), source.end(), word);
       it != std::sregex_iterator(); ++it) {
    values.push_back(static_cast<uint32_t>(std::stoul((*it)[1].str(), nullptr, 16)));
  }
  // Comparing whole vectors also catches missing, extra or reordered values.
  EXPECT_EQ(values, icon.pixels);
}

}  // namespace
}  // namespace qv
