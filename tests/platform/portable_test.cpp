// Our forms of std::bit_cast, std::to_chars for a single and std::from_chars for a double give
// exactly the standard results: edge cases and many random values.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "platform/portable.h"
#include "platform/screen.h"

namespace qv {
namespace {

// Runs each of our conversions beside its standard counterpart on the same input and demands the
// same outcome. For text and reading, a fixture's expectStandard calls both, reports a difference
// and counts it in failures_; the long loops ask tooManyFailures and stop early. Inputs are lists
// of hard cases followed by random bit patterns or digit strings. The generators have fixed seeds,
// so a failure comes back on the next run.
std::string standardText(float value) {
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero; the length comes from the end pointer it returns.
  return std::string(buffer, result.ptr);
}

float fromBits(uint32_t bits) {
  return std::bit_cast<float>(bits);
}

TEST(BitCastTest, MatchesTheStandardCast) {
  std::mt19937_64 random(1);
  for (int i = 0; i < 100000; ++i) {
    const uint64_t bits = random();
    const auto narrow = static_cast<uint32_t>(bits);
    // Compared as integers, because a pattern that is a NaN would not equal itself as a float.
    ASSERT_EQ(bitCast<uint32_t>(bitCast<float>(narrow)), narrow);
    ASSERT_EQ(bitCast<uint32_t>(std::bit_cast<float>(narrow)), narrow);
    ASSERT_EQ(bitCast<uint64_t>(std::bit_cast<double>(bits)), bits);
    const double d = std::bit_cast<double>(bits);
    ASSERT_EQ(bitCast<uint64_t>(d), std::bit_cast<uint64_t>(d));
  }
  const TextCell cell{0x8250, 3, TextCell::FullLeft};
  // Covers a class type as the source as well; the standard cast compiles only if TextCell is
  // exactly four bytes.
  EXPECT_EQ(bitCast<uint32_t>(cell), std::bit_cast<uint32_t>(cell));
  // Proves that the cast works in a constant expression. The exponent field of 1.0f is 127, and
  // 127 shifted left by 23 is 0x3F800000.
  static_assert(bitCast<uint32_t>(1.0f) == 0x3F800000);
}

class ShortestTextTest : public ::testing::Test {
 protected:
  void expectStandard(float value) {
    const std::string expected = standardText(value);
    const std::string actual = shortestText(value);
    // Comparing texts and not values keeps 0 and -0 apart and makes NaN comparable.
    if (actual != expected) {
      ADD_FAILURE() << "bits " << std::hex << std::bit_cast<uint32_t>(value) << ": " << actual
                    << ", the standard " << expected;
      ++failures_;
    }
  }
  // Lets the loops over hundreds of thousands of values stop after 21 differences instead of
  // flooding the log.
  bool tooManyFailures() const { return failures_ > 20; }
  int failures_ = 0;
};

TEST_F(ShortestTextTest, EdgeCases) {
  using Limits = std::numeric_limits<float>;
  // Includes the places where the format changes: fromBits(0x007FFFFF) is the largest subnormal,
  // 0x00800001 lies just above the smallest normal number and 0x7F7FFFFE just below the largest
  // finite one. 16777217 has no single of its own and becomes 16777216.
  const float cases[] = {0.0f,
                         -0.0f,
                         1.0f,
                         -1.0f,
                         0.5f,
                         0.1f,
                         0.2f,
                         0.3f,
                         1.0f / 3,
                         2.0f / 3,
                         100.0f,
                         1e7f,
                         1e8f,
                         1e9f,
                         1e10f,
                         1.5e10f,
                         123456789012.0f,
                         1e15f,
                         1e16f,
                         1e20f,
                         3.4e38f,
                         1e-5f,
                         1.5e-7f,
                         1e-10f,
                         1e-38f,
                         1e-45f,
                         Limits::min(),
                         Limits::max(),
                         Limits::lowest(),
                         Limits::denorm_min(),
                         Limits::epsilon(),
                         Limits::infinity(),
                         -Limits::infinity(),
                         Limits::quiet_NaN(),
                         -Limits::quiet_NaN(),
                         16777216.0f,
                         16777217.0f,
                         8388607.5f,
                         4194304.5f,
                         0.000123f,
                         1234.5678f,
                         9.999999e-5f,
                         fromBits(0x007FFFFF),
                         fromBits(0x00800001),
                         fromBits(0x7F7FFFFE)};
  for (float value : cases) expectStandard(value);
}

TEST_F(ShortestTextTest, EveryPowerOfTwoAndItsNeighbours) {
  // At a power of two the gaps below and above differ; the halfway points are the hard cases.
  for (uint32_t field = 0; field < 255; ++field) {
    // Puts the field into the exponent bits with an empty fraction: an exact power of two, or zero
    // for field 0.
    const uint32_t bits = field << 23;
    for (uint32_t near : {bits, bits + 1, bits + 2, bits - 1, bits - 2}) {
      // Catches field 0, where bits - 1 and bits - 2 wrap around to 0xFFFFFFFF and 0xFFFFFFFE.
      if (near >= 0x7F800000) continue;
      expectStandard(fromBits(near));
      expectStandard(-fromBits(near));
    }
  }
}

TEST_F(ShortestTextTest, WholeNumbersAndSimpleFractions) {
  for (int n = 0; n <= 100000 && !tooManyFailures(); ++n) {
    expectStandard(static_cast<float>(n));
    // The division rounds to the single nearest to the decimal, so the shortest text should find
    // the short form again: 3 / 10 gives 0.3.
    expectStandard(static_cast<float>(n) / 10);
    expectStandard(static_cast<float>(n) / 100);
    expectStandard(static_cast<float>(n) / 1000);
    // Reaches 100000000, beyond 16777216, where singles no longer hold each whole number.
    expectStandard(static_cast<float>(n) * 1000);
  }
}

TEST_F(ShortestTextTest, RandomSingles) {
  std::mt19937 random(2);
  // The generator yields 32 bits, so negative values, subnormals, infinities and NaNs all take
  // part.
  for (int i = 0; i < 300000 && !tooManyFailures(); ++i) expectStandard(fromBits(random()));
}

// One reading's full outcome, so that both readers can be compared part by part; a default errc
// means success.
struct Reading {
  double value = 0;
  const char* end = nullptr;
  std::errc error{};
};

Reading standardReading(const std::string& text) {
  Reading r;
  r.value = -12345.678;  // what an out-of-range reading must leave in place
  const auto result = std::from_chars(text.data(), text.data() + text.size(), r.value);
  r.end = result.ptr;
  r.error = result.ec;
  return r;
}

Reading ourReading(const std::string& text) {
  Reading r;
  // Must be the same start value as in standardReading: where a reader leaves the value alone, the
  // two results would otherwise differ.
  r.value = -12345.678;
  const auto result = readDouble(text.data(), text.data() + text.size(), r.value);
  r.end = result.ptr;
  r.error = result.ec;
  return r;
}

class ReadDoubleTest : public ::testing::Test {
 protected:
  void expectStandard(const std::string& text) {
    const Reading expected = standardReading(text);
    const Reading actual = ourReading(text);
    // NaNs need only agree in sign, not in payload. Anything else is compared bit for bit, so -0
    // does not pass for 0.
    const bool sameValue =
        std::isnan(expected.value)
            ? std::isnan(actual.value) && std::signbit(actual.value) == std::signbit(expected.value)
            : std::bit_cast<uint64_t>(actual.value) == std::bit_cast<uint64_t>(expected.value);
    // Both readers got the same string, so the end pointers can be turned into offsets, which also
    // read better in a message.
    const long expectedEnd = expected.end - text.data();
    const long actualEnd = actual.end - text.data();
    if (!sameValue || expectedEnd != actualEnd || actual.error != expected.error) {
      ADD_FAILURE() << "'" << text << "': " << actual.value << " to " << actualEnd << " error "
                    << static_cast<int>(actual.error) << ", the standard " << expected.value
                    << " to " << expectedEnd << " error " << static_cast<int>(expected.error);
      ++failures_;
    }
  }
  bool tooManyFailures() const { return failures_ > 20; }
  int failures_ = 0;
};

TEST_F(ReadDoubleTest, EdgeCases) {
  // Several entries sit on a rounding edge. 9007199254740993 is halfway between two doubles and
  // goes to the even 9007199254740992. 2.4703282292062327e-324 is just under half the smallest
  // subnormal and the entry ending in 8 just over it. Others test where reading stops: "0x10" is a
  // 0 followed by text, and a leading plus or blank is no number at all.
  const char* cases[] = {"0",
                         "-0",
                         "1",
                         "-1",
                         "0.5",
                         ".5",
                         "5.",
                         "-.5",
                         "00012.3400",
                         "1e5",
                         "1E5",
                         "1e+5",
                         "1e-5",
                         "1.5e10",
                         "2.5E-3",
                         "123456789012345678901234567890",
                         "0.1",
                         "0.3",
                         "1.7976931348623157e308",
                         "1.7976931348623158e308",
                         "1.7976931348623159e308",
                         "1e308",
                         "1e309",
                         "-1e309",
                         "2.2250738585072014e-308",
                         "2.2250738585072011e-308",
                         "4.9e-324",
                         "5e-324",
                         "2.4703282292062327e-324",
                         "2.4703282292062328e-324",
                         "1e-323",
                         "1e-324",
                         "1e-400",
                         "-1e-400",
                         "0e999999",
                         "0.0000e-999",
                         "1e99999999999",
                         "9007199254740993",
                         "9007199254740992.5",
                         "inf",
                         "-inf",
                         "INF",
                         "infinity",
                         "Infinity",
                         "-infinit",
                         "infx",
                         "nan",
                         "-nan",
                         "NaN",
                         "nan(123)",
                         "nan(abc_1)",
                         "nan(",
                         "nan(x",
                         "nan()",
                         "",
                         "-",
                         ".",
                         "-.",
                         "e5",
                         ".e5",
                         "1e",
                         "1e+",
                         "1e-",
                         "1ex",
                         "1.5.3",
                         "+1",
                         " 1",
                         "1 ",
                         "0x10",
                         "0x1p3",
                         "12abc",
                         "1_000",
                         "1,5",
                         "--1",
                         "-e1"};
  for (const char* text : cases) expectStandard(text);
}

TEST_F(ReadDoubleTest, RandomDoublesInTheirShortestAndLongForms) {
  std::mt19937_64 random(3);
  char buffer[64];
  for (int i = 0; i < 300000 && !tooManyFailures(); ++i) {
    const double value = std::bit_cast<double>(random());
    // Infinities and NaNs are left to the edge cases, which spell them in more ways than printf
    // does.
    if (!std::isfinite(value)) continue;
    // Seventeen digits identify a double exactly; 15 and 7 digits name a decimal close to it, and
    // 26 are more than a double needs, so the surplus has to be rounded properly.
    for (const char* format : {"%.17g", "%.15g", "%.6e", "%.25e"}) {
      std::snprintf(buffer, sizeof buffer, format, value);
      expectStandard(buffer);
    }
  }
}

TEST_F(ReadDoubleTest, RandomDigitStrings) {
  // Many digits and exponents all over the range, the subnormal and overflow edges included.
  std::mt19937 random(4);
  for (int i = 0; i < 300000 && !tooManyFailures(); ++i) {
    std::string text;
    if (random() % 4 == 0) text += '-';
    // Zero to 24 digits. Both counts can be 0, which leaves texts such as "", "." or "-e5", so
    // refusals are compared too.
    const int before = static_cast<int>(random() % 25);
    // Drawn even when no point follows. Adding or removing a draw would change all the later texts
    // of this seed.
    const int after = static_cast<int>(random() % 25);
    for (int d = 0; d < before; ++d) text += static_cast<char>('0' + random() % 10);
    if (random() % 3 != 0) {
      text += '.';
      for (int d = 0; d < after; ++d) text += static_cast<char>('0' + random() % 10);
    }
    if (random() % 4 != 0) {
      text += random() % 2 ? 'e' : 'E';
      const int pick = static_cast<int>(random() % 3);
      if (pick == 1) text += '-';
      if (pick == 2) text += '+';
      // Up to 699 either way, well past the largest double near 1e308 and the smallest near
      // 5e-324, even with 24 digits in front.
      text += std::to_string(random() % 700);
    }
    expectStandard(text);
  }
}

}  // namespace
}  // namespace qv
