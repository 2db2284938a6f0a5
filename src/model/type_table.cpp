// The built-in tile type table as text, and the one-pass reader that takes its names, values
// and captions in the order the start-up and the screen layout ask for them.
#include "model/type_table.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "platform/sjis.h"

namespace qv {

namespace {

// The full-width blank is the byte pair 0x81 0x40 in Shift-JIS. As char constants they compare
// directly with the text's chars, whether or not char is signed.
constexpr char kFullWidthLead = '\x81';
constexpr char kFullWidthBlankTrail = '\x40';

// Lead bytes lie above 0x7F and may be negative as char, so the cast restores the byte value
// before the test.
bool isLead(char c) {
  return isLeadByte(static_cast<uint8_t>(c));
}

}  // namespace

// The view refers to a literal and stays valid for the whole run. The text must be converted to
// Shift-JIS before a TableTextReader gets it, since the reader steps by Shift-JIS lead bytes.
std::string_view typeTableTextUtf8() {
  return kTableText;
}

int TypeTable::roundedInteger(float value) {
  return static_cast<int>(std::nearbyint(value));
}

// pos_ starts at 0 and only moves forward, so the calls must follow the table's order:
// readTypeRows, readCategoryDefaults, then the ten category captions and the six command captions.
// One call too many or too few shifts every later item.
TableTextReader::TableTextReader(std::string sjisText) : text_(std::move(sjisText)) {}

// Length of the character at `at`: two bytes for a Shift-JIS lead byte with a byte after it.
size_t TableTextReader::charLength(size_t at) const {
  // Stepping by whole characters keeps a trail byte from being read as a character of its own: a
  // trail byte 0x81 followed by '@' (0x40) would look like a full-width blank. A lead byte at the
  // very end counts as one, so the position cannot pass the end. The caller must ensure that at is
  // inside the text.
  return isLead(text_[at]) && at + 1 < text_.size() ? 2 : 1;
}

// Blanks of either width; a line feed or carriage return never ends up inside an item either.
size_t TableTextReader::blankLength(size_t at) const {
  // Zero means "no blank here" and also covers the end of the text, which stops the skipping loop
  // in nextItem.
  if (at >= text_.size()) return 0;
  const char c = text_[at];
  // The line feed is left out on purpose: it ends a row, and nextItem must see it as a delimiter.
  // A carriage return counts as a blank, so a row ending in both adds nothing to its last item.
  if (c == ' ' || c == '\t' || c == '\r') return 1;
  // Both bytes must match, because 0x81 also leads other characters.
  if (c == kFullWidthLead && at + 1 < text_.size() && text_[at + 1] == kFullWidthBlankTrail) {
    return 2;
  }
  return 0;
}

// Moves past the delimiter that ends the current item: a comma or the end of the row.
void TableTextReader::skipDelimiter() {
  // Anything between the current position and the delimiter is dropped. Without a delimiter the
  // position ends at the end of the text.
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c == ',' || c == '\n') {
      ++pos_;
      return;
    }
    pos_ += charLength(pos_);
  }
}

// Leaves pos_ just past the item's delimiter, so the next call starts at the following item, in
// the next row if need be. An empty field gives an empty string, and so does each call after the
// text is used up; the caller gets no other sign of the end.
std::string TableTextReader::nextItem() {
  while (size_t n = blankLength(pos_)) pos_ += n;
  if (pos_ >= text_.size()) return {};

  if (text_[pos_] == '"') {
    const size_t start = ++pos_;
    // A comma inside the quotes belongs to the item. A line feed ends it even without a closing
    // quote, so such an item cannot swallow the next row.
    while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\n') {
      pos_ += charLength(pos_);
    }
    std::string item = text_.substr(start, pos_ - start);
    // The closing quote is passed first, then skipDelimiter takes the comma or line feed after it.
    // If the quote was absent, the position already stands on the line feed.
    if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
    skipDelimiter();
    return item;
  }

  // Walk forward character by character, so that a trail byte is never taken for a blank.
  const size_t start = pos_;
  // end marks the place after the last character that is not a blank, while pos_ runs ahead.
  // Blanks within an item survive and those after it are cut: "A B  ," gives "A B".
  size_t end = pos_;
  while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n') {
    // The blank test must come before charLength: otherwise a full-width blank would pass as an
    // ordinary character, move end, and leave the padding of 大学 in its name.
    if (size_t n = blankLength(pos_)) {
      pos_ += n;
    } else {
      pos_ += charLength(pos_);
      end = pos_;
    }
  }
  // The last item of the text may have no delimiter, and then the position stays at the end.
  if (pos_ < text_.size()) ++pos_;  // the delimiter
  return text_.substr(start, end - start);
}

float TableTextReader::nextReal() {
  // Reals are read as whole numbers within 16 bits, which suffices for the table, whose largest
  // value is 9000. A fraction would be cut off: "1.5" would give 1.
  return static_cast<float>(nextInteger());
}

int16_t TableTextReader::nextInteger() {
  const std::string item = nextItem();
  // from_chars leaves value untouched when it finds no number, so an empty or non-numeric item
  // gives 0.
  int value = 0;
  const char* first = item.data();
  if (!item.empty() && item[0] == '+') ++first;  // from_chars takes a minus sign only
  std::from_chars(first, item.data() + item.size(), value);
  // Values must lie within -32768..32767, or the cast wraps: 40000 would become -25536.
  return static_cast<int16_t>(value);
}

// Takes 26 items a type, 884 in all, and must be the first read. In the row of type 2 the sixth
// value, 5, lands in values[2][5], its cost.
void TableTextReader::readTypeRows(TypeNames& names, TypeTable& table) {
  for (int type = 0; type < kTypeCount; ++type) {
    names[type] = nextItem();
    for (int column = 0; column < kColumnCount; ++column) {
      table.values[type][column] = nextReal();
    }
  }
}

void TableTextReader::readCategoryDefaults(CategoryDefaults& defaults) {
  // The row right after the types fills the categories in order: category 0 gets 1 and category 9
  // gets 32. The position then stands at the first caption.
  for (int16_t& value : defaults) value = nextInteger();
}

}  // namespace qv
