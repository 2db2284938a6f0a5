// The help's words in one language with the built-in table's figures filled in: the blocks the
// help pages and the player's guide are both laid out from.
#pragma once

#include <string>
#include <vector>

#include "screen/help_figures.h"
#include "texts/text_set.h"

namespace qv {

// One piece of the help, its words in UTF-8 and its figures filled in.
struct HelpBlock {
  enum class Kind { Page, Heading, Text, Terms, Lists, Table };
  Kind kind;
  std::string text;  // the title, the heading, the paragraph
  // Terms: {term, detail}; lists: {term, entry, entry, ...}, an entry never broken between
  // lines; a table: its head first.
  std::vector<std::vector<std::string>> rows;
  std::vector<bool> numeric;  // a table's columns that hold numbers
};

std::vector<HelpBlock> helpBlocks(const TextSet& texts, const BuiltInTable& table);

}  // namespace qv
