// Save records: the exact line a writer produces, and a reader tolerant of layout but strict
// about missing fields and overflowing numbers.
#include "storage/save_record.h"

#include <gtest/gtest.h>

#include "model/city.h"
#include "platform/errors.h"
#include "platform/sjis.h"
#include "storage/files_for_tests.h"

namespace qv {
namespace {

// Checks a save record as text in both directions, in memory and through files. sampleRecord and
// kSampleLine are one save as values and as bytes, so a test can vary one side and compare it with
// the other. The summary reader, which needs just the name and marker, is run on the same texts as
// the full reader to show where the two part. errorOf turns a FatalError into its number, or 0 for
// none, so one table can hold both refusals and successes.
int errorOf(auto&& operation) {
  try {
    operation();
  } catch (const FatalError& error) {
    return error.number;
  }
  return 0;
}

SaveRecord sampleRecord() {
  SaveRecord r;
  r.cityName = std::string("A");  // from a temporary: GCC 12 warns falsely (-Wrestrict) on "A"
  r.savedMarker = 1;
  r.funds = 3000;
  r.population = 120;
  r.waterBalance = -40;
  r.powerBalance = -150;
  r.monthlyIncome = 25;
  r.viewX = 10;
  r.viewY = 20;
  r.frameX = 522;
  r.frameY = 68;
  r.waitFactor = 20;
  r.year = 2003;
  r.month = 7;
  r.day = 30;
  return r;
}

// Fifteen fields; the water balance (-40) comes before the power balance (-150), and the record
// ends with CR LF.
const char* const kSampleLine = "\"A\",1,3000,120,-40,-150,25,10,20,522,68,20,2003,7,30\r\n";

TEST(SaveRecord, RealsAreWrittenWithoutTheBlankOfTheSign) {
  struct Case {
    float value;
    const char* text;
  };
  // Seven significant digits are kept: 9999999 still fits and stays plain, 10000000 needs an
  // eighth and turns to an exponent, and 12345678 is rounded as well. Small values switch the same
  // way, between seven and eight decimal places. Negative zero loses its sign.
  const Case cases[] = {
      {3000, "3000"},
      {-150, "-150"},
      {0, "0"},
      {-0.0f, "0"},
      {0.5f, ".5"},
      {-0.25f, "-.25"},
      {123.456f, "123.456"},
      {9999999, "9999999"},
      {10000000, "1E+07"},
      {12345678, "1.234568E+07"},
      {0.0000001f, ".0000001"},
      {0.00000001f, "1E-08"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(recordRealText(c.value), c.text) << c.value;
  }
}

TEST(SaveRecord, NewCityWithTheDefaultNameIs59Bytes) {
  City city;
  ViewState view;
  city.cityName = toSjis(" ＮＥＷ　ＣＩＴＹ");
  city.funds = 3000;
  city.waitFactor = 20;
  city.year = 2000;
  city.month = 1;
  city.day = 1;
  city.tickCounter = 57;  // not part of a save
  view.frameX = 512;
  view.frameY = 48;
  view.hiShown = 1;
  std::string line = formatSaveRecord(recordOfCity(city, view));
  // The name is a blank and eight double-byte characters, 17 bytes, or 19 with its quotes; the
  // other fields with their commas take 38 and the line end 2, which makes 59.
  EXPECT_EQ(line, "\"" + city.cityName + "\",1,3000,0,0,0,0,0,0,512,48,20,2000,1,1\r\n");
  EXPECT_EQ(line.size(), 59u);
}

TEST(SaveRecord, WritesTheFieldsInTheirOrder) {
  EXPECT_EQ(formatSaveRecord(sampleRecord()), kSampleLine);
}

TEST(SaveRecord, RoundTripKeepsNamesAndValues) {
  SaveRecord r = sampleRecord();
  r.cityName = toSjis(" 港町,北区");  // a leading blank and a comma, both inside the quotes
  r.funds = -2500;
  r.waterBalance = -40;
  // Written as -.25, so the reader has to accept a point straight after the sign.
  r.monthlyIncome = -0.25f;
  // This and the year below are the two ends of the 16-bit range, which must still be accepted.
  r.waitFactor = -32768;
  r.year = 32767;
  EXPECT_EQ(parseSaveRecord(formatSaveRecord(r)), r);
}

TEST(SaveRecord, AnyByteButTheQuoteSurvivesInTheName) {
  SaveRecord r = sampleRecord();
  r.cityName.clear();
  for (int b = 1; b < 256; ++b) {
    if (b != '"') r.cityName += static_cast<char>(b);
  }
  // The zero byte is added as a char, since an empty C string would append nothing; a reader that
  // stopped at it would return a shorter name.
  r.cityName += '\0';
  EXPECT_EQ(parseSaveRecord(formatSaveRecord(r)).cityName, r.cityName);
}

TEST(SaveRecord, AQuoteInTheNameIsLeftOutSoTheRestStillReads) {
  SaveRecord r = sampleRecord();
  r.cityName = "AB\"C";
  std::string line = formatSaveRecord(r);
  EXPECT_EQ(line.substr(0, 6), "\"ABC\",");
  SaveRecord back = parseSaveRecord(line);
  EXPECT_EQ(back.cityName, "ABC");
  // The last field still reads as 30, so dropping the quote has not shifted the fields after the
  // name.
  EXPECT_EQ(back.day, 30);
}

TEST(SaveRecord, LargeFundsLosePrecisionThroughASave) {
  SaveRecord r = sampleRecord();
  r.funds = 12345678;
  std::string line = formatSaveRecord(r);
  EXPECT_NE(line.find(",1.234568E+07,"), std::string::npos);
  // The text 1.234568E+07 stands for 12345680, so the save changes the funds by 2.
  EXPECT_EQ(parseSaveRecord(line).funds, 12345680.0f);
}

TEST(SaveRecord, ReaderIsTolerantOfLayout) {
  struct Case {
    const char* what;
    std::string text;
  };
  // Every text here must give exactly sampleRecord. In the exponent row 1.2D2 reads as 120, and
  // the integer fields round: 1.4 to 1, 10.5 down to 10 and 19.5 up to 20. In the last row a line
  // end separates two fields just as a comma does.
  const Case cases[] = {
      {"blanks around commas",
       "  \"A\" ,  1 , 3000,120 ,-40, -150,25,10,20,522,68,20,2003,7 , 30  \r\n"},
      {"extra fields", "\"A\",1,3000,120,-40,-150,25,10,20,522,68,20,2003,7,30,99,\"x\"\r\n"},
      {"bare name with trailing blanks",
       "A   ,1,3000,120,-40,-150,25,10,20,522,68,20,2003,7,30\r\n"},
      {"CR alone ends the line", "\"A\",1,3000,120,-40,-150,25,10,20,522,68,20,2003,7,30\r"},
      {"no line end at all", "\"A\",1,3000,120,-40,-150,25,10,20,522,68,20,2003,7,30"},
      {"exponent forms and halves to even",
       "\"A\",1.4,3E3,1.2D2,-4E1,-150,25,10.5,19.5,522,68,20,2003,7,30\r\n"},
      {"fields split over lines", "\"A\",1,3000,120,-40,-150,25\r\n10,20,522,68,20,2003,7,30\r\n"},
  };
  const SaveRecord expected = sampleRecord();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(parseSaveRecord(c.text), expected);
  }
}

TEST(SaveRecord, QuotedNameKeepsCommasAndLineEnds) {
  SaveRecord r = parseSaveRecord("\"a,b\r\nc\",1,0,0,0,0,0,0,0,512,48,20,2000,1,1\r\n");
  EXPECT_EQ(r.cityName, "a,b\r\nc");
  EXPECT_EQ(r.frameX, 512);
}

TEST(SaveRecord, RefusedRecordsSayWhy) {
  struct Case {
    const char* what;
    std::string text;
    int recordError;
    int summaryError;
  };
  // The summary stops after the second field, so it fails only when the name or marker is at
  // fault: 40000 in the eighth field gives 6 for the record and 0 for the summary, while -32769 as
  // the marker gives 6 for both.
  const Case cases[] = {
      {"empty", "", 62, 62},
      {"only blanks", "   ", 62, 62},
      {"only the name", "\"A\"\r\n", 62, 62},
      {"fourteen fields", "\"A\",1,3000,120,-40,-150,25,10,20,522,68,20,2003,7\r\n", 62, 0},
      {"integer above 16 bits", "\"A\",1,3000,120,-40,-150,25,40000,20,522,68,20,2003,7,30", 6, 0},
      {"integer below 16 bits", "\"A\",-32769,3000,120,-40,-150,25,1,20,522,68,20,2003,7,30", 6, 6},
      {"real beyond single precision", "\"A\",1,1E+39,120,-40,-150,25,10,20,522,68,20,2003,7,30", 6,
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(errorOf([&] { parseSaveRecord(c.text); }), c.recordError);
    EXPECT_EQ(errorOf([&] { parseSlotSummary(c.text); }), c.summaryError);
  }
}

TEST(SaveRecord, SummaryReadsNameAndMarkerOnly) {
  SlotSummary s = parseSlotSummary("\"Old Town\",1,garbage that is never read");
  EXPECT_EQ(s.name, "Old Town");
  EXPECT_EQ(s.marker, 1);
}

TEST(SaveRecord, FileRoundTripAndMissingFile) {
  test::ScratchDirectory dir;
  writeSaveRecord(dir / "QVSTA1.SAV", sampleRecord());
  // The file holds the formatted line and nothing more, byte for byte.
  EXPECT_EQ(test::fileBytes(dir / "QVSTA1.SAV"), kSampleLine);
  EXPECT_EQ(readSaveRecord(dir / "QVSTA1.SAV"), sampleRecord());
  EXPECT_EQ(readSlotSummary(dir / "QVSTA1.SAV").name, "A");
  EXPECT_EQ(errorOf([&] { readSaveRecord(dir / "QVSTA2.SAV"); }), 53);
  EXPECT_EQ(errorOf([&] { readSlotSummary(dir / "QVSTA2.SAV"); }), 53);
}

TEST(SaveRecord, AFileThatCannotBeReadNamesItself) {
  test::ScratchDirectory dir;
  test::putFile(dir / "QVSTA1.SAV", "\"cut short\",1,30");
  // One file is there but has three fields, the other was never written; both errors must carry
  // the path, although the first arises from the text and not from opening the file.
  for (const auto& [file, error] : {std::pair{"QVSTA1.SAV", 62}, std::pair{"QVSTA2.SAV", 53}}) {
    try {
      readSaveRecord(dir / file);
      // Reached when nothing was thrown; without it a read that wrongly succeeds would pass
      // unnoticed.
      ADD_FAILURE() << file << " was read";
    } catch (const FatalError& e) {
      EXPECT_EQ(e.number, error) << file;
      EXPECT_EQ(e.path, (dir / file).string());
    }
  }
}

}  // namespace
}  // namespace qv
