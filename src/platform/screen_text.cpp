// The 80 x 25 text layer: the cursor, printing of Shift-JIS bytes with its wrapping at column
// 81, full-width characters that never split, and the scrolling of the text window.
#include <algorithm>

#include "platform/errors.h"
#include "platform/screen.h"
#include "platform/sjis.h"

namespace qv {

namespace {

constexpr TextCell blankCell(int colour) {
  return TextCell{' ', static_cast<uint8_t>(colour), TextCell::Half};
}

}  // namespace

void Screen::writeCell(int row, int column, const TextCell& cell) {
  TextCell& target = text_[row - 1][column - 1];
  if (target == cell) return;
  target = cell;
  ++changes_;
}

// A character written over one half of a full-width character leaves the other half as a
// blank: half a glyph cannot be shown, and a lone half would confuse what the row holds.
void Screen::blankPartner(int row, int column) {
  const TextCell& cell = text_[row - 1][column - 1];
  if (cell.kind == TextCell::FullLeft && column < kTextColumns)
    writeCell(row, column + 1, blankCell(cell.colour));
  else if (cell.kind == TextCell::FullRight && column > 1)
    writeCell(row, column - 1, blankCell(cell.colour));
}

void Screen::moveCursor(int row, int column) {
  if (row < 1 || row > kTextRows || column < 1 || column > kTextColumns)
    throw FatalError{kArgumentOutOfRange};
  cursorRow_ = row;
  cursorColumn_ = column;
}

void Screen::scrollWindow() {
  auto top = text_.begin() + (windowTop_ - 1);
  auto bottom = text_.begin() + windowBottom_;  // one past the bottom row
  const auto blankRow = [this] {
    std::array<TextCell, kTextColumns> row;
    row.fill(blankCell(textColour_));
    return row;
  }();
  bool changed = false;
  for (auto row = top; row + 1 < bottom; ++row) {
    changed |= *row != *(row + 1);
    *row = *(row + 1);
  }
  changed |= *(bottom - 1) != blankRow;
  *(bottom - 1) = blankRow;
  if (!changed) return;
  ++changes_;
}

void Screen::nextRow() {
  cursorColumn_ = 1;
  if (cursorRow_ >= windowBottom_)
    scrollWindow();
  else
    ++cursorRow_;
}

void Screen::lineEnd() {
  nextRow();
}

void Screen::beforeItem() {
  if (cursorColumn_ > kTextColumns) nextRow();
}

void Screen::putHalf(uint8_t byte) {
  if (cursorColumn_ > kTextColumns) nextRow();
  const TextCell cell{byte, static_cast<uint8_t>(textColour_), TextCell::Half};
  if (text_[cursorRow_ - 1][cursorColumn_ - 1] != cell) {
    blankPartner(cursorRow_, cursorColumn_);
    writeCell(cursorRow_, cursorColumn_, cell);
  }
  ++cursorColumn_;
}

void Screen::putFull(uint16_t code) {
  if (cursorColumn_ >= kTextColumns) nextRow();
  const auto colour = static_cast<uint8_t>(textColour_);
  const TextCell left{code, colour, TextCell::FullLeft};
  const TextCell right{code, colour, TextCell::FullRight};
  TextCell* cells = &text_[cursorRow_ - 1][cursorColumn_ - 1];
  if (cells[0] != left || cells[1] != right) {
    if (cells[0].kind == TextCell::FullRight) blankPartner(cursorRow_, cursorColumn_);
    if (cells[1].kind == TextCell::FullLeft) blankPartner(cursorRow_, cursorColumn_ + 1);
    writeCell(cursorRow_, cursorColumn_, left);
    writeCell(cursorRow_, cursorColumn_ + 1, right);
  }
  cursorColumn_ += 2;
}

void Screen::printText(std::string_view sjis, bool lineEnd) {
  beforeItem();
  const auto* p = reinterpret_cast<const uint8_t*>(sjis.data());
  const uint8_t* const end = p + sjis.size();
  while (p < end) {
    const uint8_t byte = *p;
    if (isLeadByte(byte) && p + 1 < end) {
      putFull(static_cast<uint16_t>(byte << 8 | p[1]));
      p += 2;
      continue;
    }
    // A lead byte without its second byte stands alone, as a cell without a glyph.
    putHalf(byte);
    ++p;
  }
  if (lineEnd) nextRow();
}

void Screen::printBlanks(int n) {
  beforeItem();
  const int count = n < 0 ? 0 : n % kTextColumns;
  for (int i = 0; i < count; ++i) putHalf(' ');
}

std::string Screen::rowText(int row) const {
  std::string text;
  text.reserve(kTextColumns);
  for (const TextCell& cell : text_[row - 1]) {
    switch (cell.kind) {
      case TextCell::Half:
        text += static_cast<char>(cell.code);
        break;
      case TextCell::FullLeft:
        text += static_cast<char>(cell.code >> 8);
        text += static_cast<char>(cell.code & 0xFF);
        break;
      case TextCell::FullRight:
        break;
    }
  }
  return text;
}

}  // namespace qv
