// A text printed into its field covers whatever text stood there before: nothing of the other
// one shows beside it (the load dialog opened from the title once read "Load which slot2.2").
#include <gtest/gtest.h>

#include <string>

#include "model/texts.h"
#include "platform/screen.h"
#include "platform/sjis.h"
#include "platform/text_wrap.h"
#include "texts/text_set.h"

namespace qv {
namespace {

constexpr int kRow = 10;
constexpr int kColumn = 27;

// The row after printing `before` and then `after` from the same column, over a row of '#'.
std::string printedOver(const std::string& before, const std::string& after) {
  Screen screen;
  screen.moveCursor(kRow, 1);
  screen.printText(std::string(kTextColumns, '#'), false);
  for (const std::string* text : {&before, &after}) {
    screen.moveCursor(kRow, kColumn);
    screen.printText(*text, false);
  }
  return screen.rowText(kRow);
}

// Every text of every language printed over every other text of a field as wide, in every
// language: the field then shows the later text and its blanks alone, and nothing past the
// field is touched.
TEST(TextCover, EveryTextCoversTheOneBeforeItInItsField) {
  int pairs = 0;
  for (const TextSet* set : textSets()) {
    for (const FieldOfText& f : kTextFields) {
      const std::string text = shiftJisText(*set, f.text);
      const std::string what = std::string(set->code) + " '" + std::string((*set)[f.text]) + "'";
      EXPECT_EQ(textColumns(text), f.field.columns) << what << " does not fill its field";
      for (const TextSet* otherSet : textSets()) {
        for (const FieldOfText& other : kTextFields) {
          if (other.field.columns != f.field.columns) continue;
          const std::string before = shiftJisText(*otherSet, other.text);
          const std::string row = printedOver(before, text);
          const std::string expected = std::string(kColumn - 1, '#') + text +
                                       std::string(kTextColumns - kColumn + 1 - text.size(), '#');
          EXPECT_EQ(row, expected)
              << what << " over " << otherSet->code << " '" << sjisToUtf8(before) << "'";
          ++pairs;
        }
      }
    }
  }
  EXPECT_GT(pairs, 400);
}

// The case a player met: the title's version line, then the load dialog's prompt in English.
TEST(TextCover, TheLoadPromptCoversTheTitlesVersionLine) {
  const TextSet& en = englishTexts();
  const std::string row =
      printedOver(shiftJisText(en, TextId::titleVersion), shiftJisText(en, TextId::loadPrompt));
  EXPECT_EQ(row.substr(kColumn - 1, 18), "Load which slot   ");
}

// Fitting pads to the field's width, on the right or on both sides (the odd blank to the
// right), and leaves a text without a field, or one that fills its field, as it is.
TEST(TextCover, FittingPadsToTheFieldsWidth) {
  struct Case {
    const char* text;
    TextField field;
    const char* expected;
  };
  const Case cases[] = {
      {"Quit", kDialogButton, "       Quit       "},
      {"Continue a city", kDialogButton, " Continue a city  "},
      {"Out of funds", kWarningField, "Out of funds           "},
      {"Load which slot", kDialogLine, "Load which slot   "},
      {"Name your new city", kDialogLine, "Name your new city"},
      {"Sound off", fieldOf(TextId::soundOff), "Sound off"},
  };
  for (const Case& c : cases) EXPECT_EQ(fittedToField(c.text, c.field), c.expected) << c.text;
  EXPECT_EQ(fittedToField(toSjis("終了"), kDialogButton), toSjis("       終了       "));
}

}  // namespace
}  // namespace qv
