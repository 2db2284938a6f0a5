// The settings file: values read, each bad line reported once by its number with its default
// kept, and the write-back that changes only its own lines and replaces the file whole.
#include "launch/settings.h"

#ifndef _WIN32
#include <sys/stat.h>
#endif

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "storage/files_for_tests.h"

namespace qv {
namespace {

// Runs readSettings and writeSettings on real files, each test inside a scratch directory of its
// own so that no test meets another's file. Tests that need a given text go through readText,
// which puts it on disk, reads it and hands back the settings together with the warnings, so both
// can be checked from one read. Write tests pass name and value pairs to writeSettings, then
// compare the bytes left on disk or read them back with readSettings.
struct Read {
  Settings settings;
  std::string warnings;
};

// The warnings begin with the file's path, so the name settings.ini is fixed here and a test can
// rebuild the expected text from its own directory.
Read readText(const test::ScratchDirectory& dir, const std::string& text) {
  const auto file = dir / "settings.ini";
  test::putFile(file, text);
  std::ostringstream warnings;
  Read r;
  r.settings = readSettings(file, warnings);
  r.warnings = warnings.str();
  return r;
}

TEST(Settings, ReadsEveryValue) {
  test::ScratchDirectory dir;
  // Mixes the accepted spellings: '=' or ':' as separator, with or without blanks, a capital in a
  // name, a comment after ';' and a carriage return before the last newline. Headings do not limit
  // what may follow them: language and fast_forward stand under [sound] and are still taken.
  const Read r = readText(dir,
                          "# chosen once\n"
                          "[window]\n"
                          "scale = 3\n"
                          "fullscreen = yes\n"
                          "aspect=true\n"
                          "width = 1920 ; after a resize\n"
                          "height: 1200\n"
                          "\n"
                          "[sound]\n"
                          "Volume = 40\n"
                          "mute = on\n"
                          "language = en\n"
                          "fast_forward = 64\n"
                          "pace = 0\r\n");
  // Also shows that comments, headings and blank lines do not count as bad lines.
  EXPECT_EQ(r.warnings, "");
  EXPECT_EQ(r.settings.scale, 3);
  EXPECT_EQ(r.settings.fullscreen, true);
  EXPECT_EQ(r.settings.aspect, true);
  EXPECT_EQ(r.settings.width, 1920);
  EXPECT_EQ(r.settings.height, 1200);
  EXPECT_EQ(r.settings.volume, 40);
  EXPECT_EQ(r.settings.mute, true);
  EXPECT_EQ(r.settings.pace, 0);
  EXPECT_EQ(r.settings.fastForward, 64);
  // The language is held as a pointer to a text set, so this compares addresses and relies on
  // englishTexts() returning the same object on every call.
  EXPECT_EQ(r.settings.texts, &englishTexts());
}

// Fast-forward's factor takes 2 to 64 times the pace; outside, a warning and the default.
TEST(Settings, TheFastForwardFactorRunsFromTwoToSixtyFour) {
  struct Case {
    const char* line;
    std::optional<int> taken;
  };
  // Takes both ends of the range and the first value beyond each; nullopt marks a refused value.
  // The upper-case line shows that names match in any case.
  for (const Case& c : {Case{"fast_forward = 2", 2}, Case{"fast_forward = 64", 64},
                        Case{"fast_forward = 1", std::nullopt},
                        Case{"fast_forward = 65", std::nullopt}, Case{"FAST_FORWARD = 16", 16}}) {
    SCOPED_TRACE(c.line);
    test::ScratchDirectory dir;
    const Read r = readText(dir, std::string(c.line) + "\n");
    EXPECT_EQ(r.settings.fastForward, c.taken);
    // Ties the two results together: 64 must be taken without a warning, while 65 must leave the
    // setting empty and warn.
    EXPECT_EQ(r.warnings.empty(), c.taken.has_value()) << r.warnings;
  }
}

TEST(Settings, SwitchesTakeTheUsualWords) {
  struct Case {
    const char* text;
    bool on;
  };
  const Case cases[] = {{"true", true},   {"YES", true}, {"on", true},   {"1", true},
                        {"false", false}, {"No", false}, {"off", false}, {"0", false}};
  for (const Case& c : cases) {
    test::ScratchDirectory dir;
    const Read r = readText(dir, std::string("mute = ") + c.text + "\n");
    EXPECT_EQ(r.settings.mute, c.on) << c.text;
    EXPECT_EQ(r.warnings, "") << c.text;
  }
}

TEST(Settings, EachBadLineWarnsOnceByItsNumberAndKeepsTheDefault) {
  test::ScratchDirectory dir;
  // Good lines stand among the bad ones, so the test also shows that reading goes on after a bad
  // line.
  const Read r = readText(dir,
                          "scale = 17\n"          // 1: out of range
                          "volume = 50\n"         // 2: fine
                          "fullscreen = maybe\n"  // 3: not a switch
                          "loudness = 3\n"        // 4: no such setting
                          "pace 60\n"             // 5: not name = value
                          "  aspect\n"            // 6: not name = value, indented
                          "[sound\n"              // 7: a heading left open
                          "volume = -1\n"         // 8: out of range, the 50 stays
                          "width = 0\n"           // 9: out of range
                          "language = fr\n"       // 10: no such language
                          "mute = true\n");       // 11: fine
  // The whole output is compared at once, so a missing, repeated, extra or misplaced warning fails
  // the test as surely as a wrong wording.
  std::string expected;
  for (const char* warning : {
           ":1: scale needs a whole number from 1 to 16, not '17'; the default is kept",
           ":3: fullscreen needs true or false, not 'maybe'; the default is kept",
           ":4: there is no setting 'loudness'; it is ignored",
           ":5: not a \"name = value\" line; it is ignored",
           ":6: not a \"name = value\" line; it is ignored",
           ":7: not a \"name = value\" line; it is ignored",
           ":8: volume needs a whole number from 0 to 100, not '-1'; the default is kept",
           ":9: width needs a whole number from 1 to 16384, not '0'; the default is kept",
           ":10: language needs ja or en, not 'fr'; the default is kept",
       }) {
    expected += "quelvarion: " + (dir / "settings.ini").string() + warning + "\n";
  }
  EXPECT_EQ(r.warnings, expected);
  EXPECT_FALSE(r.settings.scale);
  EXPECT_FALSE(r.settings.fullscreen);
  EXPECT_FALSE(r.settings.aspect);
  EXPECT_FALSE(r.settings.width);
  EXPECT_EQ(r.settings.texts, nullptr);
  EXPECT_EQ(r.settings.volume, 50);
  EXPECT_EQ(r.settings.mute, true);
}

TEST(Settings, AnIndentedLineIsNotTakenAsMoreOfTheValueAbove) {
  test::ScratchDirectory dir;
  // A reader that joins indented lines to the value above would spoil the scale. Here the 5 is a
  // bad line of its own, number 2, and the scale stays 2.
  const Read r = readText(dir, "scale = 2\n    5\nmute = true\n");
  EXPECT_EQ(r.settings.scale, 2);
  EXPECT_EQ(r.settings.mute, true);
  EXPECT_NE(r.warnings.find(":2: not a \"name = value\" line"), std::string::npos) << r.warnings;
}

TEST(Settings, AByteOrderMarkAndALongLineAreRead) {
  test::ScratchDirectory dir;
  const Read r = readText(dir, "\xEF\xBB\xBF# settings\n# " + std::string(500, 'x') +
                                   "\nscale = " + std::string(300, '1') + "\nvolume = 7\n");
  EXPECT_EQ(r.settings.volume, 7);
  EXPECT_FALSE(r.settings.scale);
  // Number 3 proves that the comment of over 500 characters was counted as one line; splitting it
  // would shift every later number.
  EXPECT_NE(r.warnings.find(":3: scale needs"), std::string::npos) << r.warnings;
  EXPECT_EQ(r.warnings.find(":1:"), std::string::npos) << r.warnings;
  EXPECT_EQ(r.warnings.find(":2:"), std::string::npos) << r.warnings;
}

TEST(Settings, TheLastOfTwoLinesForOneSettingCounts) {
  test::ScratchDirectory dir;
  // ReplacesTheLineThatCounts depends on this same rule when writing.
  EXPECT_EQ(readText(dir, "scale = 2\nscale = 4\n").settings.scale, 4);
}

TEST(Settings, AMissingFileIsEmptyAndSilent) {
  test::ScratchDirectory dir;
  std::ostringstream warnings;
  const Settings s = readSettings(dir / "none.ini", warnings);
  EXPECT_FALSE(s.scale);
  EXPECT_FALSE(s.mute);
  EXPECT_EQ(warnings.str(), "");
}

TEST(Settings, AFileThatCannotBeReadWarnsOnce) {
  test::ScratchDirectory dir;
  // A directory under the file's name exists but cannot be read as a file, even by root, which
  // permission bits alone would not ensure.
  std::filesystem::create_directory(dir / "settings.ini");
  std::ostringstream warnings;
  readSettings(dir / "settings.ini", warnings);
  const std::string text = warnings.str();
  EXPECT_NE(text.find("settings.ini: cannot be read"), std::string::npos) << text;
  EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 1) << text;
}

TEST(SettingsWrite, ANewFileNamesEverySettingAndReadsBack) {
  test::ScratchDirectory dir;
  // Neither folder exists yet, so writeSettings has to create both.
  const auto file = dir / "config" / "quelvarion" / "settings.ini";
  std::string error;
  ASSERT_TRUE(writeSettings(file, {{"fullscreen", "true"}, {"width", "1280"}}, error)) << error;
  const std::string text = test::fileBytes(file);
  // Settings that were not passed in appear as commented-out lines, so they are visible in the
  // file but have no effect when it is read.
  for (const char* name : {"# scale = ", "# aspect = ", "# pace = ", "# volume = ", "# language = ",
                           "# mute = ", "# fast_forward = "}) {
    EXPECT_NE(text.find(name), std::string::npos) << name;
  }
  // The leading newline in the expected ending makes sure that fullscreen starts its own line and
  // is not itself commented out.
  EXPECT_TRUE(text.ends_with("\nfullscreen = true\nwidth = 1280\n")) << text;
  std::ostringstream warnings;
  const Settings back = readSettings(file, warnings);
  EXPECT_EQ(warnings.str(), "");
  EXPECT_EQ(back.fullscreen, true);
  EXPECT_EQ(back.width, 1280);
  EXPECT_FALSE(back.scale);
}

TEST(SettingsWrite, ChangesOnlyItsOwnLinesAndKeepsTheRest) {
  test::ScratchDirectory dir;
  const auto file = dir / "settings.ini";
  test::putFile(file,
                "; mine\n"
                "[window]\n"
                "Fullscreen = no   ; I like a window\n"
                "scale=2\n"
                "# mute = false\n"
                "bogus line\n");
  std::string error;
  ASSERT_TRUE(writeSettings(file, {{"fullscreen", "true"}, {"mute", "true"}}, error)) << error;
  // A changed line is rewritten whole, so its old spelling and its trailing comment go. The
  // commented-out mute is no setting line, so it stays and the new one is added at the end. Even
  // the line that cannot be read is kept.
  EXPECT_EQ(test::fileBytes(file),
            "; mine\n"
            "[window]\n"
            "fullscreen = true\n"
            "scale=2\n"
            "# mute = false\n"
            "bogus line\n"
            "mute = true\n");
  // The default-made iterator is the end, so this counts directory entries: 1 is the settings
  // file, and a forgotten temporary would make it 2.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 1)
      << "no temporary is left beside the file";
}

TEST(SettingsWrite, ReplacesTheLineThatCounts) {
  test::ScratchDirectory dir;
  const auto file = dir / "settings.ini";
  test::putFile(file, "width = 800\nwidth = 900\n");
  std::string error;
  // Since the last line wins on reading, changing the 800 instead would leave 900 in force.
  ASSERT_TRUE(writeSettings(file, {{"width", "1000"}}, error));
  EXPECT_EQ(test::fileBytes(file), "width = 800\nwidth = 1000\n");
}

// File permissions are POSIX's: on Windows a file takes its folder's access.
#ifndef _WIN32
TEST(SettingsWrite, KeepsTheFilesPermissions) {
  test::ScratchDirectory dir;
  const auto file = dir / "settings.ini";
  // Replacing the file puts a new one in its place, which would get the process's default
  // permissions unless the old ones were carried over. Mode 0600 shows the difference under a
  // common default such as 0644.
  test::putFile(file, "scale = 2\n");
  ::chmod(file.c_str(), 0600);
  std::string error;
  ASSERT_TRUE(writeSettings(file, {{"mute", "true"}}, error));
  struct stat status {};
  ASSERT_EQ(::stat(file.c_str(), &status), 0);
  // The mask drops the file type bits, which st_mode holds as well.
  EXPECT_EQ(status.st_mode & 0777, 0600u);
}

TEST(SettingsWrite, AFailureLeavesTheOldFileAndSaysWhy) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes into a read-only directory";
  test::ScratchDirectory dir;
  const auto file = dir / "settings.ini";
  test::putFile(file, "scale = 2\n");
  ::chmod(dir.path().c_str(), 0500);
  std::string error;
  // Only the directory is read-only; the file itself could still be written in place. The failure
  // therefore shows that the new text goes through another file beside it. The result is kept for
  // later because the directory must be writable again before the scratch directory can be cleaned
  // up.
  const bool written = writeSettings(file, {{"mute", "true"}}, error);
  ::chmod(dir.path().c_str(), 0700);
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("settings.ini cannot be written"), std::string::npos) << error;
  EXPECT_EQ(test::fileBytes(file), "scale = 2\n");
}

#endif  // _WIN32

TEST(SettingsWrite, APathThatCannotHoldTheFileFails) {
  test::ScratchDirectory dir;
  // A plain file stands where a folder is needed, so the path fails for root too and on every
  // platform.
  test::putFile(dir / "plain", "");
  std::string error;
  EXPECT_FALSE(writeSettings(dir / "plain" / "settings.ini", {{"mute", "true"}}, error));
  EXPECT_NE(error.find("cannot be written"), std::string::npos) << error;
}

}  // namespace
}  // namespace qv
