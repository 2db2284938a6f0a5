// The help laid out as pages of the text layer: 80 x 25 cells in Shift-JIS, a block that does
// not fit moved whole onto a page of its own.
#include <algorithm>

#include "platform/sjis.h"
#include "platform/text_wrap.h"
#include "screen/help.h"

namespace qv {

namespace {

constexpr int kWidth = kTextPageColumns;
constexpr int kFirstContentRow = 2;  // rows already taken by the title and a blank row
constexpr int kLastContentRow = kTextPageRows - 1;  // the footer has the last row
// A term wider than this gets a line of its own, so that one long term does not narrow the details
// of all the others.
constexpr int kWidestTerm = 24;

// Widths are counted in screen columns, and a blank is one column and one byte. Text already wide
// enough is returned unchanged, not cut.
std::string padded(std::string sjis, int columns) {
  if (textColumns(sjis) < columns) sjis.append(columns - textColumns(sjis), ' ');
  return sjis;
}

// The text is converted first because the wrapping counts columns of Shift-JIS.
std::vector<std::string> wrapped(const std::string& utf8, int columns) {
  return wrapText(toSjis(utf8), columns, LineBreaks::BetweenWords);
}

// Working by bytes cannot split a two-byte character: the second byte in Shift-JIS is never a
// blank.
std::string trimmedRight(std::string sjis) {
  while (!sjis.empty() && sjis.back() == ' ') sjis.pop_back();
  return sjis;
}

// Entries one after the other, the separator after each but the last, a line broken only
// between entries (or inside one wider than a whole line).
std::vector<std::string> packed(const std::vector<std::string>& utf8Entries,
                                const std::string& separator, int columns) {
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < utf8Entries.size(); ++i) {
    std::string piece = toSjis(utf8Entries[i]);
    if (i + 1 < utf8Entries.size()) piece += separator;
    // Blanks at the end of a piece do not count, since they are trimmed if the line ends there. In
    // 20 columns, a line of 12 still takes a piece of 9 that ends in a blank: 12 + 8 is 20.
    if (!line.empty() && textColumns(line) + textColumns(trimmedRight(piece)) > columns) {
      lines.push_back(trimmedRight(line));
      line.clear();
    }
    // Here `line` is empty: had it held text, the test above would have moved it out already. The
    // full parts become lines, and the last one stays open, with a blank after it, for the next
    // entry.
    if (textColumns(trimmedRight(piece)) > columns) {
      std::vector<std::string> parts = wrapText(piece, columns, LineBreaks::BetweenWords);
      for (size_t k = 0; k + 1 < parts.size(); ++k) lines.push_back(parts[k]);
      piece = parts.back() + " ";
    }
    line += piece;
  }
  if (!line.empty()) lines.push_back(trimmedRight(line));
  return lines;
}

std::vector<std::string> termLines(const HelpBlock& block, const std::string& separator) {
  int termWidth = 0;
  for (const auto& row : block.rows) {
    termWidth = std::max(termWidth, textColumns(toSjis(row[0])));
  }
  // The 2 is the gap between term and detail. With terms of 10 and 30 columns the detail starts at
  // column 26 and has 54 of the 80 columns; the wider term goes on its own line.
  termWidth = std::min(termWidth, kWidestTerm) + 2;
  std::vector<std::string> lines;
  for (const auto& row : block.rows) {
    const std::string term = toSjis(row[0]);
    std::vector<std::string> detail =
        block.kind == HelpBlock::Kind::Lists
            ? packed({row.begin() + 1, row.end()}, separator, kWidth - termWidth)
            : wrapped(row[1], kWidth - termWidth);
    // An empty detail still needs one line, as detail[0] is joined to the term below.
    if (detail.empty()) detail.emplace_back();
    if (textColumns(term) > termWidth - 2) {
      lines.push_back(term);
      for (const std::string& line : detail) lines.push_back(std::string(termWidth, ' ') + line);
      continue;
    }
    lines.push_back(padded(term, termWidth) + detail[0]);
    for (size_t i = 1; i < detail.size(); ++i) {
      lines.push_back(std::string(termWidth, ' ') + detail[i]);
    }
  }
  return lines;
}

// Columns two apart, numbers to the right; the last column takes what room is left and wraps.
std::vector<std::string> tableLines(const HelpBlock& block) {
  // The head decides the number of columns, so the block must have at least one row, and no row
  // may be shorter than the head.
  const size_t columns = block.rows.front().size();
  std::vector<int> widths(columns, 0);
  for (const auto& row : block.rows) {
    // The last column is not measured, because it wraps into the rest of the line. With widths of
    // 12 and 5 `used` is 21, which leaves it 59 of 80 columns.
    for (size_t c = 0; c + 1 < columns; ++c) {
      widths[c] = std::max(widths[c], textColumns(toSjis(row[c])));
    }
  }
  int used = 0;
  for (size_t c = 0; c + 1 < columns; ++c) used += widths[c] + 2;
  std::vector<std::string> lines;
  for (const auto& row : block.rows) {
    std::string line;
    for (size_t c = 0; c + 1 < columns; ++c) {
      const std::string cell = toSjis(row[c]);
      // Never negative, since the width is that of the widest cell in the column.
      const int room = widths[c] - textColumns(cell);
      line += block.numeric[c] ? std::string(room, ' ') + cell : cell + std::string(room, ' ');
      line += "  ";
    }
    std::vector<std::string> last = wrapped(row[columns - 1], kWidth - used);
    // With nothing in the last column the padding would only leave blanks at the end of the line.
    if (last.empty()) {
      while (!line.empty() && line.back() == ' ') line.pop_back();
      lines.push_back(line);
      continue;
    }
    lines.push_back(line + last[0]);
    for (size_t i = 1; i < last.size(); ++i) lines.push_back(std::string(used, ' ') + last[i]);
  }
  return lines;
}

std::vector<std::string> blockLines(const HelpBlock& block, const TextSet& texts) {
  const std::string separator = toSjis(texts[TextId::listSeparator]);
  switch (block.kind) {
    case HelpBlock::Kind::Heading:
      return {toSjis(std::string(texts[TextId::helpHeading]) + block.text)};
    case HelpBlock::Kind::Text:
      return wrapped(block.text, kWidth);
    case HelpBlock::Kind::Terms:
    case HelpBlock::Kind::Lists:
      return termLines(block, separator);
    case HelpBlock::Kind::Table:
      return tableLines(block);
    // A page block has no lines of its own; helpPages starts the page instead of adding the block.
    case HelpBlock::Kind::Page:
      break;
  }
  return {};
}

// Fills pages from the top down. A page is created with its title and a blank row, `add` puts rows
// below them, and `finish` adds the footers and hands the pages over, so it comes last and once.
class PageSetter {
 public:
  explicit PageSetter(const TextSet& texts) : texts_(texts) {}

  void startPage(const std::string& title) {
    // The title is kept for the pages that continue this one. `add` passes title_ itself, which
    // makes this a self-assignment; std::string allows it.
    title_ = title;
    pages_.push_back(TextPage{{toSjis(std::string(texts_[TextId::helpTitle]) + title), ""}});
  }

  // Blocks kept together on one page (a heading and the block after it), a blank row before
  // them unless they open the page.
  void add(const std::vector<const HelpBlock*>& unit) {
    // Blocks that come before the first page item get a page without a title of its own.
    if (pages_.empty()) startPage("");
    std::vector<std::string> lines;
    for (const HelpBlock* block : unit) {
      for (std::string& line : blockLines(*block, texts_)) {
        lines.push_back(std::move(line));
      }
    }
    const bool top = rows() == kFirstContentRow;
    // The 1 is the blank row before the unit. With 20 rows taken 4 are left, so a unit of 3 lines
    // still fits and one of 4 opens a new page.
    if (!top && static_cast<int>(lines.size()) + 1 > kLastContentRow - rows()) {
      startPage(title_);
    } else if (!top) {
      pages_.back().rows.emplace_back();
    }
    for (std::string& line : lines) {
      // A unit too long even for an empty page runs on over further pages under the same title.
      if (rows() >= kLastContentRow) startPage(title_);
      pages_.back().rows.push_back(std::move(line));
    }
  }

  std::vector<TextPage> finish() {
    for (TextPage& page : pages_) {
      // Short pages are filled up with empty rows so that the footer lands on the last row.
      // Nothing is cut, as `add` stops before that row.
      page.rows.resize(kTextPageRows - 1);
      page.rows.push_back(toSjis(texts_[TextId::helpFooter]));
    }
    return std::move(pages_);
  }

 private:
  int rows() const { return static_cast<int>(pages_.back().rows.size()); }

  const TextSet& texts_;
  std::vector<TextPage> pages_;
  std::string title_;
};

}  // namespace

std::vector<TextPage> helpPages(const TextSet& texts) {
  PageSetter setter(texts);
  const std::vector<HelpBlock> blocks = helpBlocks(texts, readBuiltInTable());
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].kind == HelpBlock::Kind::Page) {
      setter.startPage(blocks[i].text);
      continue;
    }
    // The unit points into `blocks`, which must not change while pages are being set.
    std::vector<const HelpBlock*> unit = {&blocks[i]};
    const bool heading = blocks[i].kind == HelpBlock::Kind::Heading;
    // A heading takes the next block along, so that it is not left alone at the foot of a page.
    // Before a new page or at the end there is nothing to take.
    if (heading && i + 1 < blocks.size() && blocks[i + 1].kind != HelpBlock::Kind::Page) {
      unit.push_back(&blocks[++i]);
    }
    setter.add(unit);
  }
  return setter.finish();
}

}  // namespace qv
