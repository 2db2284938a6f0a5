// The program's command line with scripts it must refuse: each is told in a line on standard
// error and the run ends at once, whatever the file holds or is.
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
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

}  // namespace
}  // namespace qv::test
