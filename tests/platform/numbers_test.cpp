// The number formats: printed integers and reals, text to number, rounding to integers.
#include "platform/numbers.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

#include "platform/errors.h"
#include "platform/screen.h"
#include "platform/sjis.h"

namespace qv {
namespace {

// Checks number conversion in both directions and the rounding between them. Numbers become text
// through numberToText and integerToText, and printSingle and printInteger put such text on a
// Screen with one blank behind it. textToNumber goes the other way and reports the value, where
// reading stopped and whether there were digits. The large random test joins the two paths: it
// prints a single, reads the text back and compares it with sevenDigitValue, which finds the same
// digits through the C library. fitsInteger and roundToInteger are tested as a pair, so that the
// range check and the error agree.
TEST(IntegerText, SignCharacterAndDigits) {
  struct Case {
    int16_t value;
    const char* text;
  } cases[] = {
      {0, " 0"},  {20, " 20"},       {-150, "-150"},     {2, " 2"},       {7, " 7"},
      {-1, "-1"}, {32767, " 32767"}, {-32768, "-32768"}, {1000, " 1000"},
  };
  for (const Case& c : cases) {
    // Both functions must give the same text for a 16-bit value: a minus or a blank, then the
    // digits.
    EXPECT_EQ(numberToText(c.value), c.text) << c.value;
    EXPECT_EQ(integerToText(c.value), c.text) << c.value;
  }
}

struct RealCase {
  float value;
  const char* text;
};

TEST(RealText, ExamplesOfThePrintForm) {
  const RealCase cases[] = {
      {3000, " 3000"},
      {-25, "-25"},
      {0.5f, " .5"},
      {0.0123f, " .0123"},
      {1234567, " 1234567"},
      {12345678, " 1.234568E+07"},
      {10000000, " 1E+07"},
      {0.0000001f, " .0000001"},
      {0.00000001f, " 1E-08"},
      {0.01234567f, " 1.234567E-02"},
      // The record examples: the same texts behind the sign character.
      {0, " 0"},
      {-150, "-150"},
      {-0.25f, "-.25"},
      {123.456f, " 123.456"},
      {9999999, " 9999999"},
  };
  for (const RealCase& c : cases) EXPECT_EQ(numberToText(c.value), c.text) << c.value;
}

TEST(RealText, RoundsTheExactValueHalfUpAtTheSeventhDigit) {
  const RealCase cases[] = {
      // Exact halves: 8388606.5 goes up although its even neighbour lies below.
      {8388606.5f, " 8388607"},
      {8388607.5f, " 8388608"},
      {-8388606.5f, "-8388607"},
      // 1234567.375 exactly: the eighth digit is 3.
      {1234567.4f, " 1234567"},
      // 16777215: the eighth digit 5 rounds up.
      {16777215.0f, " 1.677722E+07"},
      // 99999992 exactly: no carry.
      {99999990.0f, " 9.999999E+07"},
      // Singles just below a power of ten carry out of the first digit.
      {1e-12f, " 1E-12"},
      {0.000001f, " .000001"},
      {0.0001f, " .0001"},
      {0.01f, " .01"},
      {1e11f, " 1E+11"},
      // ... while their neighbours one step lower keep seven nines.
      {std::nextafter(0.01f, 0.0f), " 9.999999E-03"},
      {std::nextafter(1.0f, 0.0f), " .9999999"},
      {std::nextafter(1000.0f, 0.0f), " 999.9999"},
      {0.1f, " .1"},
      {-0.001f, "-.001"},
      {3.4e38f, " 3.4E+38"},
      {1e-45f, " 1.401298E-45"},
      {1e-40f, " 9.999946E-41"},
      {0.000012345675f, " 1.234567E-05"},
  };
  // Rounding works on the stored value, not the literal: 0.01f is really 0.00999999977..., whose
  // digits 9999999|7 carry to 1000000 and print as .01. One step lower the digits are 9999998|8,
  // which end at 9.999999E-03.
  for (const RealCase& c : cases) EXPECT_EQ(numberToText(c.value), c.text) << c.value;
}

TEST(RealText, NegativeZeroPrintsAsZero) {
  // Negative zero equals zero in a comparison but has its sign bit set, so the sign must not be
  // taken from that bit alone.
  EXPECT_EQ(numberToText(-0.0f), " 0");
}

TEST(RealText, WholeNumbersOfUpToSevenDigitsArePlainDigits) {
  // Each number up to 2000, then strides of 9973 to keep the run short. Singles hold whole numbers
  // exactly up to 16777216, so the casts lose nothing.
  for (int32_t n = 0; n <= 9999999; n += (n < 2000 ? 1 : 9973)) {
    const std::string digits = std::to_string(n);
    ASSERT_EQ(numberToText(static_cast<float>(n)), " " + digits);
    ASSERT_EQ(numberToText(static_cast<float>(-n)), (n == 0 ? " " : "-") + digits);
  }
  // The strides end at 9994946, so the largest seven-digit number needs its own check.
  EXPECT_EQ(numberToText(9999999.0f), " 9999999");
}

// The seven digits rounded half-up from glibc's exact expansion of the value, read back as a
// double: an independent way to the same digits and power.
double sevenDigitValue(float value) {
  char exact[160];
  // A single has at most 112 significant digits, so 120 places after the point print it exactly
  // and the C library rounds nothing.
  std::snprintf(exact, sizeof exact, "%.120e", static_cast<double>(std::fabs(value)));
  std::string digits;
  const char* p = exact;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  // For 123.456f the exponent is 2, so the seventh digit has power -4 and the head 1234560 reads
  // as 1234560e-4.
  int power = std::atoi(p + 1) - 6;  // of the seventh digit
  long head = std::stol(digits.substr(0, 7));
  // The eighth digit alone decides, as a half goes up whatever follows it. A carry from 9999999 to
  // 10000000 needs no special care, since the power still fits the longer head.
  if (digits[7] >= '5') ++head;
  char text[64];
  // Going through text lets strtod round once; multiplying by a power of ten could add a rounding
  // error of its own.
  std::snprintf(text, sizeof text, "%lde%d", head, power);
  return std::strtod(text, nullptr);
}

TEST(RealText, DigitsAgreeWithTheExactExpansionAcrossTheRange) {
  std::mt19937 random(12345);
  for (int i = 0; i < 20000; ++i) {
    // Clears the sign bit, which is why the text is expected to start with a blank.
    uint32_t bits = random() & 0x7FFFFFFF;
    if ((bits >> 23) == 0xFF) continue;  // not a finite number
    float value;
    std::memcpy(&value, &bits, sizeof value);
    if (value == 0) continue;
    const std::string text = numberToText(value);
    ASSERT_EQ(text[0], ' ');
    const ParsedNumber back = textToNumber(text);
    ASSERT_EQ(back.end, text.size()) << text;
    // Compared without tolerance: both sides are the double nearest to the same seven-digit
    // decimal.
    ASSERT_EQ(back.value, sevenDigitValue(value)) << text << " from " << bits;
    // Trailing zeros are dropped: a mantissa never ends in 0 before an exponent.
    const size_t e = text.find('E');
    if (e != std::string::npos) {
      ASSERT_NE(text[e - 1], '0') << text;
    } else if (text.find('.') != std::string::npos) {
      // Tested only when there is a point, because a whole number such as 100 rightly ends in 0.
      ASSERT_NE(text.back(), '0') << text;
    }
  }
}

TEST(NumberPrinting, PrintsTheTextAndOneBlankAsOneItem) {
  Screen screen;
  // Screen columns count from 1 and string positions from 0, so column 65 is position 64 in the
  // checks below.
  screen.moveCursor(21, 65);
  printSingle(screen, 3000, false);
  EXPECT_EQ(screen.rowText(21).substr(64, 7), " 3000  ");
  EXPECT_EQ(screen.cursorColumn(), 71);
  printInteger(screen, -32768, true);
  // The first item takes columns 65 to 70 and the second 71 to 77; the last blank is the empty
  // cell behind them. The true argument then moves the cursor to the start of the next row.
  EXPECT_EQ(screen.rowText(21).substr(64, 14), " 3000 -32768  ");
  EXPECT_EQ(screen.cursorRow(), 22);
  EXPECT_EQ(screen.cursorColumn(), 1);

  screen.moveCursor(5, 1);
  printSingle(screen, 12345678, false);
  printSingle(screen, 0.00000001f, false);
  printSingle(screen, 0.5f, false);
  printInteger(screen, 0, false);
  // The items are 14, 7, 4 and 3 characters long, and the 29th is the untouched cell after them.
  EXPECT_EQ(screen.rowText(5).substr(0, 29),
            std::string(" 1.234568E+07 ") + " 1E-08 " + " .5 " + " 0 " + " ");
}

TEST(NumberPrinting, AnItemStartsOnTheNextRowWhenTheCursorIsPastColumn80) {
  Screen screen;
  screen.moveCursor(3, 77);
  printInteger(screen, 20, false);  // " 20 " fills columns 77..80
  // The cursor may rest one past the last column: the row change waits until another item is
  // printed.
  EXPECT_EQ(screen.cursorColumn(), 81);
  printSingle(screen, 5, false);
  EXPECT_EQ(screen.rowText(4).substr(0, 3), " 5 ");
  EXPECT_EQ(screen.rowText(3).substr(76), " 20 ");
}

struct ParseCase {
  const char* utf8;
  double value;
  size_t end;  // in Shift-JIS bytes
  bool hasDigits;
};

TEST(TextToNumber, ReadsSignDigitsPointAndExponent) {
  const ParseCase cases[] = {
      {"30", 30, 2, true},
      {"-25", -25, 3, true},
      {"+7", 7, 2, true},
      {"2.5", 2.5, 3, true},
      {".5", 0.5, 2, true},
      {"5.", 5, 2, true},
      {"1.234568E+07", 12345680, 12, true},
      {"1E-08", 1e-8, 5, true},
      {"1e3", 1000, 3, true},
      {"2D2", 200, 3, true},
      {"2d-1", 0.2, 4, true},
      // Blanks count for nothing, inside the number as around it.
      {" 1 2 3 ", 123, 7, true},
      {"\t-\r4\n", -4, 5, true},
      {"1 E 2", 100, 5, true},
      // Full-width forms count as half-width ones.
      {"３０", 30, 4, true},
      {"－１．５", -1.5, 8, true},
      {"＋２Ｅ３", 2000, 8, true},
      {"　１ｅ２　", 100, 10, true},
      // The number ends at the first character that does not fit.
      {"30 a", 30, 3, true},
      {"1.2.3", 1.2, 3, true},
      {"30,40", 30, 2, true},
      {"12E", 12, 2, true},
      {"12E+X", 12, 2, true},
      {"１，２", 1, 2, true},
      {"7”", 7, 1, true},
      {"ABC", 0, 0, false},
      {"", 0, 0, false},
      {"   ", 0, 3, false},
      {"-", 0, 0, false},
      {" .", 0, 1, false},
      // Double precision.
      {"0.1", 0.1, 3, true},
      {"123456789012", 123456789012.0, 12, true},
      {"1E400", HUGE_VAL, 5, true},
      {"1E-400", 0, 6, true},
      {"000.00012E2", 0.012, 11, true},
  };
  for (const ParseCase& c : cases) {
    // Positions count bytes of the converted text: two full-width digits are 6 bytes in UTF-8 but
    // 4 in Shift-JIS.
    const std::string sjis = toSjis(c.utf8);
    const ParsedNumber n = textToNumber(sjis);
    EXPECT_EQ(n.value, c.value) << c.utf8;
    // Blanks before the stopping point are consumed, so "30 a" ends at 3. An exponent without
    // digits is given back whole, so "12E+X" ends at 2, before the E.
    EXPECT_EQ(n.end, c.end) << c.utf8;
    // Tells a real zero from no number: "1E-400" and "ABC" both give 0, but the first has digits.
    EXPECT_EQ(n.hasDigits, c.hasDigits) << c.utf8;
  }
}

TEST(TextToNumber, ReadsBackEveryPrintedForm) {
  const float values[] = {3000, -25, 0.5f, 0.0123f, 12345678, 1e7f, 1e-7f, 1e-8f, -0.25f};
  for (float v : values) {
    const std::string text = numberToText(v);
    const ParsedNumber n = textToNumber(text);
    EXPECT_EQ(n.end, text.size()) << text;
    // std::stod is the second opinion. Both results are narrowed to single before they are
    // compared.
    EXPECT_EQ(static_cast<float>(n.value), static_cast<float>(std::stod(text))) << text;
  }
  // Printing keeps seven digits, so 12345678 comes back as 12345680 and not as itself.
  EXPECT_EQ(static_cast<float>(textToNumber(numberToText(12345678.0f)).value), 12345680.0f);
}

TEST(RoundToInteger, NearestWithHalvesToEven) {
  struct Case {
    double value;
    int16_t rounded;
  } cases[] = {
      {2.5, 2},         {3.5, 4},           {-2.5, -2},         {-3.5, -4},       {0.5, 0},
      {1.5, 2},         {2.4999, 2},        {2.5001, 3},        {-0.4, 0},        {30, 30},
      {32767.4, 32767}, {-32768.5, -32768}, {-32767.6, -32768}, {32766.5, 32766},
  };
  for (const Case& c : cases) {
    // The range applies to the rounded result: 32767.4 becomes 32767 and fits, and -32768.5 goes
    // to the even -32768 and fits too.
    EXPECT_TRUE(fitsInteger(c.value)) << c.value;
    EXPECT_EQ(roundToInteger(c.value), c.rounded) << c.value;
  }
}

TEST(RoundToInteger, OutsideTheRangeIsErrorSix) {
  // The limits are not symmetric: 32767.5 is a half whose even neighbour is 32768, one too many,
  // while on the negative side it takes -32768.6 to leave the range.
  const double values[] = {32767.5,  32768,     -32768.6,
                           -32769,   99999,     1e10,
                           HUGE_VAL, -HUGE_VAL, std::numeric_limits<double>::quiet_NaN()};
  for (double v : values) {
    // A NaN compares false with everything, so a check that merely asks for too small or too large
    // would let it pass.
    EXPECT_FALSE(fitsInteger(v)) << v;
    try {
      roundToInteger(v);
      // Without this a call that returns would pass unnoticed, since the check of the error number
      // sits in the handler.
      ADD_FAILURE() << v << " was rounded";
    } catch (const FatalError& e) {
      EXPECT_EQ(e.number, 6);
    }
  }
}

}  // namespace
}  // namespace qv
