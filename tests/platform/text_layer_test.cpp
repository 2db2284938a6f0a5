// The text layer: cursor limits, wrapping at column 81, full-width characters that never split,
// scrolling at the bottom row, and overwriting half of a full-width character.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/errors.h"
#include "platform/screen.h"
#include "platform/sjis.h"

namespace qv {
namespace {

std::string sj(const char* utf8) {
  return toSjis(utf8);
}

// Row text from `column` on, `count` bytes.
std::string cells(const Screen& s, int row, int column, int count) {
  return s.rowText(row).substr(static_cast<size_t>(column - 1), static_cast<size_t>(count));
}

TEST(TextLayerTest, CursorLimits) {
  struct Case {
    int row, column;
    bool ok;
  };
  const Case cases[] = {{1, 1, true},   {25, 80, true}, {25, 1, true},  {0, 1, false},
                        {26, 1, false}, {1, 0, false},  {1, 81, false}, {-3, 5, false}};
  for (const Case& c : cases) {
    Screen s;
    s.moveCursor(2, 2);
    if (c.ok) {
      s.moveCursor(c.row, c.column);
      EXPECT_EQ(s.cursorRow(), c.row);
      EXPECT_EQ(s.cursorColumn(), c.column);
    } else {
      try {
        s.moveCursor(c.row, c.column);
        ADD_FAILURE() << c.row << "," << c.column << " accepted";
      } catch (const FatalError& e) {
        EXPECT_EQ(e.number, 5);
        EXPECT_EQ(s.cursorRow(), 2);  // the cursor did not move
      }
    }
  }
}

TEST(TextLayerTest, PrintLeavesCursorBehindAndLineEndGoesToNextRow) {
  Screen s;
  s.moveCursor(4, 10);
  s.printText(sj("資金：ABC"), false);
  EXPECT_EQ(s.cursorRow(), 4);
  EXPECT_EQ(s.cursorColumn(), 10 + 6 + 3);
  EXPECT_EQ(cells(s, 4, 10, 9), sj("資金：ABC"));
  EXPECT_EQ(s.cell(4, 10).kind, TextCell::FullLeft);
  EXPECT_EQ(s.cell(4, 11).kind, TextCell::FullRight);
  EXPECT_EQ(s.cell(4, 16).code, 'A');
  s.printText("X", true);
  EXPECT_EQ(s.cursorRow(), 5);
  EXPECT_EQ(s.cursorColumn(), 1);
  EXPECT_EQ(s.rowText(4).size(), 80u);
}

TEST(TextLayerTest, PrintBlanksErasesAField) {
  Screen s;
  s.moveCursor(12, 20);
  s.printText(std::string(40, '#'), false);
  s.moveCursor(12, 27);
  s.printBlanks(18);
  EXPECT_EQ(s.cursorColumn(), 45);
  EXPECT_EQ(cells(s, 12, 20, 40),
            std::string(7, '#') + std::string(18, ' ') + std::string(15, '#'));
}

TEST(TextLayerTest, PrintBlanksCountsModuloEighty) {
  struct Case {
    int n, blanks;
  };
  const Case cases[] = {{14, 14}, {0, 0}, {-5, 0}, {80, 0}, {83, 3}};
  for (const Case& c : cases) {
    Screen s;
    s.moveCursor(3, 1);
    s.printText(std::string(80, '#'), false);
    s.moveCursor(3, 1);
    s.printBlanks(c.n);
    EXPECT_EQ(s.cursorColumn(), 1 + c.blanks) << c.n;
    EXPECT_EQ(cells(s, 3, 1, 80), std::string(c.blanks, ' ') + std::string(80 - c.blanks, '#'))
        << c.n;
  }
}

TEST(TextLayerTest, ColumnEightyOneWrapsBeforeTheNextItem) {
  Screen s;
  s.moveCursor(7, 78);
  s.printText("abc", false);
  EXPECT_EQ(s.cursorRow(), 7);
  EXPECT_EQ(s.cursorColumn(), 81);  // after a character in column 80
  s.printText("d", false);
  EXPECT_EQ(s.cursorRow(), 8);
  EXPECT_EQ(s.cursorColumn(), 2);
  EXPECT_EQ(s.cell(8, 1).code, 'd');

  // Within one item the text runs on to the next row as well.
  s.moveCursor(10, 79);
  s.printText("wxyz", false);
  EXPECT_EQ(cells(s, 10, 79, 2), "wx");
  EXPECT_EQ(cells(s, 11, 1, 2), "yz");
  EXPECT_EQ(s.cursorColumn(), 3);

  // Blanks of printBlanks are one item: the three blanks after a type name of ten columns.
  s.moveCursor(15, 1);
  s.printText("#", false);
  s.moveCursor(14, 69);
  s.printText(std::string(10, 'N'), false);
  s.printBlanks(3);
  EXPECT_EQ(cells(s, 14, 69, 12), "NNNNNNNNNN  ");
  EXPECT_EQ(s.cell(15, 1).code, ' ');
  EXPECT_EQ(s.cursorRow(), 15);
  EXPECT_EQ(s.cursorColumn(), 2);
}

TEST(TextLayerTest, FullWidthCharacterNeverSplits) {
  Screen s;
  s.moveCursor(5, 80);
  s.printText("@", false);
  s.moveCursor(5, 80);
  s.printText(sj("ＡＢ"), false);
  EXPECT_EQ(s.cell(5, 80).code, '@');  // column 80 keeps its old content
  EXPECT_EQ(cells(s, 6, 1, 4), sj("ＡＢ"));
  EXPECT_EQ(s.cursorRow(), 6);
  EXPECT_EQ(s.cursorColumn(), 5);

  s.moveCursor(9, 79);
  s.printText(sj("Ｃ"), false);
  EXPECT_EQ(cells(s, 9, 79, 2), sj("Ｃ"));
  EXPECT_EQ(s.cursorColumn(), 81);
}

TEST(TextLayerTest, BottomRowScrollsTheWholeLayer) {
  Screen s;
  for (int row = 1; row <= 25; ++row) {
    s.moveCursor(row, 1);
    s.printText("row" + std::to_string(row), false);
  }
  s.moveCursor(25, 10);
  s.printText(sj("終"), true);
  EXPECT_EQ(s.cursorRow(), 25);
  EXPECT_EQ(s.cursorColumn(), 1);
  EXPECT_EQ(cells(s, 1, 1, 4), "row2");  // row 1 is lost
  EXPECT_EQ(cells(s, 23, 1, 5), "row24");
  EXPECT_EQ(cells(s, 24, 1, 5), "row25");
  EXPECT_EQ(cells(s, 24, 10, 2), sj("終"));
  EXPECT_EQ(s.rowText(25), std::string(80, ' '));

  // Wrapping past column 80 of the bottom row scrolls as well.
  s.moveCursor(25, 80);
  s.printText("pq", false);
  EXPECT_EQ(s.cell(24, 80).code, 'p');
  EXPECT_EQ(s.cell(25, 1).code, 'q');
  EXPECT_EQ(cells(s, 1, 1, 4), "row3");
}

TEST(TextLayerTest, HalfOverwritingHalfAFullWidthCharacterBlanksTheOtherHalf) {
  struct Case {
    int column;            // where the half-width character is printed
    const char* expected;  // columns 10..15 afterwards
  };
  // Columns 10..15 hold "漢字X" before each case.
  const Case cases[] = {
      {10, "a 字X"},  // over the left half of 漢
      {11, " a字X"},  // over the right half of 漢
      {13, "漢 aX"},  // over the right half of 字
  };
  for (const Case& c : cases) {
    Screen s;
    s.moveCursor(2, 10);
    s.printText(sj("漢字X"), false);
    s.moveCursor(2, c.column);
    s.printText("a", false);
    EXPECT_EQ(cells(s, 2, 10, 5), sj(c.expected)) << c.column;
    EXPECT_EQ(s.rowText(2).size(), 80u);
  }
}

TEST(TextLayerTest, FullOverwritingHalvesOfTwoFullWidthCharactersBlanksTheirOtherHalves) {
  Screen s;
  s.moveCursor(2, 10);
  s.printText(sj("漢字"), false);
  s.moveCursor(2, 11);
  s.printText(sj("仮"), false);  // over the right half of 漢 and the left half of 字
  EXPECT_EQ(cells(s, 2, 10, 4), sj(" 仮 "));
  EXPECT_EQ(s.cell(2, 10).kind, TextCell::Half);
  EXPECT_EQ(s.cell(2, 13).kind, TextCell::Half);
}

TEST(TextLayerTest, ReprintAfterAnyChangeWritesAgain) {
  struct Case {
    const char* what;
    std::function<void(Screen&)> between;  // runs after "ABC" was printed at row 3, column 10
  };
  const Case cases[] = {
      {"a cell overwritten",
       [](Screen& s) {
         s.moveCursor(3, 11);
         s.printText("x", false);
       }},
      {"a blank over it",
       [](Screen& s) {
         s.moveCursor(3, 12);
         s.printBlanks(1);
       }},
      {"a full-width half blanked",
       [](Screen& s) {
         s.moveCursor(3, 8);
         s.printText(sj("漢"), false);  // columns 8..9, next to "ABC"
         s.moveCursor(3, 9);
         s.printText(sj("字"), false);  // columns 9..10: blanks column 8, overwrites 'A'
       }},
      {"the screen cleared", [](Screen& s) { s.clearScreen(); }},
      {"the layer scrolled",
       [](Screen& s) {
         s.moveCursor(25, 1);
         s.lineEnd();
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screen s;
    s.moveCursor(3, 10);
    s.printText("ABC", false);
    c.between(s);
    const uint64_t before = s.changeCount();
    s.moveCursor(3, 10);
    s.printText("ABC", false);
    EXPECT_EQ(cells(s, 3, 10, 3), "ABC");
    EXPECT_EQ(s.cursorColumn(), 13);
    EXPECT_GT(s.changeCount(), before);
  }
}

TEST(TextLayerTest, ReprintInAnotherColourOrPlaceWrites) {
  Screen s;
  s.moveCursor(6, 20);
  s.printText("same", false);
  s.setTextColour(3);
  s.moveCursor(6, 20);
  s.printText("same", true);
  EXPECT_EQ(s.cell(6, 23).colour, 3);
  EXPECT_EQ(s.cursorRow(), 7);
  s.moveCursor(6, 21);
  s.printText("same", false);
  EXPECT_EQ(cells(s, 6, 20, 5), "ssame");
  // Unchanged reprints still move the cursor and honour the line end.
  s.moveCursor(6, 21);
  s.printText("same", true);
  EXPECT_EQ(s.cursorRow(), 7);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(TextLayerTest, TextColourIsKeptPerCell) {
  Screen s;
  s.setTextColour(4);
  s.printText(sj("赤"), false);
  s.setTextColour(7);
  s.printText("w", false);
  EXPECT_EQ(s.cell(1, 1).colour, 4);
  EXPECT_EQ(s.cell(1, 2).colour, 4);
  EXPECT_EQ(s.cell(1, 3).colour, 7);
}

TEST(TextLayerTest, LoneLeadByteAtTheEndTakesOneCell) {
  Screen s;
  s.printText("ab\x82", false);
  EXPECT_EQ(s.cursorColumn(), 4);
  EXPECT_EQ(s.cell(1, 3).kind, TextCell::Half);
  EXPECT_EQ(s.cell(1, 3).code, 0x82);
}

TEST(TextLayerTest, ResetTextWindowHomesTheCursor) {
  Screen s;
  s.moveCursor(20, 30);
  s.resetTextWindow();
  EXPECT_EQ(s.cursorRow(), 1);
  EXPECT_EQ(s.cursorColumn(), 1);
}

TEST(TextLayerTest, PrintingNeverTouchesTheGraphics) {
  Screen s;
  s.fillBox({0, 0}, {639, 15}, 10);
  s.printText(sj("ＱＵＥＬＶＡＲＩＯＮ"), false);
  s.printBlanks(20);
  for (int x = 0; x < kScreenWidth; ++x) ASSERT_EQ(s.pixel(x, 8), 10);
  s.clearScreen();
  s.printText("abc", false);
  s.fillBox({0, 0}, {639, 399}, 2);
  EXPECT_EQ(cells(s, 1, 1, 3), "abc");
}

}  // namespace
}  // namespace qv
