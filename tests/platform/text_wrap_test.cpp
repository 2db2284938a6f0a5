// Breaking texts into lines: anywhere for the Japanese dialog messages, between words and around
// two-byte characters for English and for the help pages.
#include "platform/text_wrap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/sjis.h"

namespace qv {
namespace {

std::vector<std::string> sjisLines(std::initializer_list<const char*> utf8) {
  std::vector<std::string> lines;
  for (const char* line : utf8) lines.push_back(toSjis(line));
  return lines;
}

TEST(TextWrap, BreaksAsEachModeSays) {
  struct Case {
    const char* text;
    int columns;
    LineBreaks breaks;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      // Anywhere: as full as each line can be, never half a two-byte character.
      {"0 で除算しました(ERR=11)", 18, LineBreaks::AnyCharacter,
       sjisLines({"0 で除算しました(E", "RR=11)"})},
      {"ファイルが見つかりません(ERR=53)", 18, LineBreaks::AnyCharacter,
       sjisLines({"ファイルが見つかり", "ません(ERR=53)"})},
      {"aア", 2, LineBreaks::AnyCharacter, sjisLines({"a", "ア"})},
      // Between words: at blanks, which go; a word never cut unless longer than a line.
      {"File not found (ERR=53)", 18, LineBreaks::BetweenWords,
       sjisLines({"File not found", "(ERR=53)"})},
      {"Disk full (ERR=61)", 18, LineBreaks::BetweenWords, sjisLines({"Disk full (ERR=61)"})},
      {"one  two", 3, LineBreaks::BetweenWords, sjisLines({"one", "two"})},
      {"abcdefghij xy", 4, LineBreaks::BetweenWords, sjisLines({"abcd", "efgh", "ij", "xy"})},
      {"  indented text", 10, LineBreaks::BetweenWords, sjisLines({"  indented", "text"})},
      // Around two-byte characters too, but never inside a run of one-byte ones.
      {"ここでWAITを", 8, LineBreaks::BetweenWords, sjisLines({"ここで", "WAITを"})},
      {"資金が1未満", 6, LineBreaks::BetweenWords, sjisLines({"資金が", "1未満"})},
      // No line starts with a closing mark or ends with an opening bracket.
      {"あいう、えお", 6, LineBreaks::BetweenWords, sjisLines({"あい", "う、え", "お"})},
      {"あいう（え）", 8, LineBreaks::BetweenWords, sjisLines({"あいう", "（え）"})},
      {"ああああああ、", 6, LineBreaks::BetweenWords, sjisLines({"あああ", "ああ", "あ、"})},
      {"", 10, LineBreaks::BetweenWords, {}},
      {"   ", 10, LineBreaks::BetweenWords, {}},
  };
  for (const Case& c : cases) {
    const auto lines = wrapText(toSjis(c.text), c.columns, c.breaks);
    EXPECT_EQ(lines, c.lines) << c.text << " in " << c.columns;
    for (const std::string& line : lines) EXPECT_LE(textColumns(line), c.columns) << c.text;
  }
}

TEST(TextWrap, ColumnsAreBytes) {
  EXPECT_EQ(textColumns(toSjis("ＡＢc")), 5);
  EXPECT_EQ(textColumns(""), 0);
}

}  // namespace
}  // namespace qv
