// The help as Markdown, for the player's guide.
#include "screen/help.h"

namespace qv {

namespace {

// A table cell: its blanks around it dropped, a bar escaped.
std::string markdownCell(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // A cell of blanks alone becomes empty, so the caller does not put bold marks around nothing.
  if (first == std::string::npos) return {};
  std::string out;
  for (char c : text.substr(first)) {
    // A bare bar would end the cell and shift the ones after it.
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

// Each kind of block ends with an empty line, without which Markdown could run the next paragraph
// into a list or table.
std::string helpMarkdown(const TextSet& texts, const BuiltInTable& table) {
  std::string out;
  for (const HelpBlock& block : helpBlocks(texts, table)) {
    switch (block.kind) {
      case HelpBlock::Kind::Page:
        out += "## " + block.text + "\n\n";
        break;
      case HelpBlock::Kind::Heading:
        out += "### " + block.text + "\n\n";
        break;
      case HelpBlock::Kind::Text:
        out += block.text + "\n\n";
        break;
      case HelpBlock::Kind::Terms:
        for (const auto& row : block.rows) out += "- **" + row[0] + "** " + row[1] + "\n";
        out += "\n";
        break;
      case HelpBlock::Kind::Lists:
        for (const auto& row : block.rows) {
          out += "- **" + row[0] + "** ";
          for (size_t i = 1; i < row.size(); ++i) {
            // The label is cell 0 and the entries start at 1, so the separator comes before the
            // second entry and those after it.
            if (i > 1) out += texts[TextId::listSeparator];
            out += row[i];
          }
          out += "\n";
        }
        out += "\n";
        break;
      case HelpBlock::Kind::Table: {
        for (size_t r = 0; r < block.rows.size(); ++r) {
          const auto& row = block.rows[r];
          // A row below the head whose second cell is empty names a zone; its name is set in bold
          // to stand out from its levels.
          const bool group = r > 0 && row[1].empty();
          out += "|";
          for (const std::string& cell : row) {
            const std::string text = markdownCell(cell);
            out += " " + (group && !text.empty() ? "**" + text + "**" : text) + " |";
          }
          out += "\n";
          // Markdown takes the lines for a table only with this rule right after the head; "---:"
          // sets a column of numbers to the right.
          if (r == 0) {
            out += "|";
            for (bool number : block.numeric) out += number ? " ---: |" : " --- |";
            out += "\n";
          }
        }
        out += "\n";
        break;
      }
    }
  }
  return out;
}

}  // namespace qv
