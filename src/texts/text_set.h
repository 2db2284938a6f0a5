// The words the game shows, one set per language, as UTF-8; the game turns the chosen set into
// Shift-JIS once, when it starts. Each language is one file that fills a TextSet (its words by
// the names of text_ids.h); the list of languages is in text_sets.cpp.
#pragma once

#include <array>
#include <span>
#include <string_view>

#include "texts/text_ids.h"

namespace qv {

struct ErrorText {
  int number;
  std::string_view text;  // as shown on the screen, "(ERR=n)" included
};

// The help pages and the player's guide are written as items that the game lays out, with
// figures taken from its own table. In their texts "{name:T}" stands for the shown name of tile
// type T and "{cost:T}" (or another column's name) for that value of T's row.
enum class HelpKind {
  Page,     // a new page; text: its title
  Heading,  // text: a heading
  Text,     // text: a paragraph
  Term,     // text: a term, detail: what it says; a run of terms is one list
  Growth,   // the table of the growth levels: what each needs and gives. text: the column
            // heads, '|' between; detail: the words for what a level gives, '|' between, with
            // {land}, {jobs}, {pop}, {tax} and {radius}
  Effects,  // what raises each need, a list of the buildings with their figures. text: the
            // labels of land value, jobs, transport, power, water, people and tax, '|' between;
            // detail: an entry with a radius and one without, '|' between, with {name},
            // {value} and {radius}
  Removal,  // a paragraph on what Remove takes back, followed by the buildings whose removal
            // leaves something behind (the table's totals differ from what they gave).
            // text: the paragraph without its last stop; detail, '|' between: the words
            // before the list, the stop, an entry with {name}, {need} and {value} (what stays),
            // and the words for land value, jobs, power, water, people and tax
};

struct HelpItem {
  HelpKind kind;
  std::string_view text;
  std::string_view detail = {};
};

struct TextSet {
  std::string_view code;  // what --lang takes: "ja", "en"
  std::string_view name;  // the language's own name
  // Whether a text too long for its place is broken at blanks (words) or between any two
  // characters; a language that breaks at blanks also puts one between two sentences.
  bool breaksAtBlanks;

  LanguageTexts texts;  // by TextId, without the blanks of their fields

  std::array<std::string_view, 12> monthNames;  // none: the month shows as its number
  // Names and captions; a set that leaves them out shows the built-in table's own. At most
  // 10 columns (the name well) and 6 (a menu button's face).
  std::array<std::string_view, 34> typeNames;
  std::array<std::string_view, 10> categoryLabels;
  std::array<std::string_view, 6> commandLabels;

  std::span<const ErrorText> errorMessages;
  std::span<const HelpItem> help;

  // A text's words (UTF-8, without its field's blanks).
  std::string_view operator[](TextId id) const;
};

// Shown alike in every language and kept with the Japanese texts: the name a new city is
// given (it is saved with the city) and what wipes a row of the dialog box.
std::string_view newCityName();
std::string_view dialogRowBlank();

// The sets, Japanese first.
std::span<const TextSet* const> textSets();
const TextSet& japaneseTexts();
const TextSet& englishTexts();
// The set of a --lang code, or nullptr.
const TextSet* findTextSet(std::string_view code);

}  // namespace qv
