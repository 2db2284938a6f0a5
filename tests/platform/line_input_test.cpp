// Line entry: the speed and name entries, their refusals shown in place, and the editor's echo.
#include "platform/line_input.h"

#include <gtest/gtest.h>

#include <array>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/numbers.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "platform/sjis.h"
#include "support/fake_host.h"

namespace qv {
namespace {

using Rows = std::array<std::string, kTextRows + 1>;  // index 1..25

Rows allRows(const Screen& screen) {
  Rows rows;
  for (int r = 1; r <= kTextRows; ++r) rows[r] = screen.rowText(r);
  return rows;
}

std::string padded(std::string sjis) {
  sjis.resize(kTextColumns, ' ');
  return sjis;
}

// Keeps a picture of the text layer as each entry begins, so that what a refusal left on
// screen can be checked; an entry may also be typed key by key.
class WatchingHost : public test::FakeHost {
 public:
  std::vector<Rows> rowsAtEntry;
  std::deque<std::function<void(LineEditor&)>> typing;  // used before `lines`

  void editLine(LineEditor& editor) override {
    rowsAtEntry.push_back(allRows(*screen));
    if (typing.empty()) return FakeHost::editLine(editor);
    ++lineEntries;
    typing.front()(editor);
    typing.pop_front();
    editor.finish();
  }
};

class LineInput : public ::testing::Test {
 protected:
  WatchingHost host;
  Platform platform{host, "."};
  Screen& screen = platform.screen;

  // Every row holds a label, as the game screen does, so that stray prints show.
  void fillRows() {
    for (int r = 1; r <= kTextRows; ++r) {
      screen.moveCursor(r, 1);
      screen.printText(std::string(kTextColumns, static_cast<char>('a' + r)), false);
    }
  }

  // The bottom line of the speed command: "ＷＡＩＴ( 20 )" from column 9, then the entry.
  int16_t speedEntry() {
    screen.moveCursor(25, 9);
    screen.printBlanks(72);
    screen.moveCursor(25, 9);
    screen.printText(toSjis("ＷＡＩＴ("), false);
    printInteger(screen, 20, false);
    screen.printText(")", false);
    LineOptions options;
    options.questionMark = true;
    options.stayOnLine = true;
    return inputInteger(platform, options);
  }

  // The name field: row 16, column 27, 18 columns.
  std::string nameEntry() {
    screen.moveCursor(16, 27);
    screen.printBlanks(18);
    screen.moveCursor(16, 27);
    LineOptions options;
    options.maxColumns = 18;
    options.refuseDoubleQuote = true;
    return inputText(platform, options);
  }

  // Columns 1..8 of the bottom line keep what they held: blanks, or the letters of fillRows.
  std::string speedLine(const std::string& utf8Tail, char before = ' ') {
    return padded(std::string(8, before) + toSjis("ＷＡＩＴ( 20 )") + toSjis(utf8Tail));
  }
};

TEST_F(LineInput, SpeedEntryTakesOneInteger) {
  struct Case {
    std::vector<std::string> lines;  // UTF-8, one per entry until one is taken
    int16_t value;
  } cases[] = {
      {{"30"}, 30},       {{"３０"}, 30},      {{""}, 0},
      {{"2.5"}, 2},       {{"3.5"}, 4},        {{"-3"}, -3},
      {{" 5 "}, 5},       {{"32767"}, 32767},  {{"-32768"}, -32768},
      {{"30 a", "7"}, 7}, {{"ABC", "8"}, 8},   {{"30,4", "9"}, 9},
      {{"-", "1"}, 1},    {{"99999", "6"}, 6}, {{"40000", "ABC", "12"}, 12},
      {{"ABC", ""}, 0},
  };
  for (const Case& c : cases) {
    host.lines.assign(c.lines.begin(), c.lines.end());
    host.lineEntries = 0;
    EXPECT_EQ(speedEntry(), c.value) << c.lines.front();
    EXPECT_EQ(host.lineEntries, static_cast<int>(c.lines.size())) << c.lines.front();
    EXPECT_TRUE(host.lines.empty());
    // The cursor stays on the bottom line, behind the typed value.
    EXPECT_EQ(screen.rowText(25), speedLine("? " + c.lines.back())) << c.lines.front();
    EXPECT_EQ(screen.cursorRow(), 25);
    EXPECT_EQ(screen.cursorColumn(), 25 + static_cast<int>(toSjis(c.lines.back()).size()));
  }
}

TEST_F(LineInput, RefusedSpeedShowsTheRedoMessageInPlaceAndNothingElseMoves) {
  fillRows();
  const Rows before = allRows(screen);
  host.lines = {"ABC", "5"};
  EXPECT_EQ(speedEntry(), 5);
  ASSERT_EQ(host.rowsAtEntry.size(), 2u);
  const Rows& refused = host.rowsAtEntry[1];
  EXPECT_EQ(refused[25], speedLine("? 再入力してください", 'z'));
  const Rows after = allRows(screen);
  for (int r = 1; r < kTextRows; ++r) {
    EXPECT_EQ(refused[r], before[r]) << "row " << r;
    EXPECT_EQ(after[r], before[r]) << "row " << r;
  }
  EXPECT_EQ(after[25], speedLine("? 5", 'z'));
}

TEST_F(LineInput, OverflowShowsBothMessagesOnTheBottomLineWithinColumn80) {
  fillRows();
  const Rows before = allRows(screen);
  host.lines = {"99999", "25"};
  EXPECT_EQ(speedEntry(), 25);
  ASSERT_EQ(host.rowsAtEntry.size(), 2u);
  // 57 columns of messages: they start over the prompt's blank and end at column 80.
  const std::string messages = toSjis("計算結果がオーバーフローしました(ERR=6)再入力してください");
  ASSERT_EQ(messages.size(), 57u);
  EXPECT_EQ(host.rowsAtEntry[1][25], std::string(8, 'z') + toSjis("ＷＡＩＴ( 20 )?") + messages);
  for (int r = 1; r < kTextRows; ++r) EXPECT_EQ(host.rowsAtEntry[1][r], before[r]) << r;
  // The next key puts the prompt back.
  EXPECT_EQ(screen.rowText(25), speedLine("? 25", 'z'));
}

// The messages are those of the platform's language.
TEST(LineInputLanguage, RefusalsSpeakThePlatformsLanguage) {
  WatchingHost host;
  Platform platform(host, ".", englishTexts());
  platform.screen.moveCursor(25, 9);
  host.lines = {"ABC", "99999", "7"};
  LineOptions options;
  options.questionMark = true;
  options.stayOnLine = true;
  EXPECT_EQ(inputInteger(platform, options), 7);
  ASSERT_EQ(host.rowsAtEntry.size(), 3u);
  EXPECT_EQ(host.rowsAtEntry[1][25], padded(std::string(8, ' ') + "? Please type again"));
  EXPECT_EQ(host.rowsAtEntry[2][25],
            padded(std::string(8, ' ') + "? Overflow (ERR=6) Please type again"));
}

TEST_F(LineInput, AnyKeyRemovesTheMessageBeforeItActs) {
  host.typing = {
      [](LineEditor& e) { e.insert("ABC"); },  // refused
      [](LineEditor& e) { e.backspace(); },    // only takes the message away: an empty line
  };
  EXPECT_EQ(speedEntry(), 0);
  ASSERT_EQ(host.rowsAtEntry.size(), 2u);
  EXPECT_EQ(host.rowsAtEntry[1][25], speedLine("? 再入力してください"));
  EXPECT_EQ(screen.rowText(25), speedLine("? "));

  host.rowsAtEntry.clear();
  host.typing = {
      [](LineEditor& e) { e.insert("x"); },
      [](LineEditor& e) {
        e.insert("1");
        e.insert("２");
        e.backspace();
      },
  };
  EXPECT_EQ(speedEntry(), 1);
  EXPECT_EQ(screen.rowText(25), speedLine("? 1"));
}

TEST_F(LineInput, NameEntryTakesTheTextAsTyped) {
  struct Case {
    std::vector<std::string> lines;
    std::string value;  // UTF-8
  } cases[] = {
      {{"ＡＢＣ"}, "ＡＢＣ"},   {{"\"A,B\""}, "A,B"},
      {{"  AB  "}, "AB"},       {{"　AB　"}, "AB"},
      {{" 　A B　 "}, "A B"},   {{"\"AB"}, "AB"},
      {{"\" AB \""}, " AB "},   {{"Ａ，Ｂ"}, "Ａ，Ｂ"},
      {{"Ａ”Ｂ"}, "Ａ”Ｂ"},     {{""}, ""},
      {{"A,B", "X"}, "X"},      {{"A\"B", "Y"}, "Y"},
      {{"\"AB\" C", "Z"}, "Z"}, {{"\"AB\",", "W"}, "W"},
      {{"AB,", ""}, ""},
  };
  for (const Case& c : cases) {
    host.lines.assign(c.lines.begin(), c.lines.end());
    host.lineEntries = 0;
    EXPECT_EQ(nameEntry(), toSjis(c.value)) << c.lines.front();
    EXPECT_EQ(host.lineEntries, static_cast<int>(c.lines.size())) << c.lines.front();
    // Enter moved the cursor to the start of the next row.
    EXPECT_EQ(screen.cursorRow(), 17);
    EXPECT_EQ(screen.cursorColumn(), 1);
  }
  EXPECT_EQ(toSjis("ＡＢＣ").size(), 6u);
}

TEST_F(LineInput, NameEntryStopsAtTheFieldsEighteenColumns) {
  struct Case {
    std::string typed;
    std::string value;
  } cases[] = {
      {"ABCDEFGHIJKLMNOPQRSTUVWXYZ", "ABCDEFGHIJKLMNOPQR"},
      {"ＡＢＣＤＥＦＧＨＩＪ", "ＡＢＣＤＥＦＧＨＩ"},
      {"ABCDEFGHIJKLMNOPQＲS", "ABCDEFGHIJKLMNOPQ"},
  };
  for (const Case& c : cases) {
    fillRows();
    host.lines = {c.typed};
    EXPECT_EQ(nameEntry(), toSjis(c.value)) << c.typed;
    EXPECT_EQ(screen.rowText(16).substr(26, 18), padded(toSjis(c.value)).substr(0, 18));
    EXPECT_EQ(screen.rowText(16).substr(44), std::string(36, static_cast<char>('a' + 16)));
  }
}

TEST_F(LineInput, RefusedNameShowsTheRedoMessageInItsField) {
  fillRows();
  screen.moveCursor(16, 27);
  screen.printBlanks(18);
  const Rows before = allRows(screen);
  host.lines = {"A,B", "CITY"};
  screen.moveCursor(16, 27);
  LineOptions options;
  options.maxColumns = 18;
  options.refuseDoubleQuote = true;
  EXPECT_EQ(inputText(platform, options), "CITY");
  ASSERT_EQ(host.rowsAtEntry.size(), 2u);
  std::string expected = before[16];
  expected.replace(26, 18, toSjis("再入力してください"));
  EXPECT_EQ(host.rowsAtEntry[1][16], expected);
  for (int r = 1; r <= kTextRows; ++r) {
    if (r == 16) continue;
    EXPECT_EQ(screen.rowText(r), before[r]) << r;
  }
  expected = before[16];
  expected.replace(26, 4, "CITY");
  EXPECT_EQ(screen.rowText(16), expected);
}

TEST_F(LineInput, PromptAndQuestionMarkComeFirst) {
  const std::string prompt = toSjis("速さ");
  host.lines = {"4"};
  screen.moveCursor(3, 1);
  LineOptions options;
  options.prompt = prompt;
  options.questionMark = true;
  EXPECT_EQ(inputInteger(platform, options), 4);
  EXPECT_EQ(screen.rowText(3), padded(toSjis("速さ? 4")));
  EXPECT_EQ(screen.cursorRow(), 4);
}

class Editor : public ::testing::Test {
 protected:
  Screen screen;
};

TEST_F(Editor, EchoesAndRemovesWholeCharacters) {
  LineEditor editor(screen, 5, 10, 0);
  EXPECT_EQ(editor.maxColumns(), 71);
  EXPECT_TRUE(editor.insert("aＢc"));
  EXPECT_EQ(editor.text(), toSjis("aＢc"));
  EXPECT_EQ(editor.cursorColumn(), 14);
  EXPECT_EQ(screen.rowText(5), padded(std::string(9, ' ') + toSjis("aＢc")));
  editor.backspace();
  editor.backspace();  // the full-width Ｂ as a whole
  EXPECT_EQ(editor.text(), "a");
  EXPECT_EQ(editor.cursorColumn(), 11);
  EXPECT_EQ(screen.rowText(5), padded(std::string(9, ' ') + "a"));
  EXPECT_EQ(screen.cell(5, 11).kind, TextCell::Half);
  EXPECT_EQ(screen.cell(5, 12).kind, TextCell::Half);
  editor.backspace();
  editor.backspace();  // nothing left: nothing happens
  EXPECT_EQ(editor.text(), "");
  EXPECT_EQ(screen.rowText(5), padded(""));
}

TEST_F(Editor, RefusesCharactersWithoutAShiftJisForm) {
  LineEditor editor(screen, 1, 1, 0);
  EXPECT_FALSE(editor.insert("A😀B한\tC"));
  EXPECT_EQ(editor.text(), "ABC");
  EXPECT_EQ(screen.rowText(1), padded("ABC"));
  EXPECT_TRUE(editor.insert("ｱ都"));  // half-width katakana and a kanji
  EXPECT_EQ(editor.text(), toSjis("ABCｱ都"));
}

TEST_F(Editor, NeverWrapsPastColumn80) {
  screen.moveCursor(25, 80);
  screen.printText("#", false);
  LineEditor editor(screen, 25, 75, 0);
  EXPECT_EQ(editor.maxColumns(), 6);
  EXPECT_FALSE(editor.insert("ＡＢＣＤ"));
  EXPECT_EQ(editor.text(), toSjis("ＡＢＣ"));
  EXPECT_EQ(editor.cursorColumn(), 81);
  EXPECT_FALSE(editor.insert("x"));
  editor.finish();
  EXPECT_EQ(screen.rowText(25), padded(std::string(74, ' ') + toSjis("ＡＢＣ")));
  EXPECT_EQ(screen.rowText(24), padded(""));
  EXPECT_EQ(screen.cursorRow(), 25);

  LineEditor narrow(screen, 1, 78, 0);
  EXPECT_FALSE(narrow.insert("ＡＢ"));  // Ｂ would need column 81
  EXPECT_TRUE(narrow.insert("z"));
  EXPECT_EQ(narrow.text(), toSjis("Ａz"));
}

TEST_F(Editor, MessagePutsBackWhatItCoveredOnTheNextKey) {
  screen.moveCursor(7, 1);
  for (int i = 0; i < 4; ++i) screen.printText(toSjis("一二三四五六七八九十"), false);
  const std::string before = screen.rowText(7);
  LineEditor editor(screen, 7, 50, 0);
  // Wider than the room behind column 50, it starts at column 40, on the right half of a
  // full-width character, which comes back whole.
  const std::string message(41, '!');
  editor.showMessage(message);
  EXPECT_EQ(screen.rowText(7).substr(39), message);
  EXPECT_EQ(editor.cursorColumn(), 50);
  editor.insert("X");
  std::string expected = before;
  expected.replace(48, 2, " X");  // the character under X's column loses its other half
  EXPECT_EQ(screen.rowText(7), expected);
  EXPECT_EQ(screen.cell(7, 39).kind, TextCell::FullLeft);
  EXPECT_EQ(screen.cursorColumn(), 51);
}

TEST_F(Editor, ClearBlanksTheEntryAndStartsAgain) {
  LineEditor editor(screen, 2, 3, 4);
  editor.insert("Ａbcd");
  EXPECT_EQ(editor.text(), toSjis("Ａbc"));
  editor.clear();
  EXPECT_EQ(editor.text(), "");
  EXPECT_EQ(screen.rowText(2), padded(""));
  editor.insert("q");
  EXPECT_EQ(screen.rowText(2), padded("  q"));
}

}  // namespace
}  // namespace qv
