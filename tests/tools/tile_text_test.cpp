// The tile picture text reader: what it accepts, and that every fault it refuses names its line.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <vector>

#include "tile_packer/tile_text.h"

namespace qv {
namespace {

// Builds a complete tile text in memory, runs parseTileText on it and compares the outcome with
// what the builders put in. Valid texts must give back their labels, header lines and pixels; each
// fault case damages a fresh copy and expects a refusal with a given line and message fragment.
// The helpers' line arithmetic holds only for the plain text of validLines: 17 lines per tile,
// types in rising order, no comments or blank lines. The last test reads from disk instead.
constexpr int kBlockLines = 17;  // header and 16 rows

// Tile t is filled with colour t mod 16 but for its top-left pixel, which is 15 minus that, so a
// picture read into the wrong type or the wrong place shows.
std::vector<std::string> blockLines(int type) {
  // For type 33 the fill is '1' and the corner is 'E' (14). The two can never be equal, because d
  // = 15 - d has no whole solution, so the corner stands out in every tile.
  const char digit = "0123456789ABCDEF"[type % 16];
  const char mark = "0123456789ABCDEF"[15 - type % 16];
  std::vector<std::string> lines{"tile " + std::to_string(type) + " name " + std::to_string(type)};
  for (int row = 0; row < kTileSize; ++row) {
    std::string line(kTileSize, digit);
    if (row == 0) line[0] = mark;
    lines.push_back(line);
  }
  return lines;
}

std::vector<std::string> validLines() {
  std::vector<std::string> lines;
  for (int type = 0; type < kTypeCount; ++type)
    for (std::string& line : blockLines(type)) lines.push_back(std::move(line));
  return lines;
}

std::string join(const std::vector<std::string>& lines, std::string_view end = "\n") {
  std::string text;
  for (const std::string& line : lines) text += line + std::string(end);
  return text;
}

int headerLine(int type) {
  return kBlockLines * type + 1;
}
int rowLine(int type, int row) {
  return headerLine(type) + 1 + row;
}  // row 0..15
// Index into the vector of validLines, which counts from 0, hence one less than the line. Row 0
// minus one more is the tile's header, which the header faults use.
size_t rowIndex(int type, int row) {
  return static_cast<size_t>(rowLine(type, row) - 1);
}

TEST(TileText, ReadsAllTypesWithTheirLabelsAndPixels) {
  const TileTextResult result = parseTileText(join(validLines()));
  ASSERT_TRUE(result.ok()) << describe(result.error, "text");
  for (int type = 0; type < kTypeCount; ++type) {
    const TilePicture& tile = (*result.tiles)[type];
    EXPECT_EQ(tile.label, "name " + std::to_string(type));
    EXPECT_EQ(tile.line, headerLine(type));
    // Colours repeat every 16 types, so tiles 1, 17 and 33 have the same pixels; only the label
    // and line checks tell them apart.
    EXPECT_EQ(tile.at(0, 0), 15 - type % 16) << "type " << type;
    EXPECT_EQ(tile.at(1, 0), type % 16) << "type " << type;
    EXPECT_EQ(tile.at(15, 15), type % 16) << "type " << type;
  }
}

TEST(TileText, AcceptsCommentsBlankLinesCrLfIndentLowerCaseAndAnyOrder) {
  std::vector<std::string> lines{"# a comment before everything", ""};
  for (int type = kTypeCount - 1; type >= 0; --type) {
    std::vector<std::string> block = blockLines(type);
    block.insert(block.begin() + 5, "   # a comment inside the block");
    block.insert(block.begin() + 9, "");
    // Index 2 is row 1, still in its place because both insertions above went in further down. The
    // blanks around it must not count as pixels.
    block[2] = "  " + block[2] + "\t";
    for (std::string& line : block) lines.push_back(line);
  }
  // Only lines that start with a digit character are lowered. The indented row 1 keeps its
  // capitals, so each block from type 10 to 15 mixes both cases; at(7, 1) below looks at that row.
  std::vector<std::string> withLower = lines;
  for (std::string& line : withLower)
    if (!line.starts_with("tile") && !line.starts_with("#") && !line.starts_with(" "))
      for (char& c : line) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));

  const TileTextResult result = parseTileText(join(withLower, "\r\n"));
  ASSERT_TRUE(result.ok()) << describe(result.error, "text");
  for (int type = 0; type < kTypeCount; ++type) {
    const TilePicture& tile = (*result.tiles)[type];
    EXPECT_EQ(tile.at(0, 0), 15 - type % 16) << "type " << type;
    EXPECT_EQ(tile.at(7, 1), type % 16) << "type " << type;
    EXPECT_EQ(tile.at(15, 15), type % 16) << "type " << type;
  }
}

struct FaultCase {
  const char* what;
  std::function<void(std::vector<std::string>&)> spoil;
  int line;
  const char* says;
};

TEST(TileText, RefusesEveryFaultNamingItsLine) {
  // 17 * 34 = 578. A missing tile is noticed only at the end of the text, so its case expects the
  // last line left, 561.
  const int lastLine = kBlockLines * kTypeCount;
  const std::vector<FaultCase> cases = {
      {"missing tile",
       [](auto& l) { l.erase(l.begin() + headerLine(7) - 1, l.begin() + headerLine(8) - 1); },
       lastLine - kBlockLines, "without tile 7"},
      {"duplicate tile",
       [](auto& l) {
         for (std::string& line : blockLines(3)) l.push_back(line);
       },
       lastLine + 1, "tile 3 appears twice (first at line 52)"},
      {"bad digit", [](auto& l) { l[rowIndex(10, 5)] = "0000G00000000000"; }, rowLine(10, 5),
       "'G' at column 5 is not a colour number"},
      {"blank inside a row", [](auto& l) { l[rowIndex(4, 0)] = "00000000 0000000"; }, rowLine(4, 0),
       "byte 32 at column 9"},
      {"short row", [](auto& l) { l[rowIndex(2, 0)] = std::string(15, '1'); }, rowLine(2, 0),
       "a row of 15 pixels, not 16"},
      {"long row", [](auto& l) { l[rowIndex(33, 15)] = std::string(17, '1'); }, rowLine(33, 15),
       "a row of 17 pixels, not 16"},
      {"too few rows", [](auto& l) { l.erase(l.begin() + static_cast<long>(rowIndex(12, 15))); },
       headerLine(12), "tile 12 has 15 rows, not 16"},
      {"too few rows in the last block", [](auto& l) { l.pop_back(); }, headerLine(33),
       "tile 33 has 15 rows, not 16"},
      {"too many rows",
       [](auto& l) { l.insert(l.begin() + headerLine(21) - 1, std::string(16, '0')); },
       rowLine(20, 15) + 1, "tile 20 has more than 16 rows"},
      {"type out of range", [](auto& l) { l[rowIndex(5, 0) - 1] = "tile 34 spare"; }, headerLine(5),
       "tile 34 is not a tile type (0 to 33)"},
      {"header without a number", [](auto& l) { l[rowIndex(6, 0) - 1] = "tile road"; },
       headerLine(6), "needs a type number"},
      {"number run into the name", [](auto& l) { l[rowIndex(6, 0) - 1] = "tile 6road"; },
       headerLine(6), "followed by a blank"},
      {"row before the first header", [](auto& l) { l.insert(l.begin(), std::string(16, '0')); }, 1,
       "before the first \"tile\" header"},
  };
  for (const FaultCase& c : cases) {
    // Each case starts from an undamaged text, so the faults do not add up and the expected line
    // depends on one change alone.
    std::vector<std::string> lines = validLines();
    c.spoil(lines);
    const TileTextResult result = parseTileText(join(lines));
    ASSERT_FALSE(result.ok()) << c.what;
    EXPECT_EQ(result.error.line, c.line) << c.what << ": " << result.error.message;
    EXPECT_NE(result.error.message.find(c.says), std::string::npos)
        << c.what << ": " << result.error.message;
  }
}

TEST(TileText, EmptyTextIsRefusedAtItsFirstLine) {
  const TileTextResult result = parseTileText("");
  ASSERT_FALSE(result.ok());
  EXPECT_EQ(result.error.line, 1);
  EXPECT_EQ(describe(result.error, "tiles.txt"), "tiles.txt:1: the text ends without tile 0");
}

TEST(TileText, AFileIsReadWholeOrRefusedAsAWhole) {
  const TileTextResult shipped = readTileFile(QV_ASSETS_DIR "/tiles.txt");
  EXPECT_TRUE(shipped.ok()) << describe(shipped.error, "tiles.txt");
  // A directory is tried as well as a missing path, since on some platforms it opens like a file
  // and fails only when read. Neither fault has a line, so the description leaves the number out.
  for (const char* path : {"/no/such/tiles.txt", QV_ASSETS_DIR}) {
    const TileTextResult missing = readTileFile(path);
    ASSERT_FALSE(missing.ok()) << path;
    EXPECT_EQ(describe(missing.error, "x.txt"), "x.txt: cannot be read") << path;
  }
}

}  // namespace
}  // namespace qv
