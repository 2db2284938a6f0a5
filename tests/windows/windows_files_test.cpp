// The Windows file calls, run under Wine: UTF-8 names reach the disk as the same UTF-16 names,
// bytes go through untranslated, a rename replaces its target, an exclusive creation never
// takes a name in use, and errors arrive in the values of <cerrno>.
#include <windows.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>
#include <thread>

#include "platform/os/files.h"
#include "platform/os/system.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// Going through u8string fixes the bytes as UTF-8, whatever encoding the library assumes for plain
// char strings.
fs::path utf8(const std::string& text) {
  return fs::path(std::u8string(text.begin(), text.end()));
}

// Gives each test an empty directory of its own. Its name has characters outside ASCII, so even a
// file with a plain name is reached through a path that needs the UTF-8 conversion.
class WindowsFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / utf8("qv-\xE6\x97\xA5\xE6\x9C\xAC-" +
                                            std::to_string(processId()));
    // Clears what an earlier process with the same id may have left; a directory that does not
    // exist is no error here.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  // Handles on files in the directory must be closed by now, since Windows refuses to delete a
  // file held without delete sharing.
  void TearDown() override { fs::remove_all(dir_); }

  // The UTF-8 name the table is given for a file of the directory.
  std::string name(const std::string& file) const { return (dir_ / utf8(file)).string(); }

  // Takes a file through the whole write sequence of the table: open, write, flush, close. A
  // failed ASSERT leaves only this helper, not the test that called it.
  void put(const std::string& file, const std::string& bytes) const {
    const FileCalls& calls = systemFileCalls();
    int handle = -1;
    ASSERT_EQ(calls.openForWriting(name(file).c_str(), handle), 0);
    size_t done = 0;
    ASSERT_EQ(calls.write(handle, bytes.data(), bytes.size(), done), 0);
    EXPECT_EQ(done, bytes.size());
    EXPECT_EQ(calls.flushToDisk(handle), 0);
    EXPECT_EQ(calls.close(handle), 0);
  }

  // Uses EXPECT throughout, because ASSERT cannot be used in a function that returns a value.
  std::string get(const std::string& file) const {
    const FileCalls& calls = systemFileCalls();
    int handle = -1;
    EXPECT_EQ(calls.openForReading(name(file).c_str(), handle), 0);
    std::string bytes;
    char buffer[256];
    // Starts at 1 only to enter the loop; a read that succeeds with 0 bytes marks the end of the
    // file. Contents longer than the buffer take several rounds.
    for (size_t done = 1; done != 0;) {
      EXPECT_EQ(calls.read(handle, buffer, sizeof buffer, done), 0);
      bytes.append(buffer, done);
    }
    calls.close(handle);
    return bytes;
  }

  // Files "new" and "old", the old one held as a scanner holds a file: open, sharing neither
  // writing nor deletion.
  HANDLE newAndHeldOld() const {
    // Both files are written before the handle is opened, as the hold would refuse a later write
    // to "old". The caller owns the handle and must close it.
    put("new", "new");
    put("old", "old");
    return ::CreateFileW((dir_ / "old").wstring().c_str(), GENERIC_READ, FILE_SHARE_READ,
                         nullptr, OPEN_EXISTING, 0, nullptr);
  }

  fs::path dir_;
};

TEST_F(WindowsFiles, AJapaneseNameIsTheSameNameOnTheDisk) {
  const std::string file = "\xE3\x81\xBE\xE3\x81\xA1.SAV";  // まち.SAV
  put(file, "city");
  // Looks the file up by its UTF-16 name, without the helper that put used, so a name garbled the
  // same way on writing and reading would still be caught.
  ASSERT_TRUE(fs::exists(dir_ / fs::path(L"\u307E\u3061.SAV")));
  EXPECT_EQ(get(file), "city");
  EXPECT_TRUE(systemFileCalls().exists(name(file).c_str()));
}

TEST_F(WindowsFiles, BytesAreWrittenAndReadAsTheyAre) {
  // The length is given because of the zero byte inside. The literal is split after \x1A, or the d
  // would be read as another hex digit. Text mode would alter the line ends and could take \x1A
  // for the end of the file.
  const std::string bytes("a\nb\r\nc\x1A" "d\0e", 10);
  put("QVSTA1.SAV", bytes);
  EXPECT_EQ(fs::file_size(dir_ / "QVSTA1.SAV"), bytes.size());
  EXPECT_EQ(get("QVSTA1.SAV"), bytes);
}

TEST_F(WindowsFiles, ARenameReplacesItsTargetAndRenameIfFreeDoesNot) {
  const FileCalls& calls = systemFileCalls();
  put("new", "new");
  put("old", "old");
  put("other", "other");
  // The refused rename comes first, while "old" still has its own contents to show that nothing
  // was replaced.
  EXPECT_EQ(calls.renameIfFree(name("other").c_str(), name("old").c_str()), EEXIST);
  EXPECT_EQ(get("old"), "old");
  ASSERT_EQ(calls.rename(name("new").c_str(), name("old").c_str()), 0);
  EXPECT_EQ(get("old"), "new");
  EXPECT_FALSE(calls.exists(name("new").c_str()));
  ASSERT_EQ(calls.renameIfFree(name("other").c_str(), name("free").c_str()), 0);
  EXPECT_EQ(get("free"), "other");
}

TEST_F(WindowsFiles, ARenameOverAFileHeldForAMomentWaitsForIt) {
  const FileCalls& calls = systemFileCalls();
  const HANDLE held = newAndHeldOld();
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The handle is released from another thread about 60 ms later, while the rename below is
  // expected to be still trying.
  std::thread letGo([held] {
    ::Sleep(60);
    ::CloseHandle(held);
  });
  // An EXPECT, so that a failure still reaches the join; destroying a thread that was not joined
  // would end the program.
  EXPECT_EQ(calls.rename(name("new").c_str(), name("old").c_str()), 0);
  letGo.join();
  EXPECT_EQ(get("old"), "new");
}

TEST_F(WindowsFiles, ARenameOverAFileHeldForGoodFails) {
  const FileCalls& calls = systemFileCalls();
  const HANDLE held = newAndHeldOld();
  ASSERT_NE(held, INVALID_HANDLE_VALUE);
  // The wait for a held file has a limit: the call comes back with EACCES and leaves both files as
  // they were.
  EXPECT_EQ(calls.rename(name("new").c_str(), name("old").c_str()), EACCES);
  ::CloseHandle(held);
  EXPECT_EQ(get("old"), "old");
  EXPECT_EQ(get("new"), "new");
}

TEST_F(WindowsFiles, CreateNewNeverTakesANameInUse) {
  const FileCalls& calls = systemFileCalls();
  put("taken", "mine");
  int handle = -1;
  // The contents are read back as well, since an open that emptied the file before failing would
  // also lose the user's bytes.
  EXPECT_EQ(calls.createNew(name("taken").c_str(), handle), EEXIST);
  EXPECT_EQ(get("taken"), "mine");
  ASSERT_EQ(calls.makeDirectory(name("folder").c_str()), 0);
  EXPECT_EQ(calls.makeDirectory(name("folder").c_str()), EEXIST);
  // A directory counts as a name in use just as a file does.
  EXPECT_EQ(calls.createNew(name("folder").c_str(), handle), EEXIST);
  ASSERT_EQ(calls.createNew(name("fresh").c_str(), handle), 0);
  EXPECT_EQ(calls.close(handle), 0);
}

TEST_F(WindowsFiles, KindsAndErrorsAreThoseOfPosix) {
  const FileCalls& calls = systemFileCalls();
  put("plain", "x");
  FileKind kind{};
  ASSERT_EQ(calls.kindAt(name("plain").c_str(), kind), 0);
  EXPECT_EQ(kind, FileKind::Plain);
  ASSERT_EQ(calls.kindAt(dir_.string().c_str(), kind), 0);
  EXPECT_EQ(kind, FileKind::Directory);
  EXPECT_EQ(calls.kindAt(name("none").c_str(), kind), ENOENT);
  int handle = -1;
  EXPECT_EQ(calls.openForReading(name("none").c_str(), handle), ENOENT);
  // A missing parent directory gives ENOENT too, even when opening for writing.
  EXPECT_EQ(calls.openForWriting(name("none/file").c_str(), handle), ENOENT);
  // Opening a directory for reading succeeds, so a caller has to ask kindOf to tell it from a
  // plain file.
  ASSERT_EQ(calls.openForReading(dir_.string().c_str(), handle), 0);
  ASSERT_EQ(calls.kindOf(handle, kind), 0);
  EXPECT_EQ(kind, FileKind::Directory);
  calls.close(handle);
  ASSERT_EQ(calls.openForReading("NUL", handle), 0);
  ASSERT_EQ(calls.kindOf(handle, kind), 0);
  EXPECT_EQ(kind, FileKind::CharacterDevice);
  calls.close(handle);
  // The call refuses a directory with EISDIR instead of deleting it.
  EXPECT_EQ(calls.remove(dir_.string().c_str()), EISDIR);
  EXPECT_EQ(calls.remove(name("none").c_str()), ENOENT);
}

TEST(WindowsSystem, TheUsersDirectoriesAreUnderAppData) {
  // Stands in for the real environment, so the expected paths do not depend on the machine. The
  // bytes are UTF-8 and must come out as the UTF-16 characters in the paths below.
  const Environment environment = [](const char* variable) -> std::optional<std::string> {
    if (std::string(variable) == "APPDATA") return "C:\\Users\\\xE5\xA4\xAA\xE9\x83\x8E\\AppData\\Roaming";
    if (std::string(variable) == "LOCALAPPDATA") return "C:\\Users\\\xE5\xA4\xAA\xE9\x83\x8E\\AppData\\Local";
    return std::nullopt;
  };
  const UserDirectories user = userDirectories(environment);
  EXPECT_EQ(user.data, fs::path(L"C:\\Users\\\u592A\u90CE\\AppData\\Roaming\\QUELVARION"));
  EXPECT_EQ(user.config, user.data);
  EXPECT_EQ(user.cache, fs::path(L"C:\\Users\\\u592A\u90CE\\AppData\\Local\\QUELVARION"));
  // Without the variables the shell's own folders are asked.
  const UserDirectories asked = userDirectories([](const char*) { return std::nullopt; });
  // The real folders differ from one machine to the next, so only the form of the path and its
  // last part can be checked.
  EXPECT_TRUE(asked.data.is_absolute()) << asked.data;
  EXPECT_EQ(asked.data.filename(), "QUELVARION");
}

TEST(WindowsSystem, TheEnvironmentIsReadAsUtf8) {
  // Set through the Windows call, which does not update the C runtime's own copy of the
  // environment; the value has to be read from the process itself.
  ASSERT_TRUE(::SetEnvironmentVariableW(L"QV_TEST_NAME", L"\u65E5\u672C"));
  const char* value = environmentValue("QV_TEST_NAME");
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(std::string(value), "\xE6\x97\xA5\xE6\x9C\xAC");
  EXPECT_EQ(environmentValue("QV_TEST_NOT_SET"), nullptr);
}

TEST_F(WindowsFiles, TheLockIsHeldOnceAndNamesItsHolder) {
  const fs::path file = dir_ / "quelvarion.lock";
  {
    // The inner block ends the life of the first lock, which is what frees the file for the last
    // attempt.
    HeldLock first;
    ASSERT_EQ(lockFile(file, first).state, LockAttempt::State::Held);
    HeldLock second;
    // Even the process that holds the lock is refused a second one, and the holder reported is its
    // own id.
    const LockAttempt again = lockFile(file, second);
    EXPECT_EQ(again.state, LockAttempt::State::InUse);
    EXPECT_EQ(again.holder, processId());
  }
  HeldLock after;
  EXPECT_EQ(lockFile(file, after).state, LockAttempt::State::Held) << "the lock goes with its holder";
}

}  // namespace
}  // namespace qv
