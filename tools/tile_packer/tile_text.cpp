// Reader of the tile picture text: strict about sizes and digits, so that a slip in a hand edit
// is caught at build time with the line to fix rather than shipped as a broken picture.
#include "tile_packer/tile_text.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <sstream>

namespace qv {

namespace {

// The carriage return counts as blank because lines are split at '\n' alone; trimming then removes
// the '\r' of a CRLF file.
bool isBlank(char c) {
  return c == ' ' || c == '\t' || c == '\r';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// A character for a message: printable ASCII as itself, anything else as its byte value.
std::string shown(char c) {
  // Plain char may be signed, so without this cast byte 0xC3 could be reported as a negative
  // number instead of 195.
  const auto byte = static_cast<unsigned char>(c);
  if (byte >= 0x21 && byte <= 0x7E) return std::string("'") + c + "'";
  return "byte " + std::to_string(byte);
}

// Reads the text line by line, with current_ and rows_ telling which block is open and how far it
// is filled. A step that fails records its message through error() and returns false, which makes
// run() stop at that first fault. The tiles are moved out at the end, so one Reader serves one
// text.
class Reader {
 public:
  TileTextResult run(std::string_view text) {
    int line = 0;
    size_t start = 0;
    while (start < text.size()) {
      size_t end = text.find('\n', start);
      // The last line may lack its newline. A final newline does not open another line, so "a\n"
      // counts as one.
      if (end == std::string_view::npos) end = text.size();
      ++line;
      if (!readLine(line, trim(text.substr(start, end - start)))) return fail();
      start = end + 1;
    }
    lastLine_ = line;
    // No header follows the last block to close it, so it is checked here. This comes before the
    // search for missing types, so a short last tile is reported first.
    if (!finishTile() || !checkComplete()) return fail();
    TileTextResult result;
    result.tiles = std::move(tiles_);
    return result;
  }

 private:
  bool readLine(int line, std::string_view s) {
    if (s.empty() || s.front() == '#') return true;
    // A bare "tile" counts as a header and gets the header message. "tiles 3" does not, and is
    // handled as a picture row.
    if (s.starts_with("tile") && (s.size() == 4 || isBlank(s[4]))) return readHeader(line, s);
    return readRow(line, s);
  }

  bool readHeader(int line, std::string_view s) {
    // The previous block must be checked while current_ and rows_ still describe it.
    if (!finishTile()) return false;
    s = trim(s.substr(4));
    const size_t digitsEnd = s.find_first_not_of("0123456789");
    const std::string_view digits = s.substr(0, digitsEnd);
    int type = -1;
    // A number too large for int also fails here, while 34 converts and is refused by the range
    // check below.
    if (digits.empty() ||
        std::from_chars(digits.data(), digits.data() + digits.size(), type).ec != std::errc{})
      return error(line, "a tile header needs a type number: \"tile <number> <name>\"");
    if (digitsEnd != std::string_view::npos && !isBlank(s[digitsEnd]))
      return error(line, "the type number must be followed by a blank");
    if (type < 0 || type >= kTypeCount)
      return error(line, "tile " + std::to_string(type) + " is not a tile type (0 to " +
                             std::to_string(kTypeCount - 1) + ")");
    if (seen_[type] != 0)
      return error(line, "tile " + std::to_string(type) + " appears twice (first at line " +
                             std::to_string(seen_[type]) + ")");
    // Lines count from 1, which leaves 0 free to mean not seen.
    seen_[type] = line;
    current_ = type;
    rows_ = 0;
    TilePicture& tile = tiles_[type];
    tile.line = line;
    tile.label = digitsEnd == std::string_view::npos ? "" : std::string(trim(s.substr(digitsEnd)));
    return true;
  }

  bool readRow(int line, std::string_view s) {
    if (current_ < 0) return error(line, "a picture row before the first \"tile\" header");
    if (rows_ == kTileSize)
      return error(line, "tile " + std::to_string(current_) + " has more than " +
                             std::to_string(kTileSize) + " rows");
    // Digits are checked before the length, so a stray character is named itself rather than
    // showing up as a wrong row size. Columns count from the first character after any indent.
    for (size_t i = 0; i < s.size(); ++i)
      if (hexDigit(s[i]) < 0)
        return error(line, shown(s[i]) + " at column " + std::to_string(i + 1) +
                               " is not a colour number 0..F");
    if (s.size() != kTileSize)
      return error(line, "a row of " + std::to_string(s.size()) + " pixels, not " +
                             std::to_string(kTileSize));
    TilePicture& tile = tiles_[current_];
    for (int x = 0; x < kTileSize; ++x)
      tile.pixels[rows_ * kTileSize + x] = static_cast<uint8_t>(hexDigit(s[x]));
    ++rows_;
    return true;
  }

  // A block ends at the next header or at the end of the text; it must be whole by then.
  bool finishTile() {
    // The fault only shows at a later line, so the message points back to the header of the
    // incomplete tile.
    if (current_ >= 0 && rows_ != kTileSize)
      return error(tiles_[current_].line, "tile " + std::to_string(current_) + " has " +
                                              std::to_string(rows_) + " rows, not " +
                                              std::to_string(kTileSize));
    return true;
  }

  bool checkComplete() {
    // Reports the lowest missing type. An empty text has lastLine_ 0, which describe() would take
    // for the file as a whole, so the line is raised to 1.
    for (int type = 0; type < kTypeCount; ++type)
      if (seen_[type] == 0)
        return error(std::max(lastLine_, 1), "the text ends without tile " + std::to_string(type));
    return true;
  }

  bool error(int line, std::string message) {
    error_ = {line, std::move(message)};
    return false;
  }

  TileTextResult fail() {
    TileTextResult result;
    result.error = error_;
    return result;
  }

  TileSet tiles_;
  std::array<int, kTypeCount> seen_{};  // header line of each type, 0 while not seen
  int current_ = -1;
  int rows_ = 0;
  int lastLine_ = 0;
  TileTextError error_;
};

}  // namespace

TileTextResult parseTileText(std::string_view text) {
  return Reader().run(text);
}

TileTextResult readTileFile(const std::filesystem::path& path) {
  std::error_code ignored;
  std::ifstream in;
  // Some platforms let a directory be opened as a stream, so other kinds of path are left unopened
  // and end as "cannot be read". The overload with an error code reports failure without throwing.
  if (std::filesystem::is_regular_file(path, ignored)) in.open(path, std::ios::binary);
  std::ostringstream text;
  // For an empty file this sets the fail state of text, not of in, so the parser still runs and
  // reports tile 0 as missing.
  if (in) text << in.rdbuf();
  if (!in.is_open() || in.bad()) return {std::nullopt, {0, "cannot be read"}};
  return parseTileText(text.str());
}

std::string describe(const TileTextError& error, std::string_view source) {
  std::string text(source);
  if (error.line > 0) {
    text += ':';
    text += std::to_string(error.line);
  }
  return text + ": " + error.message;
}

}  // namespace qv
