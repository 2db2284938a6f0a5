// The built-in tile type table as text, and the one-pass reader that takes its names, values
// and captions in the order the start-up and the screen layout ask for them.
#include "model/type_table.h"

#include <charconv>
#include <cmath>
#include <utility>

#include "platform/sjis.h"

namespace qv {

namespace {

// 34 type rows (name, then columns 0..24), the category defaults, the category captions and the
// command captions. Each name is padded to 10 bytes of Shift-JIS; 大学 with full-width blanks.
// Kept as stored: the solar plant adds jobs but demolishing it removes none, and trees add no
// jobs but demolishing them removes two (column 18 of types 25 and 28).
constexpr std::string_view kTableText =
    " 海        ,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,"
    "    0,    0,    0,    0,    0,    0,    0,    0,    0,    0,    1,    0\n"
    " 整地      ,    0,    0,    0,    0,    0,   20,    0,    0,    0,    0,    0,    0,    0,"
    "    0,    1,    0,    0,    0,    0,    0,    0,   20,    0,    2,    0\n"
    " 道路      ,    0,    0,    0,    0,    0,    5,    0,    0,    1,    0,    0,    3,    0,"
    "    0,    3,    0,    0,    0,    0,    0,    0,    5,    0,    8,    0\n"
    " 線路      ,    0,    0,    0,    0,    0,    7,    0,    0,    2,    0,    0,    4,    0,"
    "    0,   30,    0,    0,    0,    0,    0,    0,    7,    0,   12,    0\n"
    " 宅地      ,    0,    0,    0,    0,    0,   20,    0,    0,    0,    0,    0,    0,    0,"
    "    0,    5,    7,    0,    0,    0,    0,    0,   20,    0,   10,    0\n"
    " 商業地    ,    0,    0,    0,    0,    0,   15,    0,    0,    0,    0,    0,    0,    0,"
    "    0,    6,   11,    0,    0,    0,    0,    0,   15,    0,    9,    0\n"
    " 工業地    ,    0,    0,    0,    0,    0,   10,    0,    0,    0,    0,    0,    0,    0,"
    "    0,    4,   15,    0,    0,    0,    0,    0,   10,    0,   14,    0\n"
    " 一戸建て  ,    5,    0,    1,    1,    1,    0,    1,    0,    0,   -1,   -1,    2,    1,"
    "    1,    0,    8,    4,    1,    0,   -1,   -1,   20,    1,   10,    1\n"
    " 一戸建て  ,   20,    2,    2,    1,    1,    0,    1,    0,    0,   -1,   -1,    2,    1,"
    "    2,    0,    9,    7,    2,    0,   -2,   -2,   20,    3,   10,    2\n"
    " アパート  ,   80,    6,    3,    1,    2,    0,    2,    0,    0,   -1,   -2,    2,    2,"
    "    3,    0,   10,    8,    4,    0,   -3,   -4,   20,    6,   10,    4\n"
    " マンション,  130,   20,    6,    1,    2,    0,    2,    0,    0,   -1,   -2,    2,    3,"
    "    4,    0,    0,    9,    6,    0,   -4,   -6,   20,   10,   10,    7\n"
    " 自動販売機,    5,    0,    1,    2,    1,    0,    1,    0,    0,   -2,   -1,    3,    0,"
    "    0,    0,   12,    5,    1,    0,   -2,   -1,   20,    0,    9,    0\n"
    " コンビニ  ,   20,    4,    2,    2,    2,    0,    2,    0,    0,   -2,   -2,    3,    0,"
    "    0,    0,   13,   11,    3,    0,   -4,   -3,   20,    0,    9,    0\n"
    " コンビニ  ,   50,   12,    3,    2,    3,    0,    3,    0,    0,   -2,   -3,    3,    0,"
    "    0,    0,   14,   12,    6,    0,   -6,   -6,   20,    0,    9,    0\n"
    " デパート  ,  120,   16,    6,    2,    4,    0,    4,    0,    0,   -2,   -4,    3,    0,"
    "    0,    0,    0,   13,   10,    0,   -8,  -10,   20,    0,    9,    0\n"
    " 工場(小)  ,   10,    0,    1,    3,    3,    0,    0,    1,    0,   -3,   -3,    4,    0,"
    "    0,    0,   16,    6,    0,    1,   -3,   -3,   20,    0,   14,    0\n"
    " 工場(小)  ,   20,    0,    2,    3,    4,    0,    0,    2,    0,   -3,   -4,    4,    0,"
    "    0,    0,   17,   15,    0,    3,   -6,   -7,   20,    0,   14,    0\n"
    " 工場(中)  ,   80,    0,    3,    3,    5,    0,    0,    3,    0,   -3,   -5,    4,    0,"
    "    0,    0,   18,   16,    0,    6,   -9,  -12,   20,    0,   14,    0\n"
    " 工場(大)  ,  110,    0,    6,    3,    6,    0,    0,    4,    0,   -3,   -6,    4,    0,"
    "    0,    0,    0,   17,    0,   10,  -12,  -18,   20,    0,   14,    0\n"
    " 小中学校  ,    0,    0,    0,    4,    5,  500,    5,    0,    0,   -4,   -5,    3,    0,"
    "   -5,   20,    0,    0,    5,    0,   -4,   -5,   30,   -5,    5,    0\n"
    " 大学　　　,    0,    0,    0,    6,    6,  800,    8,    0,    0,   -6,   -6,    4,    0,"
    "  -10,   19,    0,    0,    8,    0,   -6,   -6,   40,  -10,    5,    0\n"
    " 病院      ,    0,    0,    0,    8,    9, 1000,   10,    0,    0,   -8,   -9,    4,    0,"
    "  -10,   22,    0,    0,   10,    0,   -8,   -9,   40,  -10,    7,    0\n"
    " 警察署    ,    0,    0,    0,    8,    9, 2000,   20,    0,    0,   -8,   -9,    4,    0,"
    "  -10,   23,    0,    0,   20,    0,   -8,   -9,   50,  -10,    7,    0\n"
    " 消防署    ,    0,    0,    0,    8,   10, 4000,   40,    0,    0,   -8,  -10,    4,    0,"
    "  -10,   21,    0,    0,   40,    0,   -8,  -10,   60,  -10,    5,    0\n"
    " 公園      ,    0,    0,    0,    1,    1,   10,    2,    0,    0,   -1,   -1,    3,    0,"
    "    0,   24,    0,    0,    2,    0,   -1,   -1,   10,    0,    5,    0\n"
    " 太陽発電所,    0,    0,    0,    0,    0, 1300,    0,    2,    0,  200,    0,    1,    0,"
    "    0,   26,    0,    0,    0,    0,  200,    0,   60,    0,   14,    0\n"
    " 火力発電所,    0,    0,    0,    0,    0, 2500,   -1,    2,    0,  400,    0,    1,    0,"
    "    0,   27,    0,    0,   -1,    2,  400,    0,   60,    0,   14,    0\n"
    " 核融合発電,    0,    0,    0,    0,    0, 3700,   -1,    2,    0,  600,    0,    1,    0,"
    "    0,   25,    0,    0,   -1,    2,  600,    0,   60,    0,   14,    0\n"
    " 木        ,    0,    0,    0,    0,    0,   20,    8,    0,    0,    0,    0,    2,    0,"
    "    0,   29,    0,    0,    8,    2,    0,    0,   10,    0,   10,    0\n"
    " 水        ,    0,    0,    0,    0,    0,   30,    9,    0,    0,    0,    0,    3,    0,"
    "    0,   28,    0,    0,    9,    0,    0,    0,   20,    0,    3,    0\n"
    " 駅(線路)  ,    0,    0,    0,    5,    0,  900,    9,    0,    0,   -5,    0,    4,    0,"
    "    0,   31,    0,    0,    9,    0,   -5,    0,   30,    0,    5,    0\n"
    " バス停    ,    0,    0,    0,    0,    0,  500,    5,    0,    3,    0,    0,    4,    0,"
    "    0,    2,    0,    0,    5,    0,    0,    0,   10,    0,    8,    0\n"
    " アルコロジ,    0,    0,    0,    0,    0, 9000,    0,    0,    0,    0,    0,    0,  300,"
    "  300,   32,    0,    0,    0,    0,    0,    0,  300,  300,   10,  300\n"
    " ポンプ    ,    0,    0,    0,    0,    0,  200,    0,    0,    0,    0,   60,    0,    0,"
    "    0,   33,    0,    0,    0,    0,    0,   60,   10,    0,    3,    0\n"
    "    1,    2,    4,   19,   21,   24,   25,   33,   28,   32\n"
    "\" 破壊\",\" 交通\",\" 用地\",\" 教育\",\" 行政\","
    "\" 公園\",\"発電所\",\"ポンプ\",\" 風景\",\"アルコ\"\n"
    "\"調べる\",\"インフ\",\"セーブ\",\"ロード\",\" WAIT\",\" 終了\"\n";

constexpr char kFullWidthLead = '\x81';
constexpr char kFullWidthBlankTrail = '\x40';

bool isLead(char c) {
  return isLeadByte(static_cast<uint8_t>(c));
}

}  // namespace

std::string_view typeTableTextUtf8() {
  return kTableText;
}

int TypeTable::roundedInteger(float value) {
  return static_cast<int>(std::nearbyint(value));
}

TableTextReader::TableTextReader(std::string sjisText) : text_(std::move(sjisText)) {}

// Length of the character at `at`: two bytes for a Shift-JIS lead byte with a byte after it.
size_t TableTextReader::charLength(size_t at) const {
  return isLead(text_[at]) && at + 1 < text_.size() ? 2 : 1;
}

// Blanks of either width; a line feed or carriage return never ends up inside an item either.
size_t TableTextReader::blankLength(size_t at) const {
  if (at >= text_.size()) return 0;
  const char c = text_[at];
  if (c == ' ' || c == '\t' || c == '\r') return 1;
  if (c == kFullWidthLead && at + 1 < text_.size() && text_[at + 1] == kFullWidthBlankTrail) {
    return 2;
  }
  return 0;
}

// Moves past the delimiter that ends the current item: a comma or the end of the row.
void TableTextReader::skipDelimiter() {
  while (pos_ < text_.size()) {
    const char c = text_[pos_];
    if (c == ',' || c == '\n') {
      ++pos_;
      return;
    }
    pos_ += charLength(pos_);
  }
}

std::string TableTextReader::nextItem() {
  while (size_t n = blankLength(pos_)) pos_ += n;
  if (pos_ >= text_.size()) return {};

  if (text_[pos_] == '"') {
    const size_t start = ++pos_;
    while (pos_ < text_.size() && text_[pos_] != '"' && text_[pos_] != '\n') {
      pos_ += charLength(pos_);
    }
    std::string item = text_.substr(start, pos_ - start);
    if (pos_ < text_.size() && text_[pos_] == '"') ++pos_;
    skipDelimiter();
    return item;
  }

  // Walk forward character by character, so that a trail byte is never taken for a blank.
  const size_t start = pos_;
  size_t end = pos_;
  while (pos_ < text_.size() && text_[pos_] != ',' && text_[pos_] != '\n') {
    if (size_t n = blankLength(pos_)) {
      pos_ += n;
    } else {
      pos_ += charLength(pos_);
      end = pos_;
    }
  }
  if (pos_ < text_.size()) ++pos_;  // the delimiter
  return text_.substr(start, end - start);
}

float TableTextReader::nextReal() {
  return static_cast<float>(nextInteger());
}

int16_t TableTextReader::nextInteger() {
  const std::string item = nextItem();
  int value = 0;
  const char* first = item.data();
  if (!item.empty() && item[0] == '+') ++first;  // from_chars takes a minus sign only
  std::from_chars(first, item.data() + item.size(), value);
  return static_cast<int16_t>(value);
}

void TableTextReader::readTypeRows(TypeNames& names, TypeTable& table) {
  for (int type = 0; type < kTypeCount; ++type) {
    names[type] = nextItem();
    for (int column = 0; column < kColumnCount; ++column) {
      table.values[type][column] = nextReal();
    }
  }
}

void TableTextReader::readCategoryDefaults(CategoryDefaults& defaults) {
  for (int16_t& value : defaults) value = nextInteger();
}

}  // namespace qv
