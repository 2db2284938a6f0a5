// The shipped tile art against the game's own table: every type has a picture of its own, headed
// by its name, whose main colours agree with its mini-map colour; and the review sheet shows the
// pictures as packed.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "model/type_table.h"
#include "platform/screen.h"
#include "platform/sjis.h"
#include "tile_packer/contact_sheet.h"
#include "tile_packer/tile_patterns.h"
#include "tile_packer/tile_text.h"

namespace qv {
namespace {

class ShippedArt : public ::testing::Test {
 protected:
  void SetUp() override {
    std::ifstream in(QV_ASSETS_DIR "/tiles.txt", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    const TileTextResult result = parseTileText(text.str());
    ASSERT_TRUE(result.ok()) << describe(result.error, "tiles.txt");
    tiles = *result.tiles;
    TableTextReader reader(toSjis(typeTableTextUtf8()));
    reader.readTypeRows(names, table);
  }

  TileSet tiles;
  TypeNames names;
  TypeTable table;
};

TEST_F(ShippedArt, EveryBlockIsHeadedByItsTypesName) {
  for (int type = 0; type < kTypeCount; ++type) {
    const std::string name = sjisToUtf8(names[type]);
    EXPECT_TRUE(tiles[type].label.starts_with(name + " "))
        << "type " << type << ": \"" << tiles[type].label << "\" should start with " << name;
  }
}

TEST_F(ShippedArt, MiniMapColourIsOneOfTheTwoMainColours) {
  for (int type = 0; type < kTypeCount; ++type) {
    std::array<int, 16> uses{};
    for (uint8_t colour : tiles[type].pixels) ++uses[colour];
    std::array<int, 16> order{};
    for (int i = 0; i < 16; ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return uses[a] > uses[b]; });
    const int miniMap = table.integer(type, miniMapColour);
    EXPECT_TRUE(order[0] == miniMap || order[1] == miniMap)
        << "type " << type << ": mini-map colour " << miniMap << " is used " << uses[miniMap]
        << " times; the main colours are " << order[0] << " and " << order[1];
  }
}

TEST_F(ShippedArt, NoTwoTypesShareAPicture) {
  for (int a = 0; a < kTypeCount; ++a)
    for (int b = a + 1; b < kTypeCount; ++b)
      EXPECT_NE(tiles[a].pixels, tiles[b].pixels) << "types " << a << " and " << b;
}

// Roads, rails and the tiles that carry them meet their neighbours at the same pixels on every
// side, so that a line of them reads as one road or one track.
TEST_F(ShippedArt, RoadsAndRailsJoinOnAllFourSides) {
  struct Join {
    int a, b;
    int from, to;  // the band of each edge that the carriageway or the track crosses
  };
  const Join joins[] = {{2, 2, 6, 9},  {2, 31, 6, 9},  {31, 31, 6, 9},
                        {3, 3, 4, 11}, {3, 30, 4, 11}, {30, 30, 4, 11}};
  for (const Join& j : joins) {
    const TilePicture& a = tiles[j.a];
    const TilePicture& b = tiles[j.b];
    for (int i = j.from; i <= j.to; ++i) {
      EXPECT_EQ(a.at(15, i), b.at(0, i)) << j.a << " east into " << j.b << " at " << i;
      EXPECT_EQ(b.at(15, i), a.at(0, i)) << j.b << " east into " << j.a << " at " << i;
      EXPECT_EQ(a.at(i, 15), b.at(i, 0)) << j.a << " south into " << j.b << " at " << i;
      EXPECT_EQ(b.at(i, 15), a.at(i, 0)) << j.b << " south into " << j.a << " at " << i;
    }
  }
}

uint32_t argb(int colour) {
  const Rgb& c = DefaultPalette[colour];
  return 0xFF000000u | static_cast<uint32_t>(c.r) << 16 | static_cast<uint32_t>(c.g) << 8 | c.b;
}

TEST_F(ShippedArt, ContactSheetShowsEachTileEnlargedAndUnderTheHighlight) {
  const std::vector<uint16_t> patterns = packTilePatterns(tiles);
  const Picture sheet = renderContactSheet(tiles, patterns);
  for (int type = 0; type < kTypeCount; ++type) {
    const SheetSpot spot = sheetSpot(type);
    for (int y = 0; y < kTileSize; ++y)
      for (int x = 0; x < kTileSize; ++x) {
        const int colour = tiles[type].at(x, y);
        for (int corner : {0, kSheetScale - 1}) {
          const int px = spot.x + kSheetScale * x + corner;
          const int py = spot.y + kSheetScale * y + corner;
          ASSERT_EQ(sheet.at(px, py), argb(colour)) << "type " << type << " at " << x << "," << y;
          ASSERT_EQ(sheet.at(px + 72, py), argb(colour ^ 4))
              << "highlighted type " << type << " at " << x << "," << y;
        }
      }
  }
}

}  // namespace
}  // namespace qv
