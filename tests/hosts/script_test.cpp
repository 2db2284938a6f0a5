// The script reader: every command with its values, skipped lines, and bad lines named by number.
#include "headless/script.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace qv {
namespace {

TEST(ScriptTest, ReadsEveryCommand) {
  const Script script = parseScript(
      "# a comment\n"
      "at 639 399\n"
      "\n"
      "down left\n"
      "   \t\n"
      "up right\n"
      "  wait 25\r\n"
      "type ＡＢＣ city\n"
      "key\n"
      "shot out/title screen.png\n"
      "  # indented comment\n"
      "dump state.json\n",
      "s.txt");
  // Fatal checks, since the indexing below would run past the end of a shorter command list.
  ASSERT_TRUE(script.errors.empty());
  ASSERT_EQ(script.commands.size(), 8u);
  const auto& c = script.commands;
  EXPECT_EQ(c[0].kind, ScriptCommand::At);
  EXPECT_EQ(c[0].x, 639);
  EXPECT_EQ(c[0].y, 399);
  EXPECT_EQ(c[0].line, 2);
  EXPECT_EQ(c[1].kind, ScriptCommand::Down);
  EXPECT_EQ(c[1].button, ScriptCommand::Left);
  EXPECT_EQ(c[1].line, 4);
  EXPECT_EQ(c[2].kind, ScriptCommand::Up);
  EXPECT_EQ(c[2].button, ScriptCommand::Right);
  EXPECT_EQ(c[3].kind, ScriptCommand::Wait);
  // Read from "  wait 25\r\n": neither the leading blanks nor the carriage return of a Windows
  // line end may spoil the number.
  EXPECT_EQ(c[3].count, 25);
  EXPECT_EQ(c[3].line, 7);
  EXPECT_EQ(c[4].kind, ScriptCommand::Type);
  EXPECT_EQ(c[4].text, "ＡＢＣ city");
  EXPECT_EQ(c[5].kind, ScriptCommand::Key);
  EXPECT_EQ(c[6].kind, ScriptCommand::Shot);
  // A file name is the rest of the line, so a blank inside it does not end it.
  EXPECT_EQ(c[6].text, "out/title screen.png");
  EXPECT_EQ(c[7].kind, ScriptCommand::Dump);
  EXPECT_EQ(c[7].text, "state.json");
  EXPECT_EQ(c[7].line, 12);
}

// Just one blank after the word separates it from the text; the others belong to the player's
// typing. Of the three blanks before AB two remain, and both after it. With no text, "type" reads
// the same with or without its separator.
TEST(ScriptTest, TypeKeepsItsBlanksAndMayBeEmpty) {
  const Script script = parseScript("type\ntype   AB  \ntype \n", "s");
  ASSERT_TRUE(script.errors.empty());
  ASSERT_EQ(script.commands.size(), 3u);
  EXPECT_EQ(script.commands[0].text, "");
  EXPECT_EQ(script.commands[1].text, "  AB  ");
  EXPECT_EQ(script.commands[2].text, "");
}

// A bad line does not stop the reading: the good first line keeps its command, and each line after
// it adds one error, in order.
TEST(ScriptTest, BadLinesAreAllReportedWithTheirNumbers) {
  struct Case {
    const char* line;
    const char* message;  // part of the message
  };
  // The reader stores at most kReportedErrors errors, so this table must not outgrow that number,
  // or the count checked below no longer matches.
  const Case cases[] = {
      {"at 640 0", "outside the screen"},
      {"at 0 400", "outside the screen"},
      {"at -1 5", "outside the screen"},
      {"at 10", "two whole numbers"},
      {"at 10 20 30", "two whole numbers"},
      {"at ten 20", "two whole numbers"},
      {"down middle", "left or right"},
      {"up", "left or right"},
      {"wait 0", "1 to"},
      {"wait -3", "1 to"},
      {"wait 2.5", "whole number"},
      {"wait", "whole number"},
      {"key now", "nothing after"},
      {"shot", "file name"},
      {"dump   ", "file name"},
      {"click 10 10", "unknown command 'click'"},
      {"AT 1 1", "unknown command 'AT'"},
  };
  std::string text = "wait 1\n";
  for (const Case& c : cases) text += std::string(c.line) + "\n";
  const Script script = parseScript(text, "bad.txt");
  ASSERT_EQ(script.commands.size(), 1u);
  ASSERT_EQ(script.errors.size(), std::size(cases));
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].line);
    const ScriptError& error = script.errors[i];
    EXPECT_EQ(error.line, static_cast<int>(i) + 2);
    EXPECT_NE(error.message.find(cases[i].message), std::string::npos) << error.message;
    // Searching backwards from position 0 can match only at the start, so this checks the prefix
    // without fixing the rest of the message.
    EXPECT_EQ(describe(script, error).rfind("script bad.txt:" + std::to_string(i + 2) + ": ", 0),
              0u)
        << describe(script, error);
  }
}

// An error of the file as a whole has no line to name, so its description goes from the path
// straight to the message.
TEST(ScriptTest, AnUnreadableFileIsOneError) {
  const Script script = readScript("/nonexistent/dir/none.txt");
  ASSERT_EQ(script.errors.size(), 1u);
  EXPECT_TRUE(script.commands.empty());
  EXPECT_EQ(describe(script, script.errors[0]), "script /nonexistent/dir/none.txt: cannot be read");
}

// Scratch files for the reader, removed with the directory.
class ScriptFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the unique name over the X's in this very string, so the path is taken from
    // it only after the call.
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-script-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override { std::filesystem::remove_all(dir); }
  std::filesystem::path dir;
};

TEST_F(ScriptFiles, WhatIsNotARegularFileOrTooLongIsRefusedUnread) {
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);  // no writer: a blocking open would hang
  std::filesystem::create_directory(dir / "folder");
  {
    // The temporary stream closes at the end of the statement, so the text is in the file before
    // its size is changed.
    std::ofstream((dir / "long.txt").string()) << "wait 1\n";
    // Growing the file to one byte over the limit fills it with zeros, with no need to write 64
    // MiB.
    std::filesystem::resize_file(dir / "long.txt", kLongestScriptBytes + 1);
  }
  struct Case {
    std::string path;
    const char* message;
  };
  const Case cases[] = {
      {(dir / "fifo").string(), "is not a regular file"},
      {"/dev/zero", "is not a regular file"},
      {(dir / "folder").string(), "is not a regular file"},
      {(dir / "long.txt").string(), "is longer than 64 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    const Script script = readScript(c.path);
    EXPECT_TRUE(script.commands.empty());
    ASSERT_EQ(script.errors.size(), 1u);
    // Comparing the whole report also proves that nothing follows the one error, and that it
    // carries no line number.
    EXPECT_EQ(errorReport(script), std::vector<std::string>{"script " + c.path + ": " + c.message});
  }
}

// The limit itself is allowed: together with the file one byte longer above, this fixes the
// boundary from both sides.
TEST_F(ScriptFiles, AScriptAtTheLimitIsRead) {
  std::string text = "wait 1\n# ";
  text.resize(kLongestScriptBytes, 'x');
  {
    // The inner scope closes the stream, so everything is written out before the file is read.
    std::ofstream out((dir / "full.txt").string(), std::ios::binary);
    out << text;
  }
  const Script script = readScript((dir / "full.txt").string());
  EXPECT_TRUE(script.errors.empty());
  EXPECT_EQ(script.commands.size(), 1u);
}

// An unknown word is quoted in its error, so its control bytes and malformed UTF-8 are shown as
// \xNN, while well-formed text such as 東京 passes unchanged.
TEST(ScriptTest, ErrorsShowNoRawBytesATerminalWouldActOn) {
  struct Case {
    std::string word;
    std::string shown;
  };
  // Some literals are split because a hex escape takes in every hex digit after it: "\x9B31m"
  // would not be the byte 9B followed by "31m". In the next to last backslash case, the one before
  // x41 is doubled, and so is the first of the pair, but the one before b stays single.
  const Case cases[] = {
      {"\x1B[2J\x1B]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"\x7F\x9B"
       "31m",
       "\\x7F\\x9B31m"},
      {"\xC2\x9B"
       "1m",
       "\\xC2\\x9B1m"},                                       // C1 control written in UTF-8
      {"\xC0\xAF\xED\xA0\x80", "\\xC0\\xAF\\xED\\xA0\\x80"},  // overlong, surrogate
      {"\xE3\x81", "\\xE3\\x81"},                             // a character cut short
      {"back\\slash", "back\\slash"},  // a backslash stays single (a Windows path)...
      {"a\\x41\\\\b", "a\\\\x41\\\\\\b"},  // ...unless it could be read as an escape
      {"café東京", "café東京"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    const Script script = parseScript(c.word + " 1\n", "bin");
    ASSERT_EQ(script.errors.size(), 1u);
    EXPECT_EQ(describe(script, script.errors[0]),
              "script bin:1: unknown command '" + c.shown + "'");
  }
  // A quoted word is cut after 40 characters, so one huge line cannot flood the report.
  const Script longWord = parseScript(std::string(5000, 'x') + "\n", "bin");
  ASSERT_EQ(longWord.errors.size(), 1u);
  EXPECT_EQ(longWord.errors[0].message, "unknown command '" + std::string(40, 'x') + "...'");
}

TEST(ScriptTest, GarbageGivesAFewErrorsAndACountOfTheRest) {
  struct Case {
    int badLines;
    size_t reportLines;
    const char* last;  // the report's last line
  };
  // At the limit there is no closing line; one over gives the singular "1 more bad line"; 5000
  // leaves 5000 - 20 = 4980. The texts spell out a limit of 20 and must change with
  // kReportedErrors.
  const Case cases[] = {
      {static_cast<int>(kReportedErrors), kReportedErrors, "script g:20: unknown command 'zz'"},
      {static_cast<int>(kReportedErrors) + 1, kReportedErrors + 1,
       "script g: 1 more bad line not shown"},
      {5000, kReportedErrors + 1, "script g: 4980 more bad lines not shown"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.badLines);
    std::string text;
    for (int i = 0; i < c.badLines; ++i) text += "zz\n";
    const Script script = parseScript(text, "g");
    // The errors past the limit are only counted, not stored, which keeps a large garbage file
    // from filling memory.
    EXPECT_EQ(script.errors.size(), std::min<size_t>(c.badLines, kReportedErrors));
    const std::vector<std::string> report = errorReport(script);
    ASSERT_EQ(report.size(), c.reportLines);
    EXPECT_EQ(report.front(), "script g:1: unknown command 'zz'");
    EXPECT_EQ(report.back(), c.last);
  }
}

// commandText and parseScript must stay each other's inverse: a change to the written form of a
// command needs the matching change in the reader.
TEST(ScriptTest, WrittenCommandsReadBackTheSame) {
  std::vector<ScriptCommand> commands(8);
  commands[0].kind = ScriptCommand::At;
  commands[0].x = 12;
  commands[0].y = 399;
  commands[1].kind = ScriptCommand::Down;
  commands[1].button = ScriptCommand::Right;
  commands[2].kind = ScriptCommand::Up;
  commands[2].button = ScriptCommand::Left;
  commands[3].kind = ScriptCommand::Wait;
  commands[3].count = 123456;
  commands[4].kind = ScriptCommand::Type;
  // The outer blanks must survive: the written line holds the separating blank and then the text's
  // own.
  commands[4].text = " 新都市 ";
  commands[5].kind = ScriptCommand::Key;
  commands[6].kind = ScriptCommand::Type;
  commands[7].kind = ScriptCommand::Wait;
  commands[7].count = 1;
  std::string text;
  for (const ScriptCommand& c : commands) text += commandText(c) + "\n";
  const Script script = parseScript(text, "round");
  ASSERT_TRUE(script.errors.empty());
  ASSERT_EQ(script.commands.size(), commands.size());
  for (size_t i = 0; i < commands.size(); ++i) {
    SCOPED_TRACE(commandText(commands[i]));
    const ScriptCommand& read = script.commands[i];
    // All values are compared whatever the kind, so those a command does not use must keep their
    // defaults when read. The line number is left out, as the commands built here were never given
    // one.
    EXPECT_EQ(read.kind, commands[i].kind);
    EXPECT_EQ(read.x, commands[i].x);
    EXPECT_EQ(read.y, commands[i].y);
    EXPECT_EQ(read.button, commands[i].button);
    EXPECT_EQ(read.count, commands[i].count);
    EXPECT_EQ(read.text, commands[i].text);
  }
}

}  // namespace
}  // namespace qv
