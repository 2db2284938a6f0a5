// The help pages (F1) and the player's guide: a language's words laid out with the figures of
// the built-in table, so that neither can drift from the game.
#pragma once

#include <string>
#include <vector>

#include "model/type_table.h"
#include "platform/text_page.h"
#include "texts/text_set.h"

namespace qv {

// The built-in table as start-up reads it.
struct BuiltInTable {
  TypeTable table;
  TypeNames names;  // Shift-JIS, as the table names them
  CategoryDefaults categoryDefaults{};
};
BuiltInTable readBuiltInTable();

// The buildable types, category by category, each category's in the order a right click
// steps through them.
std::vector<std::vector<int>> categoryTypes(const BuiltInTable& table);

// A building whose removal does not take back exactly what it gave: the table's total for a
// need differs from what the building (with the levels below it) added. `left` is what stays
// on the map or in the city's totals once it is removed.
struct RemovalGap {
  enum Need { LandValue, Jobs, Power, Water, People, Tax };
  int type;
  Need need;
  int left;
};
std::vector<RemovalGap> removalGaps(const BuiltInTable& table);

// A figure with its sign: "+5", "-1", "0".
std::string signedNumber(int value);

// One piece of the help, its words in UTF-8 and its figures filled in.
struct HelpBlock {
  enum class Kind { Page, Heading, Text, Terms, Lists, Table };
  Kind kind;
  std::string text;  // the title, the heading, the paragraph
  // Terms: {term, detail}; lists: {term, entry, entry, ...}, an entry never broken between
  // lines; a table: its head first.
  std::vector<std::vector<std::string>> rows;
  std::vector<bool> numeric;                   // a table's columns that hold numbers
};

std::vector<HelpBlock> helpBlocks(const TextSet& texts, const BuiltInTable& table);

// The blocks on pages of 80 x 25 cells in Shift-JIS: the page's title on the first row, the
// footer on the last, a block that does not fit moved whole onto a page of its own.
std::vector<TextPage> helpPages(const TextSet& texts);

// The same help as Markdown (UTF-8): a page is a section, a list of terms a bulleted list, a
// table a Markdown table.
std::string helpMarkdown(const TextSet& texts, const BuiltInTable& table);

}  // namespace qv
