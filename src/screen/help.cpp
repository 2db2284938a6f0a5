// The help: the language's items, their placeholders filled from the built-in table, the growth
// table and the lists of what each building gives made from its rows; then laid out as pages of
// the text layer or written as Markdown.
#include "screen/help.h"

#include <algorithm>
#include <array>
#include <stdexcept>
#include <string_view>

#include "platform/sjis.h"
#include "platform/text_wrap.h"

namespace qv {

namespace {

// The columns a help text may name, as the table names them.
struct NamedColumn {
  std::string_view name;
  Column column;
};
// The names a placeholder may use before its colon. HelpMaker::fill searches this list from the
// start and throws for a name that is not in it, so a column has to be entered here before a help
// text can show it.
constexpr NamedColumn kNamedColumns[] = {
    {"minLandValue", minLandValue},
    {"minJobs", minJobs},
    {"minTransport", minTransport},
    {"minPower", minPower},
    {"minWater", minWater},
    {"cost", cost},
    {"landValueEffect", landValueEffect},
    {"jobsEffect", jobsEffect},
    {"transportEffect", transportEffect},
    {"powerEffect", powerEffect},
    {"waterEffect", waterEffect},
    {"radius", radius},
    {"populationEffect", populationEffect},
    {"incomeEffect", incomeEffect},
};

// Empty parts are kept, so "a||b" gives three parts and an empty text gives one empty part;
// callers may rely on a first part. The parts are views into `text`, which has to outlive them.
std::vector<std::string_view> split(std::string_view text, char separator = '|') {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    // For the last part `end` is npos, and the huge count that results is cut by substr to what is
    // left of the text.
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}


// Replaces each {key} by its value; `lookup` gives it, or throws for a key it does not know.
template <class Lookup>
std::string filled(std::string_view text, Lookup lookup) {
  // One pass from left to right. A value that was put in is not searched again, so braces inside
  // it stay as they are, and a closing brace with no open one before it is copied like other text.
  std::string out;
  for (size_t i = 0; i < text.size();) {
    const size_t open = text.find('{', i);
    if (open == std::string_view::npos) {
      out += text.substr(i);
      break;
    }
    const size_t close = text.find('}', open);
    if (close == std::string_view::npos) throw std::invalid_argument("an open brace in help text");
    out += text.substr(i, open - i);
    out += lookup(text.substr(open + 1, close - open - 1));
    i = close + 1;
  }
  return out;
}

// Turns the help items into blocks of UTF-8 text that own their strings. The maker itself only
// refers to the texts and the table, so both must live while blocks() runs.
class HelpMaker {
 public:
  HelpMaker(const TextSet& texts, const BuiltInTable& table) : texts_(texts), table_(table) {}

  std::vector<HelpBlock> blocks() {
    std::vector<HelpBlock> out;
    for (const HelpItem& item : texts_.help) {
      switch (item.kind) {
        case HelpKind::Page:
          // A page title is copied as it stands: placeholders are not filled in here, unlike in
          // headings and paragraphs.
          out.push_back({HelpBlock::Kind::Page, std::string(item.text), {}, {}});
          break;
        case HelpKind::Heading:
          out.push_back({HelpBlock::Kind::Heading, fill(item.text), {}, {}});
          break;
        case HelpKind::Text:
          out.push_back({HelpBlock::Kind::Text, fill(item.text), {}, {}});
          break;
        case HelpKind::Term:
          // Terms that follow each other share one block, and so one term column in termLines. An
          // item of another kind between them makes the next term start a new block with a width
          // of its own.
          if (out.empty() || out.back().kind != HelpBlock::Kind::Terms) {
            out.push_back({HelpBlock::Kind::Terms, {}, {}, {}});
          }
          out.back().rows.push_back({fill(item.text), fill(item.detail)});
          break;
        case HelpKind::Growth:
          out.push_back(growthTable(item));
          break;
        case HelpKind::Effects:
          out.push_back(effectLists(item));
          break;
        case HelpKind::Removal:
          out.push_back({HelpBlock::Kind::Text, removal(item), {}, {}});
          break;
      }
    }
    return out;
  }

 private:
  int value(int type, Column column) const { return table_.table.integer(type, column); }

  std::string name(int type) const {
    // A name from the language's texts goes first. Where that is empty the table's own name is
    // used, converted because the table holds Shift-JIS and blocks are UTF-8.
    const std::string_view own = texts_.typeNames[type];
    return own.empty() ? sjisToUtf8(table_.names[type]) : std::string(own);
  }

  std::string fill(std::string_view text) const {
    return filled(text, [&](std::string_view key) {
      const size_t colon = key.find(':');
      const std::string_view what = key.substr(0, colon);
      // A key has the form what:type. For "cost:12" `what` is "cost" and `type` 12; a key with no
      // colon gets type -1 and is refused below, before the number can index a name or a table
      // row. std::stoi throws by itself when no number follows the colon.
      const int type =
          colon == std::string_view::npos ? -1 : std::stoi(std::string(key.substr(colon + 1)));
      if (type < 0 || type >= kTypeCount)
        throw std::invalid_argument("no tile type in {" + std::string(key) + "}");
      if (what == "name") return name(type);
      for (const NamedColumn& c : kNamedColumns) {
        if (c.name == what) return std::to_string(value(type, c.column));
      }
      throw std::invalid_argument("no column " + std::string(what));
    });
  }

  // A zone's levels, each on a row: what it needs to be grown into and what it gives.
  HelpBlock growthTable(const HelpItem& item) const {
    // The heading row sets the number of columns, and each level row is brought to that size at
    // the end, because tableLines reads all rows by the size of the first.
    HelpBlock block{HelpBlock::Kind::Table, {}, {}, {}};
    std::vector<std::string> head;
    for (std::string_view h : split(item.text)) head.emplace_back(h);
    block.rows.push_back(head);
    block.numeric.assign(head.size(), false);
    // The first column holds names and the last the text of what is given, so only those between
    // are numbers. With seven headings these are columns 1 to 5, one for each of the five minimums
    // below.
    for (size_t i = 1; i + 1 < head.size(); ++i) block.numeric[i] = true;
    const std::vector<std::string_view> gives = split(item.detail);
    for (int zone = 0; zone < kTypeCount; ++zone) {
      // A zone is the foot of a growth chain: it grows to something and declines to nothing. The
      // levels above it have a declinesTo and are skipped here, since the inner loop reaches them
      // from their zone.
      if (value(zone, growsTo) == 0 || value(zone, declinesTo) != 0) continue;
      std::vector<std::string> group(head.size());
      // Only the first cell of a zone's own row is filled. helpMarkdown knows such a row by its
      // empty second cell.
      group[0] = name(zone);
      block.rows.push_back(group);
      int level = 1;
      for (int t = value(zone, growsTo); t != 0; t = value(t, growsTo), ++level) {
        // The blank in front sets the levels in under their zone on the text pages; markdownCell
        // drops it again.
        std::string levelName = " ";
        levelName += std::to_string(level);
        levelName += ' ';
        levelName += name(t);
        std::vector<std::string> row = {levelName};
        for (Column c : {minLandValue, minJobs, minTransport, minPower, minWater}) {
          row.push_back(std::to_string(value(t, c)));
        }
        std::vector<std::string> given;
        // Paired by position with the parts of the item's detail: part 0 words the land value
        // effect, part 3 the income effect. If the detail has fewer parts, the effects past its
        // end are left out.
        const std::array<Column, 4> columns = {landValueEffect, jobsEffect, populationEffect,
                                               incomeEffect};
        for (size_t g = 0; g < columns.size() && g < gives.size(); ++g) {
          const int v = value(t, columns[g]);
          if (v == 0) continue;
          given.push_back(filled(gives[g], [&](std::string_view key) {
            if (key == "radius") return std::to_string(value(t, radius));
            // Any key other than radius stands for the signed effect, so a misspelt key is not
            // reported here as it would be in fill.
            return signedNumber(v);
          }));
        }
        row.push_back(joined(given));
        while (row.size() < head.size()) row.emplace_back();
        row.resize(head.size());
        block.rows.push_back(row);
      }
    }
    return block;
  }

  // For each need, the buildings that change it, in the palette's order.
  HelpBlock effectLists(const HelpItem& item) const {
    HelpBlock block{HelpBlock::Kind::Lists, {}, {}, {}};
    const std::vector<std::string_view> labels = split(item.text);
    const std::vector<std::string_view> forms = split(item.detail);
    struct Need {
      Column column;
      bool area;
    };
    // In the order of the labels in the item's text, which are matched by position. `area` marks
    // the effects whose entries use the first form; the others use the second if there is one.
    const Need needs[] = {{landValueEffect, true}, {jobsEffect, true},   {transportEffect, true},
                          {powerEffect, false},    {waterEffect, false}, {populationEffect, false},
                          {incomeEffect, false}};
    std::vector<int> types;
    for (const auto& category : categoryTypes(table_)) {
      for (int t : category) {
        // A type that is in more than one category is listed once, at the place where it comes
        // first.
        if (std::find(types.begin(), types.end(), t) == types.end()) types.push_back(t);
      }
    }
    for (size_t n = 0; n < std::size(needs) && n < labels.size(); ++n) {
      // Cell 0 is the label and the entries start at cell 1, as termLines and helpMarkdown expect.
      // A need that no building changes still gets its row, with the label alone.
      std::vector<std::string> entries = {std::string(labels[n])};
      for (int t : types) {
        const int v = value(t, needs[n].column);
        if (v == 0) continue;
        const std::string_view form = needs[n].area || forms.size() < 2 ? forms[0] : forms[1];
        entries.push_back(filled(form, [&](std::string_view key) {
          if (key == "name") return name(t);
          if (key == "radius") return std::to_string(value(t, radius));
          return signedNumber(v);
        }));
      }
      block.rows.push_back(entries);
    }
    return block;
  }

  // What Remove takes back is the table's totals, which are what a cell's levels gave except
  // in a few rows: those are listed after the paragraph, each with what stays behind.
  std::string removal(const HelpItem& item) const {
    // The detail holds, in order, the words before the list, the words that close the paragraph,
    // the form of one entry, and then a word for each need in the order of RemovalGap::Need. A
    // need of value 2 thus takes its word from part 5.
    const std::vector<std::string_view> parts = split(item.detail);
    if (parts.size() < 3) throw std::invalid_argument("a removal item needs its detail");
    std::vector<std::string> entries;
    for (const RemovalGap& gap : removalGaps(table_)) {
      const size_t word = 3 + static_cast<size_t>(gap.need);
      const std::string_view need = word < parts.size() ? parts[word] : std::string_view();
      entries.push_back(filled(parts[2], [&](std::string_view key) {
        if (key == "name") return name(gap.type);
        if (key == "need") return std::string(need);
        if (key == "value") return signedNumber(gap.left);
        throw std::invalid_argument("no {" + std::string(key) + "} in a removal entry");
      }));
    }
    std::string text = fill(item.text);
    // With no gaps the lead-in is dropped together with the list, but the closing words are added
    // either way.
    if (!entries.empty()) text += std::string(parts[0]) + joined(entries);
    return text + std::string(parts[1]);
  }

  std::string joined(const std::vector<std::string>& parts) const {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) out += texts_.listSeparator;
      out += parts[i];
    }
    return out;
  }

  const TextSet& texts_;
  const BuiltInTable& table_;
};

// --- Pages of the text layer ---------------------------------------------------------------

constexpr int kWidth = kTextPageColumns;
constexpr int kFirstContentRow = 2;  // rows already taken by the title and a blank row
constexpr int kLastContentRow = kTextPageRows - 1;  // the footer has the last row
// A longer term does not widen the column for the whole block; termLines gives it a line of its
// own instead.
constexpr int kWidestTerm = 24;

// The width is counted in text columns, not bytes, so the text must already be Shift-JIS. Text
// that is as wide as asked or wider comes back unchanged.
std::string padded(std::string sjis, int columns) {
  if (textColumns(sjis) < columns) sjis.append(columns - textColumns(sjis), ' ');
  return sjis;
}

// Takes UTF-8 and returns Shift-JIS lines. Callers allow for a result with no lines.
std::vector<std::string> wrapped(const std::string& utf8, int columns) {
  return wrapText(toSjis(utf8), columns, LineBreaks::BetweenWords);
}

// Cutting single bytes is sound here: the second byte of a Shift-JIS character is never 0x20, so a
// character cannot be split.
std::string trimmedRight(std::string sjis) {
  while (!sjis.empty() && sjis.back() == ' ') sjis.pop_back();
  return sjis;
}

// Entries one after the other, the separator after each but the last, a line broken only
// between entries (or inside one wider than a whole line).
std::vector<std::string> packed(const std::vector<std::string>& utf8Entries,
                                const std::string& separator, int columns) {
  // The entries come in as UTF-8, but the separator is already Shift-JIS and is appended after the
  // conversion.
  std::vector<std::string> lines;
  std::string line;
  for (size_t i = 0; i < utf8Entries.size(); ++i) {
    std::string piece = toSjis(utf8Entries[i]);
    if (i + 1 < utf8Entries.size()) piece += separator;
    // The blank that ends a separator does not count against the width, since it is trimmed if the
    // line ends there. With 20 columns and a line of 12, a piece of 8 columns and a blank still
    // fits, as 12 + 8 is not over 20.
    if (!line.empty() && textColumns(line) + textColumns(trimmedRight(piece)) > columns) {
      lines.push_back(trimmedRight(line));
      line.clear();
    }
    // `line` is empty by now, because a piece this wide has just forced it out. The full parts
    // become lines of their own, and the last stays open with a blank after it so the next entry
    // can follow on the same line.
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
  // Two blanks part the terms from their details. A longest term of 10 columns gives 12, one of 30
  // is held to 24 and gives 26.
  termWidth = std::min(termWidth, kWidestTerm) + 2;
  std::vector<std::string> lines;
  for (const auto& row : block.rows) {
    const std::string term = toSjis(row[0]);
    std::vector<std::string> detail =
        block.kind == HelpBlock::Kind::Lists
            ? packed({row.begin() + 1, row.end()}, separator, kWidth - termWidth)
            : wrapped(row[1], kWidth - termWidth);
    // Makes sure detail[0] exists, so a term with nothing to say about it still gets its line.
    if (detail.empty()) detail.emplace_back();
    // Such a term would run into the detail column, so it stands alone and its whole detail is set
    // in below it.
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
  const size_t columns = block.rows.front().size();
  std::vector<int> widths(columns, 0);
  for (const auto& row : block.rows) {
    for (size_t c = 0; c + 1 < columns; ++c) {
      widths[c] = std::max(widths[c], textColumns(toSjis(row[c])));
    }
  }
  // What the columns before the last take up, gaps included: widths of 10 and 4 give 12 + 6 = 18.
  // The last column wraps in the rest, and its further lines are set in by the same amount.
  int used = 0;
  for (size_t c = 0; c + 1 < columns; ++c) used += widths[c] + 2;
  std::vector<std::string> lines;
  for (const auto& row : block.rows) {
    std::string line;
    for (size_t c = 0; c + 1 < columns; ++c) {
      const std::string cell = toSjis(row[c]);
      const int room = widths[c] - textColumns(cell);
      line += block.numeric[c] ? std::string(room, ' ') + cell : cell + std::string(room, ' ');
      line += "  ";
    }
    std::vector<std::string> last = wrapped(row[columns - 1], kWidth - used);
    // Without text in the last cell, as in a zone's own row, the padding would only leave blanks
    // at the end of the line.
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

std::vector<std::string> blockLines(const HelpBlock& block, const std::string& separator) {
  switch (block.kind) {
    case HelpBlock::Kind::Heading:
      // A heading is not wrapped, so it has to fit the width of the page with its mark.
      return {toSjis("■ " + block.text)};
    case HelpBlock::Kind::Text:
      return wrapped(block.text, kWidth);
    case HelpBlock::Kind::Terms:
    case HelpBlock::Kind::Lists:
      return termLines(block, separator);
    case HelpBlock::Kind::Table:
      return tableLines(block);
    case HelpBlock::Kind::Page:
      break;
  }
  // A page block has no lines of its own. helpPages turns it into startPage and does not hand it
  // to add.
  return {};
}

// Lays units of blocks out on pages. The last page in `pages_` is the open one, and `title_` is
// kept so that a page begun by overflow repeats it. finish() comes last, as it gives the pages
// away.
class PageSetter {
 public:
  explicit PageSetter(const TextSet& texts) : texts_(texts) {}

  void startPage(const std::string& title) {
    title_ = title;
    // The title and a blank row make two rows, which is the kFirstContentRow by which add() knows
    // a page with no content yet.
    pages_.push_back(TextPage{{toSjis(std::string(texts_.helpTitle) + title), ""}});
  }

  // Blocks kept together on one page (a heading and the block after it), a blank row before
  // them unless they open the page.
  void add(const std::vector<const HelpBlock*>& unit) {
    // rows() reads the last page, so there must be one. Blocks that come before the first page
    // item go on a page with no title of its own.
    if (pages_.empty()) startPage("");
    std::vector<std::string> lines;
    for (const HelpBlock* block : unit) {
      for (std::string& line : blockLines(*block, toSjis(texts_.listSeparator))) {
        lines.push_back(std::move(line));
      }
    }
    const bool top = rows() == kFirstContentRow;
    // The added 1 is the blank row in front. With 5 rows left a unit of 4 lines still goes here,
    // while one of 5 starts a new page.
    if (!top && static_cast<int>(lines.size()) + 1 > kLastContentRow - rows()) {
      startPage(title_);
    } else if (!top) {
      pages_.back().rows.emplace_back();
    }
    for (std::string& line : lines) {
      // Reached when a unit is longer than a whole page: it runs on under the same title.
      if (rows() >= kLastContentRow) startPage(title_);
      pages_.back().rows.push_back(std::move(line));
    }
  }

  std::vector<TextPage> finish() {
    for (TextPage& page : pages_) {
      // Fills a short page with empty rows so that the footer lands on the last one. Nothing is
      // cut off, since add() stops at kLastContentRow rows.
      page.rows.resize(kTextPageRows - 1);
      page.rows.push_back(toSjis(texts_.helpFooter));
    }
    return std::move(pages_);
  }

 private:
  int rows() const { return static_cast<int>(pages_.back().rows.size()); }

  const TextSet& texts_;
  std::vector<TextPage> pages_;
  std::string title_;
};

// --- Markdown --------------------------------------------------------------------------------

// A table cell: its blanks around it dropped, a bar escaped.
std::string markdownCell(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  // A cell of blanks only becomes empty; substr would throw if it were given npos.
  if (first == std::string::npos) return {};
  std::string out;
  for (char c : text.substr(first)) {
    // A bare bar would end the cell and shift the rest of the row.
    if (c == '|') out += '\\';
    out += c;
  }
  return out;
}

}  // namespace

// Zero gets no sign: 5 gives "+5", 0 gives "0", and for -3 std::to_string brings the minus itself.
std::string signedNumber(int value) {
  // Appended, not added to a literal: GCC 12 warns falsely about the latter (-Wrestrict).
  std::string text = value > 0 ? "+" : "";
  text += std::to_string(value);
  return text;
}

// The text is converted to Shift-JIS before it is read, which is why HelpMaker::name has to
// convert the names back.
BuiltInTable readBuiltInTable() {
  BuiltInTable t;
  TableTextReader reader(toSjis(typeTableTextUtf8()));
  reader.readTypeRows(t.names, t.table);
  reader.readCategoryDefaults(t.categoryDefaults);
  return t;
}

// Each category is a ring: from its default type nextInCategory leads round to that type again. A
// default of 4 with 4 to 7, 7 to 9 and 9 to 4 gives 4, 7, 9. The limit of kTypeCount ends a walk
// that does not come back to its start.
std::vector<std::vector<int>> categoryTypes(const BuiltInTable& table) {
  std::vector<std::vector<int>> categories;
  for (int16_t first : table.categoryDefaults) {
    std::vector<int> types = {first};
    for (int t = table.table.integer(first, nextInCategory);
         t != first && types.size() < static_cast<size_t>(kTypeCount);
         t = table.table.integer(t, nextInCategory)) {
      types.push_back(t);
    }
    categories.push_back(types);
  }
  return categories;
}

// Compares, for each type and need, what the building gave over its levels with the total that
// removal takes back, and returns only the differences. HelpMaker::removal words them.
std::vector<RemovalGap> removalGaps(const BuiltInTable& table) {
  const TypeTable& t = table.table;
  struct Pair {
    Column given;
    Column taken;
  };
  // In the order of RemovalGap::Need.
  constexpr Pair kPairs[] = {{landValueEffect, totalLandValueEffect},
                             {jobsEffect, totalJobsEffect},
                             {powerEffect, totalPowerEffect},
                             {waterEffect, totalWaterEffect},
                             {populationEffect, totalPopulationEffect},
                             {incomeEffect, totalIncomeEffect}};
  // The palette's types, then the growth levels, zone by zone.
  std::vector<int> types;
  auto add = [&](int type) {
    if (std::find(types.begin(), types.end(), type) == types.end()) types.push_back(type);
  };
  for (const auto& category : categoryTypes(table)) {
    for (int type : category) add(type);
  }
  for (int zone = 0; zone < kTypeCount; ++zone) {
    // The same test for a zone as in growthTable. The walk from it is bounded by the type range
    // and by a step count, so a chain that leads back into itself also ends.
    if (t.integer(zone, growsTo) == 0 || t.integer(zone, declinesTo) != 0) continue;
    int steps = 0;
    for (int type = t.integer(zone, growsTo); type > 0 && type < kTypeCount && steps < kTypeCount;
         type = t.integer(type, growsTo), ++steps) {
      add(type);
    }
  }
  std::vector<RemovalGap> gaps;
  for (int type : types) {
    for (size_t n = 0; n < std::size(kPairs); ++n) {
      // A cell of a growth level gave what every level below it gave too.
      int given = 0;
      int steps = 0;
      // Adds up from this level down through declinesTo. If a level gives 3 and the one below it
      // 2, `given` is 5; with a total of 4 in the table, 1 stays behind. A type that declines to
      // nothing counts only its own effect.
      for (int level = type; level > 0 && level < kTypeCount && steps < kTypeCount;
           level = t.integer(level, declinesTo), ++steps) {
        given += t.integer(level, kPairs[n].given);
      }
      // Above zero, part of the effect outlasts the building; below zero, removal takes more than
      // was given. The cast relies on kPairs having the order of the enum.
      const int left = given - t.integer(type, kPairs[n].taken);
      if (left != 0) gaps.push_back({type, static_cast<RemovalGap::Need>(n), left});
    }
  }
  return gaps;
}

std::vector<HelpBlock> helpBlocks(const TextSet& texts, const BuiltInTable& table) {
  return HelpMaker(texts, table).blocks();
}

std::vector<TextPage> helpPages(const TextSet& texts) {
  PageSetter setter(texts);
  // Kept in a local for the whole loop, because each unit holds pointers into it.
  const std::vector<HelpBlock> blocks = helpBlocks(texts, readBuiltInTable());
  for (size_t i = 0; i < blocks.size(); ++i) {
    if (blocks[i].kind == HelpBlock::Kind::Page) {
      setter.startPage(blocks[i].text);
      continue;
    }
    std::vector<const HelpBlock*> unit = {&blocks[i]};
    const bool heading = blocks[i].kind == HelpBlock::Kind::Heading;
    // The heading takes the next block into its unit, and the increment keeps that block from
    // being set twice. Before a page item or at the end of the list the heading is set alone.
    if (heading && i + 1 < blocks.size() && blocks[i + 1].kind != HelpBlock::Kind::Page) {
      unit.push_back(&blocks[++i]);
    }
    setter.add(unit);
  }
  return setter.finish();
}

// Writes the same blocks as helpPages, but as UTF-8 with no wrapping or paging, and from the table
// the caller passes in.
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
            if (i > 1) out += texts.listSeparator;
            out += row[i];
          }
          out += "\n";
        }
        out += "\n";
        break;
      case HelpBlock::Kind::Table: {
        for (size_t r = 0; r < block.rows.size(); ++r) {
          const auto& row = block.rows[r];
          // An empty second cell below the heading row marks a zone's own row from growthTable,
          // and its name is set in bold to head the levels under it.
          const bool group = r > 0 && row[1].empty();
          out += "|";
          for (const std::string& cell : row) {
            const std::string text = markdownCell(cell);
            out += " " + (group && !text.empty() ? "**" + text + "**" : text) + " |";
          }
          out += "\n";
          // Markdown takes the rows for a table only if this line follows the heading row
          // directly. The colon at the right end of the dashes aligns a number column to the
          // right.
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
