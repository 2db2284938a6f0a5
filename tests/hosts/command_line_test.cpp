// The program's command line with scripts it must refuse: each is told in a line on standard
// error and the run ends at once, whatever the file holds or is.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "support/lock_holder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

namespace qv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kScriptStatus = 3;

class CommandLine : public ::testing::Test {
 protected:
  void SetUp() override {
    binary = fs::path(QV_BINARY_DIR) / "quelvarion";
    if (!fs::exists(binary)) GTEST_SKIP() << "the program is not built";
    std::string pattern = (fs::temp_directory_path() / "qv-cli-XXXXXX").string();
    ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
    dir = pattern;
  }
  void TearDown() override {
    if (!dir.empty()) fs::remove_all(dir);
  }

  // Runs `quelvarion --headless --script <script> --dir <dir>` and any more options, bounded in
  // time so that a hang fails the test; returns the exit status and fills `errorLines` with
  // standard error's lines.
  int runWithScript(const std::string& script, const std::string& more = {}) {
    const fs::path errors = dir / "stderr.txt";
    const std::string command = "timeout 60 '" + binary.string() + "' --headless --script '" +
                                script + "' --dir '" + dir.string() + "'" + more + " 2>'" +
                                errors.string() + "' </dev/null";
    const int result = std::system(command.c_str());
    errorLines.clear();
    std::ifstream in(errors, std::ios::binary);
    for (std::string line; std::getline(in, line);) errorLines.push_back(line);
    return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  }

  fs::path binary;
  fs::path dir;
  std::vector<std::string> errorLines;
};

TEST_F(CommandLine, ScriptsThatAreNoFilesOrTooLongAreRefusedInOneLine) {
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  {
    std::ofstream((dir / "huge.txt").string());
    fs::resize_file(dir / "huge.txt", (64 << 20) + 1);
  }
  struct Case {
    std::string path;
    const char* message;
  };
  const Case cases[] = {
      {"/dev/zero", "is not a regular file"},
      {(dir / "fifo").string(), "is not a regular file"},
      {dir.string(), "is not a regular file"},
      {(dir / "huge.txt").string(), "is longer than 64 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    EXPECT_EQ(runWithScript(c.path), kScriptStatus);
    EXPECT_EQ(errorLines, std::vector<std::string>{"script " + c.path + ": " + c.message});
  }
}

TEST_F(CommandLine, BinaryGarbageGivesAFewEscapedLinesAndACount) {
  std::string garbage;
  for (int i = 0; i < 3000; ++i) {
    garbage += static_cast<char>(0x1B);
    garbage += "[2J";
    garbage += static_cast<char>(i % 256);
    garbage += static_cast<char>(0x9B);
    garbage += '\n';
  }
  {
    std::ofstream out((dir / "garbage.bin").string(), std::ios::binary);
    out << garbage;
  }
  EXPECT_EQ(runWithScript((dir / "garbage.bin").string()), kScriptStatus);
  ASSERT_GE(errorLines.size(), 2u);
  EXPECT_LE(errorLines.size(), 21u);
  for (const std::string& line : errorLines) {
    for (char c : line) {
      const auto byte = static_cast<unsigned char>(c);
      ASSERT_TRUE(byte >= 0x20 && byte < 0x7F) << "a raw byte in: " << line;
    }
  }
  EXPECT_NE(errorLines.back().find("more bad lines not shown"), std::string::npos)
      << errorLines.back();
}

TEST_F(CommandLine, TheLanguageIsOneOfTheKnownCodes) {
  { std::ofstream((dir / "empty.txt").string()); }
  const std::string script = (dir / "empty.txt").string();
  for (const char* code : {"ja", "en", "=en"}) {
    const std::string option =
        code[0] == '=' ? std::string(" --lang") + code : std::string(" --lang ") + code;
    // No QVCHR.DAT here: a known language gets as far as the tile file.
    EXPECT_EQ(runWithScript(script, option), 53) << code;
  }
  EXPECT_EQ(runWithScript(script, " --lang fr"), 2);
  ASSERT_FALSE(errorLines.empty());
  EXPECT_EQ(errorLines[0], "quelvarion: --lang takes ja or en, not 'fr'");
}

// Runs the program with the arguments given (each quoted already), standard error read into
// `errorLines`; the exit status, or -1.
// `program`: the program's file, or a command that runs it (quoted already).
int runProgram(const fs::path& program, const std::string& arguments, const fs::path& errors,
               std::vector<std::string>& errorLines) {
  const std::string name = program.string();
  const std::string run = name.find(' ') == std::string::npos ? "'" + name + "'" : name;
  const std::string command =
      "timeout 60 " + run + " " + arguments + " 2>'" + errors.string() + "' </dev/null";
  const int result = std::system(command.c_str());
  errorLines.clear();
  std::ifstream in(errors, std::ios::binary);
  for (std::string line; std::getline(in, line);) errorLines.push_back(line);
  return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
}

// A game directory as the built game has it: the tile file and the empty slots.
void copyBuiltGame(const fs::path& to) {
  for (const auto& entry : fs::directory_iterator(fs::path(QV_BINARY_DIR) / "game")) {
    fs::copy_file(entry.path(), to / entry.path().filename());
  }
}

std::map<std::string, std::string> filesIn(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    std::ifstream in(entry.path(), std::ios::binary);
    files[entry.path().filename().string()] = std::string(std::istreambuf_iterator<char>(in), {});
  }
  return files;
}

constexpr int kDirectoryInUseStatus = 4;

// While another game holds the directory, a second one says so in one line, naming the holder,
// in its language, and ends without reading or writing a file: no slot, no recording.
TEST_F(CommandLine, ASecondGameOnAGameDirectoryIsToldWhoHoldsItAndTouchesNothing) {
  const fs::path game = dir / "game";
  fs::create_directory(game);
  copyBuiltGame(game);
  Holder first(game / "quelvarion.lock");
  ASSERT_EQ(first.said(), "held\n");
  const auto before = filesIn(game);
  const std::string script = std::string(QV_TEST_DATA) + "/scripts/found_city.txt";
  struct Case {
    const char* lang;
    std::string line;
  };
  const Case cases[] = {
      {"ja", "ゲームのディレクトリは別のゲームが使用中です (プロセス " +
                 std::to_string(first.pid()) + ")"},
      {"en", "The game directory is in use by another game (process " +
                 std::to_string(first.pid()) + ")"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.lang);
    std::vector<std::string> lines;
    EXPECT_EQ(runProgram(binary,
                         "--headless --script '" + script + "' --dir '" + game.string() +
                             "' --lang " + c.lang,
                         dir / "stderr.txt", lines),
              kDirectoryInUseStatus);
    EXPECT_EQ(lines, std::vector<std::string>{"quelvarion: " + game.string() + ": " + c.line});
    EXPECT_EQ(filesIn(game), before);
  }
#ifdef QV_HAVE_WINDOW
  {
    // The window's edition with no display to open a window on says the same first.
    SCOPED_TRACE("a window with no display");
    std::vector<std::string> lines;
    EXPECT_EQ(
        runProgram("env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER HOME='" + dir.string() +
                       "' XDG_CONFIG_HOME='" + dir.string() + "/config' '" + binary.string() + "'",
                   "--dir '" + game.string() + "' --lang en", dir / "stderr.txt", lines),
        kDirectoryInUseStatus);
    EXPECT_EQ(lines,
              std::vector<std::string>{"quelvarion: " + game.string() + ": " + cases[1].line});
    EXPECT_EQ(filesIn(game), before);
  }
#endif
  // Once the first game has ended, the directory is free again.
  first.end();
  std::vector<std::string> lines;
  EXPECT_EQ(runProgram(binary, "--headless --script '" + script + "' --dir '" + game.string() + "'",
                       dir / "stderr.txt", lines),
            0);
  EXPECT_FALSE(fs::exists(game / "quelvarion.lock"));
}

// A recording that the disk does not take is told on standard error, and the run fails with
// the game's number for a full disk. (A window replaying a script on SDL's display-less driver,
// its settings kept in the scratch directory.)
TEST_F(CommandLine, ARecordingOntoAFullDiskIsToldAndFails) {
#ifndef QV_HAVE_WINDOW
  GTEST_SKIP() << "this build has no window, and only a window records";
#endif
  const fs::path game = dir / "game";
  fs::create_directory(game);
  copyBuiltGame(game);
  const std::string script = std::string(QV_TEST_DATA) + "/scripts/found_city.txt";
  std::vector<std::string> lines;
  EXPECT_EQ(
      runProgram(
          "env HOME='" + dir.string() + "' XDG_CONFIG_HOME='" + dir.string() +
              "/config' XDG_CACHE_HOME='" + dir.string() +
              "/cache' SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy '" + binary.string() + "'",
          "--script '" + script + "' --dir '" + game.string() + "' --pace 0 --record /dev/full",
          dir / "stderr.txt", lines),
      61);
  EXPECT_EQ(lines, std::vector<std::string>{"quelvarion: the recording /dev/full cannot be "
                                            "written (No space left on device); it ends here"});
}

// What a terminal would act on is shown escaped, never sent to it.
TEST_F(CommandLine, AnUnknownOptionIsShownEscaped) {
  std::vector<std::string> lines;
  // A title-setting sequence, a bell and a byte that is no UTF-8, given raw.
  EXPECT_EQ(runProgram(binary, "'--\x1b]0;owned\x07\xff'", dir / "stderr.txt", lines), 2);
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0], "quelvarion: unknown option '--\\x1B]0;owned\\x07\\xFF'");
}

}  // namespace
}  // namespace qv::test
