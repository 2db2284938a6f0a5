// The screen services: two 640 x 400 pages of colour numbers, the fixed palette, the pen, and the
// 80 x 25 Shift-JIS text layer with its cursor, wrapping and scrolling. Plain memory: the same
// code runs in a window, headless and in tests. Argument faults throw
// FatalError{kArgumentOutOfRange}.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/portable.h"

namespace qv {

constexpr int kScreenWidth = 640;
constexpr int kScreenHeight = 400;
constexpr int kTextRows = 25;
constexpr int kTextColumns = 80;
constexpr int kPagePixels = kScreenWidth * kScreenHeight;

struct Point {
  int x = 0;
  int y = 0;
  bool operator==(const Point&) const = default;
};

// A rectangle of pixels, both corners inside it.
struct Box {
  Point from;
  Point to;
};

enum class DrawMode { Opaque, Xor };

// The 16 colour numbers by what they show: bits 0, 1 and 2 blue, green and red at full
// strength, 8 a dark grey, 9 to 15 the same colours at two thirds (15 the panels' light grey).
namespace palette {
enum Colour : int {
  kBlack,
  kBlue,
  kGreen,
  kCyan,
  kRed,
  kMagenta,
  kYellow,
  kWhite,
  kGrey,
  kLightGrey = 15,
};
}  // namespace palette

// RGB of the 16 colour numbers (each component 0..255, the 4-bit value times 17).
struct Rgb {
  uint8_t r, g, b;
};
extern const std::array<Rgb, 16> DefaultPalette;
// The eight text colours, fixed, not following the palette.
extern const std::array<Rgb, 8> TextColours;

// One cell of the text layer. A full-width character takes two cells: both hold the two
// Shift-JIS bytes (lead << 8 | trail), the left marked FullLeft, the right FullRight.
struct TextCell {
  enum Kind : uint8_t { Half, FullLeft, FullRight };
  uint16_t code = ' ';
  uint8_t colour = 7;
  Kind kind = Half;
  // Compared as one word: printing compares every cell before it writes it.
  bool operator==(const TextCell& other) const {
    return bitCast<uint32_t>(*this) == bitCast<uint32_t>(other);
  }
};
static_assert(sizeof(TextCell) == 4);

// Bytes of an image of w x h pixels in the ScreenImage layout: header words plus bit-plane rows.
constexpr size_t imageBytes(int w, int h) {
  return 4 + 4 * static_cast<size_t>((w + 7) / 8) * h;
}

class Screen {
 public:
  Screen();

  // --- graphics (all on drawPage) ---
  void clearScreen();
  void resetTextWindow();
  void showPage(int page);
  void setTextColour(int colour);
  void drawLine(Point first, Point second, int colour);
  void drawLineTo(Point second, int colour);    // first point left out: from pen
  void drawLineBy(int dx, int dy, int colour);  // from pen to pen + (dx, dy)
  void drawBox(Point first, Point second, int colour);
  void fillBox(Point first, Point second, int colour);
  void setPixel(Point point, int colour);
  // Error 5 when the buffer from startWord is too short for the rectangle's image.
  void captureImage(Point first, Point second, std::span<uint16_t> buffer, size_t startWord);
  // Error 5 when the image's bottom-right pixel lies outside the screen.
  void drawImage(Point point, std::span<const uint16_t> buffer, size_t startWord, DrawMode mode);

  // --- text ---
  void moveCursor(int row, int column);  // row 1..25, column 1..80, else kArgumentOutOfRange
  void printText(std::string_view sjis, bool lineEnd);
  void printBlanks(int n);
  void lineEnd();  // column 1 of the next row, scrolling the window at its bottom row

  // --- reading back (hosts, composition, tests) ---
  uint8_t pixel(int page, int x, int y) const {
    return pages_[static_cast<size_t>(page) * kPagePixels + y * kScreenWidth + x];
  }
  uint8_t pixel(int x, int y) const { return pixel(drawPage_, x, y); }
  std::span<const uint8_t> page(int page) const {
    return std::span<const uint8_t>(pages_).subspan(static_cast<size_t>(page) * kPagePixels,
                                                    kPagePixels);
  }
  int drawPage() const { return drawPage_; }
  int displayPage() const { return displayPage_; }
  Point pen() const { return pen_; }
  const TextCell& cell(int row, int column) const { return text_[row - 1][column - 1]; }
  int cursorRow() const { return cursorRow_; }
  int cursorColumn() const { return cursorColumn_; }
  int textColour() const { return textColour_; }
  // The Shift-JIS bytes shown on a text row, blanks included (80 bytes, full-width as two).
  std::string rowText(int row) const;
  // Grows only when what is shown changes: pixels of the shown page, a text cell's character or
  // colour, a page switch. Redrawing or reprinting what is already there does not count.
  uint64_t changeCount() const { return changes_; }

 private:
  void putHalf(uint8_t byte);
  void putFull(uint16_t code);
  void writeCell(int row, int column, const TextCell& cell);
  void blankPartner(int row, int column);
  void beforeItem();
  void nextRow();
  void scrollWindow();
  void plot(int x, int y, int colour);
  void horizontalRun(int x1, int x2, int y, int colour);
  void verticalRun(int x, int y1, int y2, int colour);
  uint8_t* drawPixels() { return pages_.data() + static_cast<size_t>(drawPage_) * kPagePixels; }
  bool drawPageShown() const { return drawPage_ == displayPage_; }

  std::vector<uint8_t> pages_;  // both pages, page 0 first, one colour number per byte
  std::array<std::array<TextCell, kTextColumns>, kTextRows> text_{};
  int drawPage_ = 0;
  int displayPage_ = 0;
  Point pen_{320, 200};
  int textColour_ = 7;
  int cursorRow_ = 1;
  int cursorColumn_ = 1;
  int windowTop_ = 1;
  int windowBottom_ = kTextRows;
  uint64_t changes_ = 0;
};

// The shown picture: displayPage through DefaultPalette, with every glyph pixel of the text
// layer painted in its text colour. `pixels` holds 640 x 400 values 0xFFRRGGBB, row by row.
void composeFrame(const Screen& screen, std::span<uint32_t> pixels);

// Where a picture goes: a file the player named (a script's shot), or a new file of the game
// directory (a screenshot), which is made exclusively and never through a link.
enum class PngFile { PlayersFile, NewFile };

// Writes composed pixels (as above) as an RGB PNG: 0, or the system's error code (EINVAL for a
// picture that does not fit its size).
int writePngFile(const std::string& path, std::span<const uint32_t> pixels, int width, int height,
                 PngFile file);
// The same for a file the player named; false on any failure.
inline bool writePng(const std::string& path, std::span<const uint32_t> pixels, int width,
                     int height) {
  return writePngFile(path, pixels, width, height, PngFile::PlayersFile) == 0;
}

}  // namespace qv
