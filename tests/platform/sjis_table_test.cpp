// The generated Shift-JIS tables against glibc's iconv, which they were made from: every code,
// every character, bad input in both directions, and long mixed texts.
#include <gtest/gtest.h>
#include <iconv.h>

#include <cerrno>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "platform/sjis.h"

namespace qv {
namespace {

// The conversions as the game made them through iconv before it had its own tables.
class Iconv {
 public:
  // A failed iconv_open throws nothing and returns -1 cast to iconv_t. Tests therefore ask ok()
  // before they rely on the converter.
  Iconv(const char* to, const char* from) : cd_(iconv_open(to, from)) {}
  ~Iconv() { iconv_close(cd_); }
  // A copy would hold the same descriptor, and both destructors would close it.
  Iconv(const Iconv&) = delete;
  Iconv& operator=(const Iconv&) = delete;
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }

  // Moves `in` and `inLeft` along as it converts. On false they stand at the sequence that could
  // not be read, with everything before it already appended to `out`, so the caller can skip a
  // byte and go on.
  bool run(const char*& in, size_t& inLeft, std::string& out) {
    char buffer[256];
    while (inLeft > 0) {
      char* dst = buffer;
      size_t dstLeft = sizeof buffer;
      // iconv's signature wants a non-const pointer, though it only reads the input.
      char* src = const_cast<char*>(in);
      const size_t result = iconv(cd_, &src, &inLeft, &dst, &dstLeft);
      in = src;
      out.append(buffer, static_cast<size_t>(dst - buffer));
      // E2BIG only means that the buffer is full: its contents have been appended and the loop
      // carries on. Any other error, such as an invalid or cut-off sequence, ends the run.
      if (result == static_cast<size_t>(-1) && errno != E2BIG) return false;
    }
    return true;
  }

  // A null input returns the descriptor to its initial state, so nothing is carried over from the
  // text before.
  void reset() { iconv(cd_, nullptr, nullptr, nullptr, nullptr); }

 private:
  iconv_t cd_;
};

class SjisTableTest : public ::testing::Test {
 protected:
  // All or nothing: one unconvertible character discards what was converted so far. An empty text
  // gives an empty string, which is not the same as a refusal.
  std::optional<std::string> iconvToSjis(const std::string& utf8) {
    toSjis_.reset();
    std::string out;
    const char* in = utf8.data();
    size_t left = utf8.size();
    if (!toSjis_.run(in, left, out)) return std::nullopt;
    return out;
  }

  // Never refuses: each failure adds one U+FFFD and reading resumes one byte further on. The bytes
  // 41 80 42 become "A", EF BF BD, "B".
  std::string iconvToUtf8(const std::string& sjis) {
    toUtf8_.reset();
    std::string out;
    const char* in = sjis.data();
    size_t left = sjis.size();
    while (!toUtf8_.run(in, left, out)) {
      out += "\xEF\xBF\xBD";
      // Just one byte is dropped, so the byte after a bad lead byte gets its own reading. run()
      // returns false only while input remains, so `left` cannot fall below zero here.
      ++in;
      --left;
      toUtf8_.reset();
    }
    return out;
  }

  void expectSameReading(const std::string& sjis) {
    const std::string expected = iconvToUtf8(sjis);
    const std::string actual = sjisToUtf8(sjis);
    if (actual != expected) {
      ADD_FAILURE() << "reading " << hex(sjis) << ": " << hex(actual) << ", iconv "
                    << hex(expected);
      ++failures_;
    }
  }

  // Comparing the optionals demands the same bytes or a refusal on both sides.
  void expectSameWriting(const std::string& utf8) {
    const std::optional<std::string> expected = iconvToSjis(utf8);
    const std::optional<std::string> actual = tryToSjis(utf8);
    if (actual != expected) {
      ADD_FAILURE() << "writing " << hex(utf8) << ": " << (actual ? hex(*actual) : "refused")
                    << ", iconv " << (expected ? hex(*expected) : "refused");
      ++failures_;
    }
  }

  static std::string hex(const std::string& bytes) {
    static const char kDigits[] = "0123456789ABCDEF";
    std::string text;
    // As plain char, bytes from 0x80 up could be negative and index before the digits.
    for (unsigned char c : bytes) {
      text += kDigits[c >> 4];
      text += kDigits[c & 15];
    }
    return text.empty() ? "(empty)" : text;
  }

  // Encodes by hand, independent of both converters. 0x3042 takes the three-byte form: E0 | 3, 80
  // | 1, 80 | 2, giving E3 81 82. Surrogates are not rejected; the caller has to leave them out.
  static std::string utf8(uint32_t code) {
    std::string out;
    if (code < 0x80) {
      out += static_cast<char>(code);
    } else if (code < 0x800) {
      out += static_cast<char>(0xC0 | code >> 6);
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else if (code < 0x10000) {
      out += static_cast<char>(0xE0 | code >> 12);
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | code >> 18);
      out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (code & 0x3F));
    }
    return out;
  }

  // Stops a broken table from flooding the log with a million failures.
  bool tooManyFailures() const { return failures_ > 20; }

  // The target encoding comes first, as in iconv_open.
  Iconv toSjis_{"CP932", "UTF-8"};
  Iconv toUtf8_{"UTF-8", "CP932"};
  int failures_ = 0;
};

TEST_F(SjisTableTest, EveryOneAndTwoByteCodeReadsAsIconvReadsIt) {
  ASSERT_TRUE(toUtf8_.ok());
  // The failure limit is looked at once per first byte, so a started row of 257 readings is always
  // finished.
  for (int first = 0; first < 256 && !tooManyFailures(); ++first) {
    expectSameReading(std::string(1, static_cast<char>(first)));
    for (int second = 0; second < 256; ++second) {
      expectSameReading({static_cast<char>(first), static_cast<char>(second)});
    }
  }
}

TEST_F(SjisTableTest, EveryCharacterIsWrittenAsIconvWritesIt) {
  ASSERT_TRUE(toSjis_.ok());
  for (uint32_t code = 0; code <= 0x10FFFF && !tooManyFailures(); ++code) {
    // Surrogates are not characters and have no valid UTF-8 form; their three-byte patterns are
    // among the bad inputs of the next test.
    if (code >= 0xD800 && code <= 0xDFFF) continue;
    expectSameWriting(utf8(code));
  }
}

TEST_F(SjisTableTest, BadUtf8IsRefusedAsIconvRefusesIt) {
  const char* cases[] = {
      "\x80",
      "\xBF",
      "\xC0\x80",
      "\xC1\xBF",  // stray, overlong
      "\xE0\x80\x80",
      "\xE0\x9F\xBF",
      "\xF0\x80\x80\x80",
      "\xF0\x8F\xBF\xBF",
      "\xED\xA0\x80",
      "\xED\xBF\xBF",
      "\xF4\x90\x80\x80",
      "\xF5\x80\x80\x80",  // surrogates, too high
      "\xF8\x88\x80\x80\x80",
      "\xFC\x84\x80\x80\x80\x80",
      "\xFE",
      "\xFF",
      "\xC3",
      "\xE3\x81",
      "\xF0\x9F\x98",
      "A\xC3",  // cut short
      "\xC3\x41",
      "\xE3\x41\x81",
      "\xE3\x81\xC3\x81",  // a continuation missing
      "\xEF\xBB\xBF"
      "A",  // a byte order mark first
  };
  // No outcome is written down for a case; the table code only has to agree with iconv.
  for (const char* text : cases) expectSameWriting(text);
}

TEST_F(SjisTableTest, RandomBytesConvertAsIconvConvertsThem) {
  // Bytes drawn mostly from the ranges where the forms differ: lead and second bytes, UTF-8
  // lead and continuation bytes.
  std::mt19937 random(20240917);
  // About half of the bytes come from this list, the rest from all 256 values. The fixed seed
  // repeats the same sequence in every run, so a failure can be reproduced.
  const std::vector<uint8_t> interesting = {
      0x00, 0x20, 0x41, 0x5C, 0x7E, 0x7F, 0x80, 0x81, 0x82, 0x9F, 0xA0, 0xA1, 0xDF, 0xE0, 0xE3,
      0xED, 0xEF, 0xF0, 0xF4, 0xFA, 0xFC, 0xFD, 0xFF, 0x40, 0xBF, 0xC2, 0xC3, 0x8E, 0x9A};
  for (int i = 0; i < 200000 && !tooManyFailures(); ++i) {
    std::string bytes(1 + random() % 8, '\0');
    for (char& c : bytes) {
      c = static_cast<char>(random() % 2 ? interesting[random() % interesting.size()]
                                         : random() % 256);
    }
    // The same bytes are tried as Shift-JIS and then as UTF-8.
    expectSameReading(bytes);
    expectSameWriting(bytes);
  }
}

TEST_F(SjisTableTest, LongMixedTextsConvertAsIconvConvertsThem) {
  std::mt19937 random(7);
  for (int i = 0; i < 200 && !tooManyFailures(); ++i) {
    std::string text;
    for (int n = 0; n < 300; ++n) {
      const uint32_t pick = random() % 4;
      // Four equally likely ranges: 0x20 to 0x7E, the half-width forms 0xFF61 to 0xFF9F,
      // ideographs 0x4E00 to 0x9DFF, and 0x3000 to 0x30FF with Japanese punctuation and kana.
      const uint32_t code = pick == 0   ? 0x20 + random() % 0x5F
                            : pick == 1 ? 0xFF61 + random() % 0x3F
                            : pick == 2 ? 0x4E00 + random() % 0x5000
                                        : 0x3000 + random() % 0x100;
      text += utf8(code);
    }
    expectSameWriting(text);
    // A single character without a Shift-JIS form makes iconv refuse the whole text, and then
    // there is nothing to read back.
    if (const std::optional<std::string> sjis = iconvToSjis(text)) expectSameReading(*sjis);
  }
}

}  // namespace
}  // namespace qv
