// The tile pictures in their editable text form: one block per tile type, a header line
// "tile <number> <label>" and 16 rows of 16 hex colour numbers.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "model/type_table.h"

namespace qv {

constexpr int kTileSize = 16;

struct TilePicture {
  std::string label;  // the header's text after the number (name and meaning, UTF-8)
  int line = 0;       // line of the header
  std::array<uint8_t, kTileSize * kTileSize> pixels{};  // colour numbers 0..15, row by row

  int at(int x, int y) const { return pixels[y * kTileSize + x]; }
};

using TileSet = std::array<TilePicture, kTypeCount>;

struct TileTextError {
  int line = 0;  // 1-based line of the text that the message is about
  std::string message;
};

// Either the 34 pictures or the first fault found.
struct TileTextResult {
  std::optional<TileSet> tiles;
  TileTextError error;

  bool ok() const { return tiles.has_value(); }
};

// Reads the whole text. Blank lines and lines starting with '#' are skipped anywhere; every type
// 0..33 must appear exactly once, in any order, with exactly 16 rows of exactly 16 digits 0..F.
TileTextResult parseTileText(std::string_view text);

// Reads and parses the text of a file; a file that cannot be read is a fault of line 0.
TileTextResult readTileFile(const std::filesystem::path& path);

// "<source>:<line>: <message>", the form compilers use, so editors jump to the line; for line
// 0 (the file as a whole) "<source>: <message>".
std::string describe(const TileTextError& error, std::string_view source);

}  // namespace qv
