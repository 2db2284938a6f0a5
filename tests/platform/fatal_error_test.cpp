// The fatal error report, the error messages, the normal end and the beep.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/sjis.h"
#include "support/fake_host.h"

namespace qv {
namespace {

// A host whose key wait ends the run, as a closed window or a used-up script does.
class ClosingHost : public test::FakeHost {
 public:
  // The wait is counted before the throw, so a test can still see that the report reached its key
  // wait.
  void waitForKey() override {
    ++keyWaits;
    throw ProgramEnd{0};
  }
};

// Drops the blanks that pad a row to the full width. On a row of blanks find_last_not_of gives
// npos, and npos + 1 wraps to 0, so the erase leaves an empty string.
std::string trimmed(const Screen& s, int row) {
  std::string text = s.rowText(row);
  text.erase(text.find_last_not_of(' ') + 1);
  return text;
}

TEST(ErrorMessageTest, EveryNumberHasItsText) {
  struct Case {
    int number;
    const char* text;
  };
  // The last three rows, 0, 8 and 99, stand for numbers without a text of their own: they share
  // one message, which shows question marks in place of the number.
  const Case cases[] = {
      {5, "引数が許される範囲ではありません(ERR=5)"},
      {6, "計算結果がオーバーフローしました(ERR=6)"},
      {7, "メモリが足りません(ERR=7)"},
      {9, "配列の添字が許される範囲にありません(ERR=9)"},
      {11, "0 で除算しました(ERR=11)"},
      {14, "文字領域が足りません(ERR=14)"},
      {52, "ファイル名･ファイル番号が不適切です(ERR=52)"},
      {53, "ファイルが見つかりません(ERR=53)"},
      {54, "ファイルモードが不適切です(ERR=54)"},
      {57, "I/O デバイス に異常があります(ERR=57)"},
      {61, "ディスクに書き込むスペースがありません(ERR=61)"},
      {62, "ファイルの終わりに達しました(ERR=62)"},
      {64, "ファイル名が不適切です(ERR=64)"},
      {67, "ファイルが多すぎます(ERR=67)"},
      {68, "デバイスが準備されていません(ERR=68)"},
      {70, "ファイル･ディスクが書き込み禁止です(ERR=70)"},
      {71, "ディスクが準備されていません(ERR=71)"},
      {72, "ディスクが異常です(ERR=72)"},
      {75, "パス名が不適切です(ERR=75)"},
      {76, "パス名が見つかりません(ERR=76)"},
      {0, "未定義のエラーが発生しました(ERR=\?\?)"},
      {8, "未定義のエラーが発生しました(ERR=\?\?)"},
      {99, "未定義のエラーが発生しました(ERR=\?\?)"},
  };
  // The table is UTF-8 while the messages are Shift-JIS, so each text is converted before the
  // bytes are compared.
  for (const Case& c : cases) EXPECT_EQ(errorMessage(c.number), toSjis(c.text)) << c.number;
  // The middle dot is the one-byte half-width katakana dot.
  EXPECT_NE(errorMessage(52).find('\xA5'), std::string::npos);
  EXPECT_NE(errorMessage(70).find('\xA5'), std::string::npos);
}

TEST(ErrorLineTest, NamesTheErrorInEnglishAndTheFileWhenThereIsOne) {
  struct Case {
    FatalError error;
    const char* line;
  };
  // The cases with only a number leave the file empty, and their line must then end after the
  // error's name, with no colon behind it.
  const Case cases[] = {
      {{53, "/home/a/.local/share/quelvarion/QVCHR.DAT"},
       "quelvarion: error 53, file not found: /home/a/.local/share/quelvarion/QVCHR.DAT"},
      {{54, "/g/QVLB1.SAV"}, "quelvarion: error 54, bad file mode: /g/QVLB1.SAV"},
      {{61, "/g/QVLA2.SAV.tmp"}, "quelvarion: error 61, disk full: /g/QVLA2.SAV.tmp"},
      {{6}, "quelvarion: error 6, overflow"},
      {{68}, "quelvarion: error 68, device unavailable"},
      {{99}, "quelvarion: error 99, undefined error"},
  };
  for (const Case& c : cases) EXPECT_EQ(errorLine(c.error), c.line);
}

TEST(ErrorLineTest, EveryNumberWithAMessageHasItsOwnName) {
  const int numbers[] = {5,  6,  7,  9,  11, 14, 52, 53, 54, 57,
                         61, 62, 64, 67, 68, 70, 71, 72, 75, 76};
  std::set<std::string_view> names;
  for (int number : numbers) {
    // 99 has no name of its own, so its result is the fallback that a number missing from the name
    // table would give.
    EXPECT_NE(errorName(number), errorName(99)) << number;
    // insert reports false in second when the name is already in the set, which catches two
    // numbers with the same name.
    EXPECT_TRUE(names.insert(errorName(number)).second) << number << " shares its name";
  }
}

TEST(FatalReportTest, StandardErrorGetsExactlyTheEnglishLine) {
  // The line on standard error must be the same whether or not the host can wait for a key.
  for (bool interactive : {false, true}) {
    test::FakeHost host;
    host.interactive = interactive;
    Platform platform(host, ".");
    ::testing::internal::CaptureStderr();
    reportFatalError(platform, FatalError{53, "/x/QVCHR.DAT"});
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "quelvarion: error 53, file not found: /x/QVCHR.DAT\n");
    // The screen keeps the game's own message.
    EXPECT_EQ(trimmed(platform.screen, 2), toSjis("ファイルが見つかりません(ERR=53)"));
  }
}

TEST(FatalReportTest, TheScreenSpeaksThePlatformsLanguageAndStandardErrorEnglish) {
  test::FakeHost host;
  host.interactive = true;
  Platform platform(host, ".", englishTexts());
  ::testing::internal::CaptureStderr();
  reportFatalError(platform, FatalError{61, "/x/QVLA1.SAV.tmp"});
  EXPECT_EQ(::testing::internal::GetCapturedStderr(),
            "quelvarion: error 61, disk full: /x/QVLA1.SAV.tmp\n");
  EXPECT_EQ(trimmed(platform.screen, 2), "Disk full (ERR=61)");
  EXPECT_EQ(trimmed(platform.screen, 5), "Press any key");
  EXPECT_EQ(errorMessage(99, englishTexts()), "Undefined error (ERR=\?\?)");
}

TEST(FatalReportTest, InteractiveReportWaitsForOneKey) {
  test::FakeHost host;
  host.interactive = true;
  Platform platform(host, ".");
  Screen& s = platform.screen;
  // Fills all 640 x 400 pixels, so that a report which cleared the graphics would show at the
  // pixel checked last.
  s.fillBox({0, 0}, {639, 399}, 12);
  s.moveCursor(10, 30);
  s.printText("xyz", false);
  // Starting from row 10, the message lands on row 11, the prompt on row 14 and the cursor on row
  // 15: five moves to a next row.
  reportFatalError(platform, FatalError{68});
  EXPECT_EQ(host.keyWaits, 1);
  EXPECT_EQ(trimmed(s, 10), std::string(29, ' ') + "xyz");
  EXPECT_EQ(trimmed(s, 11), toSjis("デバイスが準備されていません(ERR=68)"));
  EXPECT_EQ(trimmed(s, 12), "");  // the location line
  EXPECT_EQ(trimmed(s, 13), "");
  EXPECT_EQ(trimmed(s, 14), toSjis("何かキーを押してください"));
  EXPECT_EQ(s.cursorRow(), 15);
  EXPECT_EQ(s.cursorColumn(), 1);
  EXPECT_EQ(s.pixel(320, 200), 12);  // the graphics stay as they were
}

TEST(FatalReportTest, WithoutAScreenThereIsNoKeyWait) {
  test::FakeHost host;
  host.interactive = false;
  Platform platform(host, ".");
  platform.screen.moveCursor(3, 1);
  reportFatalError(platform, FatalError{53});
  EXPECT_EQ(host.keyWaits, 0);
  EXPECT_EQ(trimmed(platform.screen, 4), toSjis("ファイルが見つかりません(ERR=53)"));
  // Row 7 is where the prompt would stand, four rows below the starting row 3.
  EXPECT_EQ(trimmed(platform.screen, 7), "");
  // Without the prompt the cursor moves down three rows, from 3 to 6, instead of five.
  EXPECT_EQ(platform.screen.cursorRow(), 6);
}

TEST(FatalReportTest, ReportOnTheBottomRowScrolls) {
  test::FakeHost host;
  host.interactive = true;
  Platform platform(host, ".");
  Screen& s = platform.screen;
  s.moveCursor(1, 1);
  s.printText("top", false);
  // Column 5 puts four blanks before the word, which must still be there once it has scrolled from
  // row 25 to row 20.
  s.moveCursor(25, 5);
  s.printText("last", false);
  reportFatalError(platform, FatalError{6});
  // Five moves to a next row from row 25: the layer moved up five rows.
  EXPECT_EQ(trimmed(s, 20), "    last");
  EXPECT_EQ(trimmed(s, 21), toSjis("計算結果がオーバーフローしました(ERR=6)"));
  EXPECT_EQ(trimmed(s, 24), toSjis("何かキーを押してください"));
  EXPECT_EQ(trimmed(s, 25), "");
  EXPECT_EQ(s.cursorRow(), 25);
}

TEST(FatalReportTest, EndOfInputDuringTheKeyWaitStillReturns) {
  ClosingHost host;
  host.interactive = true;
  Platform platform(host, ".");
  // The host throws ProgramEnd out of its key wait. The report has to absorb it, so that its
  // caller gets control back as after a real key.
  EXPECT_NO_THROW(reportFatalError(platform, FatalError{61}));
  EXPECT_EQ(host.keyWaits, 1);
  // The prompt is on screen although the wait was cut short, so it was printed before the wait
  // began.
  EXPECT_EQ(trimmed(platform.screen, 5), toSjis("何かキーを押してください"));
}

TEST(PlatformTest, AttachesTheScreenToTheHost) {
  test::FakeHost host;
  Platform platform(host, "/some/dir");
  // Compares addresses: the host must refer to the platform's own screen, not to a copy that would
  // miss later drawing.
  EXPECT_EQ(host.screen, &platform.screen);
  EXPECT_EQ(platform.gameDirectory, "/some/dir");
}

TEST(PlatformTest, EndProgramThrowsStatusZero) {
  // Caught by hand so that the status can be checked too. The return in the handler skips the FAIL
  // below, which is reached only if nothing was thrown.
  try {
    endProgram();
  } catch (const ProgramEnd& e) {
    EXPECT_EQ(e.status, 0);
    return;
  }
  FAIL() << "endProgram returned";
}

TEST(PlatformTest, BeepsAreCountedAndSounded) {
  test::FakeHost host;
  Platform platform(host, ".");
  beep(platform);
  beep(platform);
  // Each beep has to show up twice, in the platform's own count and as a call that reaches the
  // host.
  EXPECT_EQ(platform.beeps, 2);
  EXPECT_EQ(host.beeps, 2);
}

}  // namespace
}  // namespace qv
