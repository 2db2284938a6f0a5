// The disk layer reaches the system only through the file calls, so a test can make any one of
// them fail: a save that fails at any call leaves its slot as it was and nothing behind.
#include <gtest/gtest.h>

#include <array>
#include <cerrno>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

#include "platform/errors.h"
#include "platform/os/files.h"
#include "storage/files_for_tests.h"
#include "storage/slot_files.h"

namespace qv {
namespace {

#ifdef EDQUOT
constexpr int kQuotaError = EDQUOT;
#else
constexpr int kQuotaError = ENOSPC;  // Windows' quota error arrives as a full disk
#endif

enum class Call { CreateNew, Write, FlushToDisk, Close, Rename };

// The one call that fails: the nth of its kind, with the system error given; with `onward`,
// every later one of its kind as well.
struct Fault {
  Call call;
  int nth;
  int error;
  bool onward = false;
};

Fault fault{};
int seen = 0;

// Counts the calls of the fault's kind up to the one that fails; later ones go through.
bool failsNow(Call call) {
  if (call != fault.call) return false;
  if (seen >= fault.nth) return fault.onward;
  return ++seen == fault.nth;
}

FileCalls faultyCalls() {
  FileCalls calls = systemFileCalls();
  calls.createNew = [](const char* path, int& handle) {
    return failsNow(Call::CreateNew) ? fault.error : systemFileCalls().createNew(path, handle);
  };
  calls.write = [](int handle, const void* from, size_t size, size_t& done) {
    return failsNow(Call::Write) ? fault.error : systemFileCalls().write(handle, from, size, done);
  };
  calls.flushToDisk = [](int handle) {
    return failsNow(Call::FlushToDisk) ? fault.error : systemFileCalls().flushToDisk(handle);
  };
  calls.close = [](int handle) {
    const int error = systemFileCalls().close(handle);
    return failsNow(Call::Close) ? fault.error : error;
  };
  calls.rename = [](const char* from, const char* to) {
    return failsNow(Call::Rename) ? fault.error : systemFileCalls().rename(from, to);
  };
  return calls;
}

struct Saved {
  std::unique_ptr<City> city = std::make_unique<City>();
  ViewState view;
  std::array<uint16_t, kMiniMapWords> miniMap{};
};

// A city whose files differ from those of every other seed.
Saved cityOf(int seed) {
  Saved s;
  prepareStartMap(*s.city);
  applyNewCityValues(*s.city, s.view);
  s.city->cityMap.at(10 + seed, 10, 0) = 2;
  s.city->fieldMap.at(10, 10 + seed, 1) = static_cast<int16_t>(seed);
  s.city->funds = 1000.0f * static_cast<float>(seed);
  s.city->waitFactor = 20;
  s.miniMap[0] = kMapSize;
  s.miniMap[1] = kMapSize;
  s.miniMap[2 + seed] = 0x5555;
  return s;
}

void save(const std::filesystem::path& dir, const Saved& s) {
  saveSlot(dir, 1, *s.city, s.view, s.miniMap);
}

// Saves with the fault in place; the game's error number, or 0 when the save worked.
int saveWithFault(const std::filesystem::path& dir, const Saved& s, const Fault& f) {
  fault = f;
  seen = 0;
  const FileCalls calls = faultyCalls();
  ReplacedFileCalls replaced(calls);
  return test::errorThrownBy([&] { save(dir, s); }).number;
}

std::array<std::string, 4> slotBytes(const std::filesystem::path& dir) {
  std::array<std::string, 4> bytes;
  const SlotFile files[] = {SlotFile::CityMap, SlotFile::FieldMap, SlotFile::MiniMap,
                            SlotFile::Record};
  for (size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = test::fileBytes(slotFilePath(dir, files[i], 1));
  return bytes;
}

std::set<std::string> namesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

TEST(FileCalls, ASaveThatFailsAtAnyCallLeavesTheSlotAsItWas) {
  struct Case {
    const char* what;
    Fault fault;
    int gameError;
  };
  const Case cases[] = {
      {"the third file cannot be created", {Call::CreateNew, 3, EMFILE}, kTooManyFiles},
      {"the disk is full at the first file", {Call::Write, 1, ENOSPC}, kDiskFull},
      {"the second file does not reach the disk", {Call::FlushToDisk, 2, EIO}, kDeviceIoError},
      {"the record's close reports the quota", {Call::Close, 4, kQuotaError}, kDiskFull},
      {"the first rename, the commit, cannot be made", {Call::Rename, 1, EACCES}, kWriteProtected},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDirectory dir;
    save(dir.path(), cityOf(1));
    const auto before = slotBytes(dir.path());
    const auto namesBefore = namesIn(dir.path());

    const int error = saveWithFault(dir.path(), cityOf(2), c.fault);
    EXPECT_EQ(seen, c.fault.nth) << "the failing call was never made";
    EXPECT_EQ(error, c.gameError);
    EXPECT_EQ(slotBytes(dir.path()), before);
    EXPECT_EQ(namesIn(dir.path()), namesBefore);
  }
}

// After the commit (the manifest's rename) the new save is the slot's: a rename of a file into
// place that fails is made again by the repair, and the save is told as done. When every rename
// keeps failing, the way back cannot be committed either: the failure is told, and the slot's
// next listing puts the new save in place (slot_rollback_test.cpp has a rename that keeps
// failing alone, where the slot goes back to its previous save).
TEST(FileCalls, ARenameAfterTheCommitThatFailsIsFinishedByTheRepair) {
  for (bool keepsFailing : {false, true}) {
    SCOPED_TRACE(keepsFailing ? "the renames keep failing" : "one rename fails");
    test::ScratchDirectory dir;
    save(dir.path(), cityOf(1));
    // The record's rename, the last of the save.
    const int error =
        saveWithFault(dir.path(), cityOf(2), Fault{Call::Rename, 5, EIO, keepsFailing});
    EXPECT_EQ(error, keepsFailing ? kDeviceIoError : 0);
    listedSlot(dir.path(), 1);
    test::ScratchDirectory other;
    save(other.path(), cityOf(2));
    EXPECT_EQ(slotBytes(dir.path()), slotBytes(other.path()));
    EXPECT_EQ(namesIn(dir.path()), namesIn(other.path()));
  }
}

TEST(FileCalls, TheSystemsOwnComeBackWhenTheReplacementGoes) {
  const FileCalls calls = faultyCalls();
  {
    ReplacedFileCalls replaced(calls);
    EXPECT_EQ(&fileCalls(), &calls);
  }
  EXPECT_EQ(&fileCalls(), &systemFileCalls());
}

}  // namespace
}  // namespace qv
