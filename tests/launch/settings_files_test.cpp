// The settings file as a file: read as the saves are read (a plain file of bounded size, never
// waited on), every value's range taken up to its top, warnings that a terminal cannot act on,
// and the write-back flushed before it replaces the old file, with the system's own reason when
// it cannot be made.
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "launch/settings.h"
#include "platform/os/files.h"
#include "storage/files_for_tests.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

std::string warningsOf(const fs::path& file, Settings* read = nullptr) {
  std::ostringstream warnings;
  const Settings settings = readSettings(file, warnings);
  if (read) *read = settings;
  return warnings.str();
}

// Each whole-number setting takes its lowest and its highest value without a word, and warns
// one past either end, keeping the default.
TEST(SettingsFile, EveryRangeIsTakenUpToItsTop) {
  struct Case {
    const char* line;
    std::optional<int> Settings::*member;
    std::optional<int> taken;
  };
  const Case cases[] = {
      {"scale = 16", &Settings::scale, 16},
      {"scale = 1", &Settings::scale, 1},
      {"scale = 17", &Settings::scale, std::nullopt},
      {"scale = 0", &Settings::scale, std::nullopt},
      {"volume = 100", &Settings::volume, 100},
      {"volume = 0", &Settings::volume, 0},
      {"volume = 101", &Settings::volume, std::nullopt},
      {"pace = 100000", &Settings::pace, 100000},
      {"pace = 100001", &Settings::pace, std::nullopt},
      {"width = 16384", &Settings::width, 16384},
      {"width = 16385", &Settings::width, std::nullopt},
      {"height = 16384", &Settings::height, 16384},
      {"height = 0", &Settings::height, std::nullopt},
      {"fast_forward = 64", &Settings::fastForward, 64},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.line);
    test::ScratchDirectory dir;
    test::putFile(dir / "settings.ini", std::string(c.line) + "\n");
    Settings settings;
    const std::string warnings = warningsOf(dir / "settings.ini", &settings);
    EXPECT_EQ(settings.*c.member, c.taken);
    EXPECT_EQ(warnings.empty(), c.taken.has_value()) << warnings;
  }
}

// A FIFO would hang the start and an endless device would fill the memory: neither is read, and
// neither is a file of settings; one line says so and the defaults are kept.
TEST(SettingsFile, WhatIsNoPlainFileOfBoundedSizeIsNotRead) {
  test::NoHang guard;
  struct Case {
    const char* what;
    void (*make)(const fs::path&);
    const char* reason;
  };
  const Case cases[] = {
      {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); },
       "not a regular file"},
      {"a link to an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
       "not a regular file"},
      {"a file of more than a MiB",
       [](const fs::path& p) {
         test::putFile(p, "");
         fs::resize_file(p, (1 << 20) + 1);
       },
       "longer than 1 MiB"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDirectory dir;
    const fs::path file = dir / "settings.ini";
    c.make(file);
    Settings settings;
    EXPECT_EQ(warningsOf(file, &settings), "quelvarion: " + file.string() + ": cannot be read (" +
                                               c.reason + "); the defaults are kept\n");
    EXPECT_FALSE(settings.scale);
    EXPECT_EQ(settings.texts, nullptr);
  }
}

// Bytes of the file that a terminal would act on (an escape sequence, a bell, a stray byte) are
// shown as \xNN in the warning; UTF-8 text stays as it is.
TEST(SettingsFile, WarningsShowTheFilesBytesEscaped) {
  test::ScratchDirectory dir;
  const fs::path file = dir / "settings.ini";
  test::putFile(file, "\x1b[2Jvolume = 5\nscale = \x07\xff\nオン = 1\n");
  const std::string prefix = "quelvarion: " + file.string();
  EXPECT_EQ(warningsOf(file),
            prefix + ":1: there is no setting '\\x1B[2Jvolume'; it is ignored\n" + prefix +
                ":2: scale needs a whole number from 1 to 16, not '\\x07\\xFF'; the default is "
                "kept\n" +
                prefix + ":3: there is no setting 'オン'; it is ignored\n");
}

// What the file calls were asked, in order, with the names their handles were opened by.
std::vector<std::string>& callLog() {
  static std::vector<std::string> log;
  return log;
}
std::vector<std::string>& handleNames() {
  static std::vector<std::string> names(1024);
  return names;
}
int makeDirectoryError = 0;
int renameError = 0;

FileCalls loggingCalls() {
  FileCalls calls = systemFileCalls();
  calls.createNew = [](const char* path, int& handle) {
    const int error = systemFileCalls().createNew(path, handle);
    if (error == 0 && handle >= 0 && handle < 1024) handleNames()[handle] = path;
    return error;
  };
  calls.openDirectory = [](const char* path, int& handle) {
    const int error = systemFileCalls().openDirectory(path, handle);
    if (error == 0 && handle >= 0 && handle < 1024) handleNames()[handle] = path;
    return error;
  };
  calls.flushToDisk = [](int handle) {
    callLog().push_back("flush " + fs::path(handleNames().at(handle)).filename().string());
    return systemFileCalls().flushToDisk(handle);
  };
  calls.rename = [](const char* from, const char* to) {
    callLog().push_back("rename " + fs::path(from).filename().string() + " " +
                        fs::path(to).filename().string());
    return renameError != 0 ? renameError : systemFileCalls().rename(from, to);
  };
  calls.makeDirectory = [](const char* path) {
    return makeDirectoryError != 0 ? makeDirectoryError : systemFileCalls().makeDirectory(path);
  };
  return calls;
}

// The new file is on the disk before it replaces the old one, and the rename is made lasting by
// flushing the directory after it: a power cut leaves the old settings or the new, whole.
TEST(SettingsFile, TheNewFileIsFlushedBeforeItReplacesTheOld) {
  test::ScratchDirectory dir;
  const fs::path config = dir / "config";
  fs::create_directory(config);
  test::putFile(config / "settings.ini", "scale = 2\n");
  callLog().clear();
  const FileCalls calls = loggingCalls();
  {
    ReplacedFileCalls replaced(calls);
    std::string error;
    ASSERT_TRUE(writeSettings(config / "settings.ini", {{"mute", "true"}}, error)) << error;
  }
  const std::string temporary = "settings.ini.new-" + std::to_string(::getpid());
  EXPECT_EQ(callLog(),
            (std::vector<std::string>{"flush " + temporary, "flush config",
                                      "rename " + temporary + " settings.ini", "flush config"}));
  EXPECT_EQ(test::fileBytes(config / "settings.ini"), "scale = 2\nmute = true\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(config), fs::directory_iterator()), 1);
}

// A configuration directory that cannot be made, or a file that cannot take the name, is
// reported with the system's own reason, and the old file stays.
TEST(SettingsFile, AFailureToldIsTheSystemsOwn) {
  struct Case {
    const char* what;
    int* error;
    int value;
    const char* reason;
  };
  const Case cases[] = {
      {"a read-only place for the directory", &makeDirectoryError, EROFS, "Read-only file system"},
      {"a directory that refuses the new name", &renameError, EACCES, "Permission denied"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDirectory dir;
    const fs::path file =
        (c.error == &makeDirectoryError ? dir / "new" : dir.path()) / "settings.ini";
    if (c.error == &renameError) test::putFile(file, "scale = 3\n");
    const FileCalls calls = loggingCalls();
    std::string error;
    *c.error = c.value;
    {
      ReplacedFileCalls replaced(calls);
      EXPECT_FALSE(writeSettings(file, {{"mute", "true"}}, error));
    }
    *c.error = 0;
    EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    EXPECT_EQ(error.find("No such file"), std::string::npos) << error;
    if (c.error == &renameError) {
      EXPECT_EQ(test::fileBytes(file), "scale = 3\n");
      EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 1);
    }
  }
}

}  // namespace
}  // namespace qv
