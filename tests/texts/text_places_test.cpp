// Every text of every language printed where the game prints it: it converts to Shift-JIS, keeps
// to the cells of its field or button, and is as wide as the Japanese text wherever the game
// relies on that width (a text that wipes another, a label its number follows).
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "model/texts.h"
#include "platform/numbers.h"
#include "platform/overlay.h"
#include "platform/screen.h"
#include "platform/sjis.h"
#include "texts/text_set.h"

namespace qv {
namespace {

enum class Fit {
  Field,      // no wider than the field
  Japanese,   // no wider than the Japanese text
  SameWidth,  // exactly as wide as the Japanese text
};

struct Place {
  const char* name;
  TextId text;
  int row;
  int column;
  int columns;  // the field or button from the column on
  Fit fit;
};

// The places, as the screen's layout has them: the dialog box's texts 18 columns from column
// 27; the value well 14 columns from 65; the left column's buttons 6 columns from 2; the
// bottom line's warning 23 columns from 9.
const Place kPlaces[] = {
    {"fundsLabel", TextId::fundsLabel, 21, 65, 14, Fit::SameWidth},
    {"populationLabel", TextId::populationLabel, 22, 65, 14, Fit::SameWidth},
    {"noFunds", TextId::noFunds, 25, 9, 23, Fit::SameWidth},
    {"needPowerPlant", TextId::needPowerPlant, 25, 9, 23, Fit::SameWidth},
    {"needPump", TextId::needPump, 25, 9, 23, Fit::SameWidth},
    {"menuBand", TextId::menuBand, 2, 1, 8, Fit::Field},
    {"functionsBand", TextId::functionsBand, 15, 3, 6, Fit::Field},
    {"statusBand", TextId::statusBand, 12, 66, 15, Fit::Field},
    {"titleName", TextId::titleName, 1, 13, 20, Fit::SameWidth},
    {"titleCredit", TextId::titleCredit, 1, 33, 30, Fit::Japanese},
    {"titleVersion", TextId::titleVersion, 10, 27, 18, Fit::Field},
    {"startNewCity", TextId::startNewCity, 12, 27, 18, Fit::Field},
    {"continueCity", TextId::continueCity, 14, 27, 18, Fit::Field},
    {"quitButton", TextId::quitButton, 16, 27, 18, Fit::Field},
    {"namePrompt1", TextId::namePrompt1, 12, 27, 18, Fit::Field},
    {"namePrompt2", TextId::namePrompt2, 14, 27, 18, Fit::Field},
    {"costLabel", TextId::costLabel, 16, 65, 14, Fit::Field},
    {"taxLabel", TextId::taxLabel, 16, 65, 14, Fit::SameWidth},
    {"waterLabel", TextId::waterLabel, 18, 65, 14, Fit::SameWidth},
    {"powerLabel", TextId::powerLabel, 19, 65, 14, Fit::SameWidth},
    {"waitOpen", TextId::waitOpen, 25, 9, 23, Fit::SameWidth},
    {"waitClose", TextId::waitClose, 25, 16, 1, Fit::SameWidth},
    {"savePrompt", TextId::savePrompt, 10, 27, 18, Fit::Field},
    {"loadPrompt", TextId::loadPrompt, 10, 27, 18, Fit::Field},
    {"emptySlot", TextId::emptySlot, 12, 27, 18, Fit::Field},
    // Shown in the name field in place of the refused entry.
    {"enterAgain", TextId::enterAgain, 16, 27, 18, Fit::Field},
    {"undefinedError", TextId::undefinedError, 4, 1, 72, Fit::Japanese},
    {"pressAnyKey", TextId::pressAnyKey, 5, 1, 80, Fit::Japanese},
};

constexpr uint16_t kUntouched = '#';

// A screen whose every cell holds '#', so that the cells a print writes can be told.
Screen markedScreen() {
  Screen screen;
  for (int row = 1; row <= kTextRows; ++row) {
    screen.moveCursor(row, 1);
    screen.printText(std::string(kTextColumns, '#'), false);
  }
  return screen;
}

// The columns of `row` the print changed, and whether any other row changed.
struct Written {
  std::set<int> columns;
  bool otherRows = false;
};

Written written(const Screen& screen, int row) {
  Written w;
  for (int r = 1; r <= kTextRows; ++r) {
    for (int c = 1; c <= kTextColumns; ++c) {
      if (screen.cell(r, c).code == kUntouched) continue;
      if (r == row) {
        w.columns.insert(c);
      } else {
        w.otherRows = true;
      }
    }
  }
  return w;
}

// Prints the text at its place and checks that it stays in the field; returns its width.
int printAndCheck(std::string_view utf8, int row, int column, int columns, const std::string& what,
                  TextField field = {}) {
  SCOPED_TRACE(what);
  const auto converted = tryToSjis(utf8);
  if (!converted) {
    ADD_FAILURE() << "has a character without a Shift-JIS form";
    return 0;
  }
  // As the game prints it: fitted to its field.
  const std::string sjis = fittedToField(*converted, field);
  Screen screen = markedScreen();
  screen.moveCursor(row, column);
  screen.printText(sjis, false);
  const Written w = written(screen, row);
  EXPECT_FALSE(w.otherRows) << "runs onto another row";
  if (!w.columns.empty()) {
    EXPECT_GE(*w.columns.begin(), column);
    EXPECT_LE(*w.columns.rbegin(), column + columns - 1) << "passes its field";
  }
  return static_cast<int>(sjis.size());
}

void checkFit(Fit fit, int width, int japaneseWidth, int columns) {
  EXPECT_LE(width, columns);
  if (fit == Fit::Japanese) {
    EXPECT_LE(width, japaneseWidth);
  }
  if (fit == Fit::SameWidth) {
    EXPECT_EQ(width, japaneseWidth);
  }
}

TEST(TextPlaces, EveryTextStaysInItsPlace) {
  const TextSet& ja = japaneseTexts();
  for (const TextSet* set : textSets()) {
    for (const Place& p : kPlaces) {
      const std::string what = std::string(set->code) + " " + p.name;
      const std::string_view text = (*set)[p.text];
      EXPECT_FALSE(text.empty()) << what;
      const int width = printAndCheck(text, p.row, p.column, p.columns, what, fieldOf(p.text));
      const int japaneseWidth = static_cast<int>(shiftJisText(ja, p.text).size());
      SCOPED_TRACE(what);
      checkFit(p.fit, width, japaneseWidth, p.columns);
    }
  }
}

// Names in the name well (10 columns from column 69); captions on the menu buttons (6 columns
// from column 2). A language either names them all or leaves all to the built-in table.
TEST(TextPlaces, NamesAndCaptionsFitTheWellAndTheButtons) {
  for (const TextSet* set : textSets()) {
    auto check = [&](auto& list, int row, bool sameRow, int column, int columns, const char* what) {
      int given = 0;
      for (size_t i = 0; i < list.size(); ++i) {
        if (list[i].empty()) continue;
        ++given;
        const int r = sameRow ? row : row + static_cast<int>(i);
        printAndCheck(list[i], r, column, columns,
                      std::string(set->code) + " " + what + " " + std::to_string(i));
      }
      EXPECT_TRUE(given == 0 || given == static_cast<int>(list.size())) << set->code << " " << what;
    };
    check(set->typeNames, 14, true, 69, 10, "typeNames");
    check(set->categoryLabels, 4, false, 2, 6, "categoryLabels");
    check(set->commandLabels, 17, false, 2, 6, "commandLabels");
  }
  // Japanese shows the table's own names and captions.
  EXPECT_TRUE(japaneseTexts().typeNames[0].empty());
  EXPECT_TRUE(japaneseTexts().categoryLabels[0].empty());
}

// The date line from column 65: every month and day stays in the 14 columns of the value well,
// and each date printed after another wipes all that the other left.
TEST(TextPlaces, EveryDateFitsAndWipesTheOneBefore) {
  for (const TextSet* set : textSets()) {
    const bool named = !set->monthNames[0].empty();
    for (const std::string_view name : set->monthNames) EXPECT_EQ(name.empty(), !named);
    if (!named) {
      EXPECT_FALSE((*set)[TextId::monthSuffix].empty()) << set->code;
    }
    std::vector<std::string> lines;
    for (int month = 1; month <= 12; ++month) {
      for (int day : {1, 9, 10, 30}) {
        Screen screen = markedScreen();
        screen.moveCursor(24, 65);
        if (named) {
          screen.printText(toSjis(set->monthNames[month - 1]), false);
        } else {
          printInteger(screen, static_cast<int16_t>(month), false);
          screen.printText(toSjis((*set)[TextId::monthSuffix]), false);
        }
        printInteger(screen, static_cast<int16_t>(day), false);
        screen.printText(toSjis((*set)[TextId::daySuffix]), false);
        const Written w = written(screen, 24);
        const std::string what =
            std::string(set->code) + " " + std::to_string(month) + "/" + std::to_string(day);
        EXPECT_FALSE(w.otherRows) << what;
        EXPECT_LE(*w.columns.rbegin(), 78) << what;
        lines.push_back(screen.rowText(24).substr(64, *w.columns.rbegin() - 64));
      }
    }
    for (const std::string& before : lines) {
      const size_t used = before.find_last_not_of(' ') + 1;
      for (const std::string& after : lines) {
        EXPECT_GE(after.size(), used)
            << set->code << ": '" << after << "' after '" << before << "'";
      }
    }
    // The year: its number then the suffix, wiping as much as the Japanese suffix does.
    EXPECT_EQ(shiftJisText(*set, TextId::yearSuffix).size(),
              shiftJisText(japaneseTexts(), TextId::yearSuffix).size())
        << set->code;
  }
}

// The dialog shows an error over its four rows of 18 columns, and the report on one line: no
// message is wider than the Japanese one, and every language has one for each error.
TEST(TextPlaces, ErrorMessagesForEveryNumberNoWiderThanTheJapanese) {
  const TextSet& ja = japaneseTexts();
  for (const TextSet* set : textSets()) {
    ASSERT_EQ(set->errorMessages.size(), ja.errorMessages.size()) << set->code;
    for (size_t i = 0; i < ja.errorMessages.size(); ++i) {
      const ErrorText& e = set->errorMessages[i];
      const std::string what = std::string(set->code) + " " + std::to_string(e.number);
      EXPECT_EQ(e.number, ja.errorMessages[i].number) << what;
      EXPECT_TRUE(e.text.ends_with("(ERR=" + std::to_string(e.number) + ")")) << what;
      const int width = printAndCheck(e.text, 4, 1, 72, what);
      EXPECT_LE(width, static_cast<int>(toSjis(ja.errorMessages[i].text).size())) << what;
    }
  }
}

// The window's notices stand on one line in their place, with the longest screenshot name a
// minute can give and with each reason for a failure.
TEST(TextPlaces, EveryNoticeFitsItsLine) {
  const std::string longestName = "quelvarion-20991231-235959-99.png";
  for (const TextSet* set : textSets()) {
    for (std::string_view part : {(*set)[TextId::screenshotSaved], (*set)[TextId::screenshotFailed],
                                  (*set)[TextId::directoryNotWritable], (*set)[TextId::diskFull],
                                  (*set)[TextId::fileNotWritable], (*set)[TextId::soundOff],
                                  (*set)[TextId::soundOn], (*set)[TextId::fastForwardStopped]}) {
      EXPECT_FALSE(part.empty()) << set->code;
    }
    const std::pair<std::string, std::string> notices[] = {
        {"screenshotSaved", std::string((*set)[TextId::screenshotSaved]) + longestName},
        {"screenshotFailed directoryNotWritable",
         std::string((*set)[TextId::screenshotFailed]) +
             std::string((*set)[TextId::directoryNotWritable])},
        {"screenshotFailed diskFull",
         std::string((*set)[TextId::screenshotFailed]) + std::string((*set)[TextId::diskFull])},
        {"screenshotFailed fileNotWritable", std::string((*set)[TextId::screenshotFailed]) +
                                                 std::string((*set)[TextId::fileNotWritable])},
        {"soundOff", std::string((*set)[TextId::soundOff])},
        {"soundOn", std::string((*set)[TextId::soundOn])},
        {"fastForwardStopped", std::string((*set)[TextId::fastForwardStopped])},
    };
    for (const auto& [name, text] : notices) {
      const std::string what = std::string(set->code) + " " + name;
      const int width = printAndCheck(text, kNoticeRow, kNoticeColumn, kNoticeColumns, what);
      EXPECT_LE(width, kNoticeColumns) << what;
    }
  }
}

TEST(TextPlaces, EachLanguageHasItsOwnCodeAndName) {
  std::set<std::string_view> codes;
  for (const TextSet* set : textSets()) {
    EXPECT_FALSE(set->name.empty());
    EXPECT_TRUE(tryToSjis(set->name).has_value()) << set->code;
    EXPECT_TRUE(codes.insert(set->code).second) << set->code;
    EXPECT_EQ(findTextSet(set->code), set);
  }
  EXPECT_EQ(textSets().front(), &japaneseTexts());
  EXPECT_EQ(findTextSet("en"), &englishTexts());
  EXPECT_EQ(findTextSet("fr"), nullptr);
}

}  // namespace
}  // namespace qv
