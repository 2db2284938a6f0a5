// The settings file's lines, read alike on every system.
#include "launch/setting_lines.h"

#include <gtest/gtest.h>

#include <string>

namespace qv {
namespace {

using Kind = SettingLine::Kind;

TEST(SettingLines, EachFormOfLine) {
  struct Case {
    const char* line;
    Kind kind;
    const char* name;
    const char* value;
  };
  // The first separator splits the line, so "a = b = c" gives the value "b = c". A ';' after white
  // space ends the value, which leaves "width = ;x" a setting with an empty value, while a '#'
  // starts a comment only at the front of a line.
  const Case cases[] = {
      {"scale = 3", Kind::Setting, "scale", "3"},
      {"  scale=3  ", Kind::Setting, "scale", "3"},
      {"height: 1200", Kind::Setting, "height", "1200"},
      {"a = b = c", Kind::Setting, "a", "b = c"},
      {"width = 1920 ; after a resize", Kind::Setting, "width", "1920"},
      {"width = 1920;x", Kind::Setting, "width", "1920;x"},  // a ';' inside a word stays
      {"width = ;x", Kind::Setting, "width", ""},
      {"mute = on # not a comment", Kind::Setting, "mute", "on # not a comment"},
      {"pace = 0\r", Kind::Setting, "pace", "0"},
      {"= 5", Kind::Setting, "", "5"},
      {"", Kind::Nothing, "", ""},
      {" \t\r", Kind::Nothing, "", ""},
      {"; a comment = 1", Kind::Nothing, "", ""},
      {"  # scale = 2", Kind::Nothing, "", ""},
      {"[window]", Kind::Nothing, "", ""},
      {"[sound", Kind::Unreadable, "", ""},
      {"pace 60", Kind::Unreadable, "", ""},
      {"    5", Kind::Unreadable, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    const SettingLine read = settingLine(c.line);
    EXPECT_EQ(read.kind, c.kind);
    // Name and value are compared for the other kinds too: they must be empty there, with no
    // leftover text.
    EXPECT_EQ(read.name, c.name);
    EXPECT_EQ(read.value, c.value);
  }
}

TEST(SettingLines, LinesAreNumberedFromOneAfterAByteOrderMark) {
  // The mark's last escape ends at the 's', which is no hexadecimal digit; a name starting with a
  // to f would be drawn into it.
  const std::string text = "\xEF\xBB\xBFscale = 2\r\n\r\nbogus\nmute = true";
  const auto lines = settingLines(text);
  // Stops the test on a wrong count, so the indexing below cannot run past the end.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].number, 1);
  EXPECT_EQ(lines[0].name, "scale");
  EXPECT_EQ(lines[1].kind, Kind::Nothing);
  EXPECT_EQ(lines[2].kind, Kind::Unreadable);
  EXPECT_EQ(lines[2].number, 3);
  EXPECT_EQ(lines[3].value, "true");  // the last line needs no line end
  // A final line end closes its line and does not begin an empty second one.
  EXPECT_EQ(settingLines("a = 1\n").size(), 1u);
  EXPECT_TRUE(settingLines("").empty());
}

}  // namespace
}  // namespace qv
