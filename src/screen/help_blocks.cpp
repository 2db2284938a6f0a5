// The help's items of a language, their placeholders filled from the built-in table, the
// growth table and the lists of what each building gives made from its rows.
#include "screen/help_blocks.h"

#include <array>
#include <stdexcept>
#include <string_view>

#include "platform/sjis.h"

namespace qv {

namespace {

// Cuts at each separator and keeps empty parts, so a part's position is its meaning: "a||b" gives
// "a", "" and "b", and an empty text gives one empty part. The parts are views into `text`, which
// must outlive them.
std::vector<std::string_view> split(std::string_view text, char separator = '|') {
  std::vector<std::string_view> parts;
  for (size_t start = 0;;) {
    const size_t end = text.find(separator, start);
    parts.push_back(text.substr(start, end - start));
    if (end == std::string_view::npos) return parts;
    start = end + 1;
  }
}

// Replaces each {key} by its value; `lookup` gives it, or throws for a key it does not know.
template <class Lookup>
std::string filled(std::string_view text, Lookup lookup) {
  // With "Costs {cost:1}." the text up to the brace is copied, `lookup` gets "cost:1", and the
  // scan goes on at the full stop. A value put in is not scanned again, so braces in it would
  // stay. A closing brace with no opening one is copied as text.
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

// Turns the help items of one language into blocks, in their order. It keeps references to the
// texts and the table, so both must outlive it; the blocks hold strings of their own.
class HelpMaker {
 public:
  HelpMaker(const TextSet& texts, const BuiltInTable& table) : texts_(texts), table_(table) {}

  std::vector<HelpBlock> blocks() {
    std::vector<HelpBlock> out;
    for (const HelpItem& item : texts_.help) {
      switch (item.kind) {
        case HelpKind::Page:
          // A page title is taken as it stands, without filling placeholders, unlike headings and
          // paragraphs.
          out.push_back({HelpBlock::Kind::Page, std::string(item.text), {}, {}});
          break;
        case HelpKind::Heading:
          out.push_back({HelpBlock::Kind::Heading, fill(item.text), {}, {}});
          break;
        case HelpKind::Text:
          out.push_back({HelpBlock::Kind::Text, fill(item.text), {}, {}});
          break;
        case HelpKind::Term:
          // Terms that follow each other share one block, so that they are laid out to one common
          // term width. An item of another kind between them starts a new block.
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
    const std::string_view own = texts_.typeNames[type];
    // The language's own name for a type goes first; without one the table's name is used,
    // converted because the table keeps its names in Shift-JIS.
    return own.empty() ? sjisToUtf8(table_.names[type]) : std::string(own);
  }

  std::string fill(std::string_view text) const {
    return filled(text, [&](std::string_view key) {
      // A key is a name and a type number, as in "cost:1". Without a colon `what` is the whole key
      // and the type is -1, which the range check turns away, so even "name" needs a type.
      const size_t colon = key.find(':');
      const std::string_view what = key.substr(0, colon);
      const int type =
          colon == std::string_view::npos ? -1 : std::stoi(std::string(key.substr(colon + 1)));
      if (type < 0 || type >= kTypeCount)
        throw std::invalid_argument("no tile type in {" + std::string(key) + "}");
      if (what == "name") return name(type);
      if (const std::optional<Column> column = namedColumn(what)) {
        return std::to_string(value(type, *column));
      }
      throw std::invalid_argument("no column " + std::string(what));
    });
  }

  // A zone's levels, each on a row: what it needs to be grown into and what it gives.
  HelpBlock growthTable(const HelpItem& item) const {
    // The first part of the item's text heads the level names, the next five the needs in the
    // order of the loop below, and the last what the level gives: seven parts in all. The detail
    // holds one form for each effect.
    HelpBlock block{HelpBlock::Kind::Table, {}, {}, {}};
    std::vector<std::string> head;
    for (std::string_view h : split(item.text)) head.emplace_back(h);
    block.rows.push_back(head);
    block.numeric.assign(head.size(), false);
    // Every column but the first and the last holds numbers; with seven heads these are columns 1
    // to 5.
    for (size_t i = 1; i + 1 < head.size(); ++i) block.numeric[i] = true;
    const std::vector<std::string_view> gives = split(item.detail);
    for (const GrowthLevel& level : growthLevels(table_)) {
      // Level 1 is where the levels of a new zone begin, so the zone's name goes first on a row of
      // its own. Its other cells stay empty, and the Markdown table knows such a row by its empty
      // second cell.
      if (level.level == 1) {
        std::vector<std::string> group(head.size());
        group[0] = name(level.zone);
        block.rows.push_back(group);
      }
      const int t = level.type;
      // The leading blank sets the levels in below their zone's name on the text pages; the
      // Markdown drops it again.
      std::string levelName = " ";
      levelName += std::to_string(level.level);
      levelName += ' ';
      levelName += name(t);
      std::vector<std::string> row = {levelName};
      for (Column c : {minLandValue, minJobs, minTransport, minPower, minWater}) {
        row.push_back(std::to_string(value(t, c)));
      }
      std::vector<std::string> given;
      const std::array<Column, 4> columns = {landValueEffect, jobsEffect, populationEffect,
                                             incomeEffect};
      // Forms and columns are paired by position, so the forms must come as land value, jobs,
      // population and income. An effect without a form is left out.
      for (size_t g = 0; g < columns.size() && g < gives.size(); ++g) {
        const int v = value(t, columns[g]);
        if (v == 0) continue;
        given.push_back(filled(gives[g], [&](std::string_view key) {
          // Only "radius" is told apart; another key in the form stands for the effect itself,
          // with its sign.
          if (key == "radius") return std::to_string(value(t, radius));
          return signedNumber(v);
        }));
      }
      row.push_back(joined(given));
      while (row.size() < head.size()) row.emplace_back();
      // Every row gets exactly as many cells as the head, because the page layout indexes all rows
      // by the head's column count.
      row.resize(head.size());
      block.rows.push_back(row);
    }
    return block;
  }

  // For each need, the buildings that change it, in the palette's order.
  HelpBlock effectLists(const HelpItem& item) const {
    HelpBlock block{HelpBlock::Kind::Lists, {}, {}, {}};
    // The labels pair up with kNeeds by position, so they must be in its order; needs beyond the
    // last label are left out.
    const std::vector<std::string_view> labels = split(item.text);
    const std::vector<std::string_view> forms = split(item.detail);
    const std::vector<int> types = paletteTypes(table_);
    for (size_t n = 0; n < std::size(kNeeds) && n < labels.size(); ++n) {
      std::vector<std::string> entries = {std::string(labels[n])};
      for (int t : types) {
        const int v = value(t, kNeeds[n].given);
        if (v == 0) continue;
        // Needs that reach the cells around use the first form, which can tell the radius, and the
        // city-wide ones the second. When there is just one form, all share it.
        const std::string_view form = kNeeds[n].area || forms.size() < 2 ? forms[0] : forms[1];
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
    // The parts are the words before the list, the words after it, the form of one entry, and then
    // the names of the needs in the order of RemovalGap::Need.
    const std::vector<std::string_view> parts = split(item.detail);
    if (parts.size() < 3) throw std::invalid_argument("a removal item needs its detail");
    std::vector<std::string> entries;
    for (const RemovalGap& gap : removalGaps(table_)) {
      // Power is 2 in RemovalGap::Need, so its word is part 5. A need without a word gets an empty
      // one.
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
    // Without gaps the words before the list go too, and the closing words follow the paragraph
    // directly. Only the paragraph and the entries have placeholders filled.
    if (!entries.empty()) text += std::string(parts[0]) + joined(entries);
    return text + std::string(parts[1]);
  }

  std::string joined(const std::vector<std::string>& parts) const {
    std::string out;
    for (size_t i = 0; i < parts.size(); ++i) {
      if (i > 0) out += texts_[TextId::listSeparator];
      out += parts[i];
    }
    return out;
  }

  const TextSet& texts_;
  const BuiltInTable& table_;
};

}  // namespace

std::vector<HelpBlock> helpBlocks(const TextSet& texts, const BuiltInTable& table) {
  // The table may be a temporary of the caller: nothing in the returned blocks refers to it.
  return HelpMaker(texts, table).blocks();
}

}  // namespace qv
