// Conversions between the UTF-8 of our sources and the Shift-JIS bytes the game keeps.
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/sjis.h"

namespace qv {
namespace {

TEST(SjisTest, KnownBytes) {
  struct Case {
    const char* utf8;
    std::string sjis;
  };
  const Case cases[] = {
      {"ABC 1", "ABC 1"},
      {"資金：", "\x8E\x91\x8B\xE0\x81\x46"},
      {"ＡＢ", "\x82\x60\x82\x61"},
      {"ｱ", "\xB1"},
      {"･", "\xA5"},  // the half-width middle dot of the file error messages
      {"　", "\x81\x40"},
      {"亜", "\x88\x9F"},
      {"", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.utf8);
    const std::optional<std::string> sjis = tryToSjis(c.utf8);
    ASSERT_TRUE(sjis.has_value());
    EXPECT_EQ(*sjis, c.sjis);
    EXPECT_EQ(toSjis(c.utf8), c.sjis);
    EXPECT_EQ(sjisToUtf8(c.sjis), c.utf8);
  }
}

TEST(SjisTest, CharactersWithoutShiftJisFormAreRefused) {
  const char* refused[] = {"😀", "한", "A\xC3", "\xFF"};  // emoji, hangul, cut and bad UTF-8
  for (const char* text : refused) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(tryToSjis(text).has_value());
    EXPECT_THROW(toSjis(text), std::invalid_argument);
  }
}

TEST(SjisTest, BadShiftJisBecomesReplacementCharacters) {
  // 0x80 and 0xA0 are not characters; a lead byte at the very end has no second byte.
  EXPECT_EQ(sjisToUtf8("A\x80"
                       "B"),
            "A\xEF\xBF\xBD"
            "B");
  EXPECT_EQ(sjisToUtf8("\xA0\xB1"),
            "\xEF\xBF\xBD"
            "ｱ");
  EXPECT_EQ(sjisToUtf8("ok\x82"), "ok\xEF\xBF\xBD");
}

TEST(SjisTest, LeadBytes) {
  struct Case {
    int byte;
    bool lead;
  };
  const Case cases[] = {{0x80, false}, {0x81, true}, {0x9F, true},  {0xA0, false}, {0xDF, false},
                        {0xE0, true},  {0xFC, true}, {0xFD, false}, {'A', false}};
  for (const Case& c : cases) EXPECT_EQ(isLeadByte(static_cast<uint8_t>(c.byte)), c.lead) << c.byte;
}

TEST(SjisTest, LongTextConvertsWhole) {
  std::string utf8;
  for (int i = 0; i < 500; ++i) utf8 += "都市";
  const std::string sjis = toSjis(utf8);
  EXPECT_EQ(sjis.size(), 2000u);
  EXPECT_EQ(sjisToUtf8(sjis), utf8);
}

}  // namespace
}  // namespace qv
