// The command line: each option read into its field, an option not given left empty for the
// settings file, and every refusal with its message.
#include "launch/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "storage/files_for_tests.h"

namespace qv {
namespace {

// The vector holds the arguments alone, without the program's name in front. A UsageError is not
// caught here, so a line that ought to be accepted fails its test when it is refused.
CommandLine parse(std::vector<std::string> args) {
  return parseCommandLine(args);
}

// Turns the outcome into text that the table below can compare. A line that parses gives
// "(accepted)", which no row expects, so an option wrongly let through shows up as a mismatch.
std::string refusal(std::vector<std::string> args) {
  try {
    parseCommandLine(args);
  } catch (const UsageError& error) {
    return error.message;
  }
  return "(accepted)";
}

TEST(CommandLine, NothingGivenLeavesEveryChoiceToTheSettings) {
  const CommandLine c = parse({});
  EXPECT_TRUE(c.dir.empty());
  EXPECT_FALSE(c.scale);
  EXPECT_FALSE(c.fullscreen);
  EXPECT_FALSE(c.aspect);
  EXPECT_FALSE(c.pace);
  EXPECT_EQ(c.texts, nullptr);
  EXPECT_FALSE(c.headless);
}

TEST(CommandLine, ReadsEachOptionSeparateOrAttached) {
  test::ScratchDirectory dir;
  // One line mixes both forms: the value as the next argument (--pace 0) and after '='
  // (--scale=16). These are also the top of the scale's range and the bottom of the pace's. The
  // scratch directory has to exist, since --dir refuses a path that is not a directory.
  const CommandLine c =
      parse({"--dir", dir.path().string(), "--scale=16", "--fullscreen", "--aspect", "--pace", "0",
             "--lang", "en", "--record", "r.txt", "--script=s.txt", "--verbose"});
  EXPECT_EQ(c.dir, dir.path());
  EXPECT_EQ(c.scale, 16);
  EXPECT_EQ(c.fullscreen, true);
  EXPECT_EQ(c.aspect, true);
  EXPECT_EQ(c.pace, 0);
  // The addresses are compared, so the option must choose the very object englishTexts() refers
  // to, not an equal copy.
  EXPECT_EQ(c.texts, &englishTexts());
  EXPECT_EQ(c.record, "r.txt");
  EXPECT_EQ(c.script, "s.txt");
  EXPECT_TRUE(c.verbose);

  // A second line is needed because --headless refuses the --scale, --fullscreen and --record
  // given above.
  const CommandLine h = parse({"--headless", "--script", "s.txt", "--lang=ja"});
  EXPECT_TRUE(h.headless);
  EXPECT_EQ(h.texts, &japaneseTexts());
  EXPECT_TRUE(parse({"-h"}).help);
  EXPECT_TRUE(parse({"--version"}).version);
}

TEST(CommandLine, RefusesWithAMessage) {
  struct Case {
    std::vector<std::string> args;
    std::string message;
  };
  // Apart from a lone --headless, the headless rows carry --script, or the missing script could be
  // reported instead. Their --scale 2 is in range, so the refusal is for the combination and not
  // the number.
  const Case cases[] = {
      {{"--scale", "17"}, "--scale needs a whole number from 1 to 16, not '17'"},
      {{"--scale", "0"}, "--scale needs a whole number from 1 to 16, not '0'"},
      {{"--scale=2x"}, "--scale needs a whole number from 1 to 16, not '2x'"},
      {{"--pace", "100001"}, "--pace needs a whole number from 0 to 100000, not '100001'"},
      {{"--pace"}, "--pace needs a value"},
      {{"--fullscreen=yes"}, "--fullscreen takes no value"},
      {{"--record", ""}, "--record needs a file name"},
      {{"--wide"}, "unknown option '--wide'"},
      {{"--lang", "fr"}, "--lang takes ja or en, not 'fr'"},
      {{"--headless"}, "--headless needs --script FILE"},
      {{"--headless", "--script", "s", "--scale", "2"}, "--scale has no use with --headless"},
      {{"--headless", "--script", "s", "--fullscreen"}, "--fullscreen has no use with --headless"},
      {{"--headless", "--script", "s", "--record", "r"}, "--record has no use with --headless"},
      {{"--dir", "/no/such/directory"}, "--dir /no/such/directory is not a directory"},
  };
  for (const Case& c : cases) {
    // The first argument labels a failed row, so no row may have an empty list.
    EXPECT_EQ(refusal(c.args), c.message) << c.args.front();
  }
}

TEST(CommandLine, HelpGivesTheRangesAndNamesTheSettingsFile) {
  const std::string help = helpText();
  EXPECT_TRUE(help.starts_with(usageText()));
  // The space after 16 is part of the check: without it, a range such as 1..160 would match too.
  EXPECT_NE(help.find("--scale N       window scale, 1..16 "), std::string::npos) << help;
  EXPECT_NE(help.find("0..100000"), std::string::npos);
  EXPECT_NE(help.find("--lang ja|en"), std::string::npos);
  EXPECT_NE(help.find("$XDG_CONFIG_HOME/quelvarion/settings.ini"), std::string::npos);
  EXPECT_NE(help.find("~/.config/quelvarion/settings.ini"), std::string::npos);
  EXPECT_NE(help.find("$XDG_DATA_HOME/quelvarion"), std::string::npos);
  // The man page is made from this text: its synopsis and its list of keys.
  EXPECT_NE(std::string(usageText()).find(" [--verbose]\n"), std::string::npos) << usageText();
  // The leading line end ties the option to the start of its own line, so its mention in the
  // synopsis cannot satisfy this.
  EXPECT_NE(help.find("\n  --verbose       "), std::string::npos);
  EXPECT_NE(help.find("\nKeys in the window"), std::string::npos);
  EXPECT_NE(help.find("\n  F12             a screenshot"), std::string::npos);
}

}  // namespace
}  // namespace qv
