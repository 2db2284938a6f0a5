// A page of text a host shows over the game's picture (the help screen): Shift-JIS rows drawn
// with the game's own glyphs, never into the game's pages.
#pragma once

#include <string>
#include <vector>

namespace qv {

constexpr int kTextPageRows = 25;
constexpr int kTextPageColumns = 80;

struct TextPage {
  // Up to 25 rows of up to 80 columns each, Shift-JIS bytes; what lies beyond is not shown.
  std::vector<std::string> rows;
};

}  // namespace qv
