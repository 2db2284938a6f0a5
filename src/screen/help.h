// The help pages (F1) and the player's guide: a language's words laid out with the figures of
// the built-in table, so that neither can drift from the game. The figures are in
// help_figures, the filled-in blocks in help_blocks; this lays them out.
#pragma once

#include <string>
#include <vector>

#include "platform/text_page.h"
#include "screen/help_blocks.h"

namespace qv {

// The blocks on pages of 80 x 25 cells in Shift-JIS: the page's title on the first row, the
// footer on the last, a block that does not fit moved whole onto a page of its own.
std::vector<TextPage> helpPages(const TextSet& texts);

// The same help as Markdown (UTF-8): a page is a section, a list of terms a bulleted list, a
// table a Markdown table.
std::string helpMarkdown(const TextSet& texts, const BuiltInTable& table);

}  // namespace qv
