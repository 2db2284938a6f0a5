// A rename after the commit that fails: made once more, the save is done; failing again, the
// slot goes back to the save it held, byte for byte and name for name, now and after every later
// repair; a crash on the way back leaves what the repair takes to that same save.
#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <string>

#include "platform/errors.h"
#include "platform/os/files.h"
#include "storage/files_for_tests.h"
#include "storage/sample_city.h"
#include "storage/slot_commit.h"
#include "storage/slot_files.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::Sample;
using test::sampleCity;

// The rename onto `target` fails with EPERM (as onto an immutable file): the first time only, or
// every time. Once it has failed, the `crashAt`th call after it that changes the disk stops the
// program instead (0: none does).
struct Fault {
  std::string target;
  bool always = false;
  int crashAt = 0;
  std::string manifest;  // the slot's manifest: a rename onto it after the failure goes back
};
Fault fault;
bool failed = false;
int callsAfter = 0;
bool wentBack = false;  // the way back's manifest was committed

struct Crash {};

void maybeCrash() {
  if (failed && fault.crashAt > 0 && ++callsAfter == fault.crashAt) throw Crash{};
}

FileCalls faultyCalls() {
  FileCalls calls = systemFileCalls();
  calls.rename = [](const char* from, const char* to) {
    if (to == fault.target && (fault.always || !failed)) {
      failed = true;
      return EPERM;
    }
    maybeCrash();
    const int error = systemFileCalls().rename(from, to);
    if (failed && error == 0 && to == fault.manifest) wentBack = true;
    return error;
  };
  calls.write = [](int handle, const void* from, size_t size, size_t& done) {
    maybeCrash();
    return systemFileCalls().write(handle, from, size, done);
  };
  calls.flushToDisk = [](int handle) {
    maybeCrash();
    return systemFileCalls().flushToDisk(handle);
  };
  calls.remove = [](const char* path) {
    maybeCrash();
    return systemFileCalls().remove(path);
  };
  return calls;
}

// Every file in the directory, by name, with its bytes.
std::map<std::string, std::string> contentsOf(const fs::path& dir) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(dir)) {
    files[entry.path().filename().string()] = test::fileBytes(entry.path());
  }
  return files;
}

void save(const fs::path& dir, int seed) {
  const Sample s = sampleCity(seed);
  saveSlot(dir, 1, s.city, s.view, s.miniMap, &s.history);
}

// The save of seed 2 with the fault; the game's error number, 0 when it worked, -1 on a crash.
int saveWithFault(const fs::path& dir, const Fault& f) {
  fault = f;
  failed = false;
  callsAfter = 0;
  wentBack = false;
  const FileCalls calls = faultyCalls();
  ReplacedFileCalls replaced(calls);
  try {
    save(dir, 2);
  } catch (const FatalError& error) {
    return error.number;
  } catch (const Crash&) {
    return -1;
  }
  return 0;
}

struct Scenario {
  const char* what;
  std::function<void(const fs::path&)> setUp;
};
const Scenario kScenarios[] = {
    {"over a save", [](const fs::path& dir) { save(dir, 1); }},
    {"over a save without a manifest",
     [](const fs::path& dir) {
       save(dir, 1);
       fs::remove(manifestPath(dir, 1));
     }},
    {"into an empty slot",
     [](const fs::path& dir) {
       fs::copy_file(fs::path(QV_TEST_DATA) / ".." / "assets" / "QVSTA1.SAV", dir / "QVSTA1.SAV");
     }},
};

// What slot 1 holds as a save, compared by its files; the slot list's view of it.
std::map<std::string, std::string> savedBy(int seed) {
  test::ScratchDirectory dir;
  save(dir.path(), seed);
  return contentsOf(dir.path());
}

TEST(SlotRollback, AFailingRenameAtEachStepAfterTheCommit) {
  for (const Scenario& scenario : kScenarios) {
    for (SlotFile file : kSlotFiles) {
      for (bool always : {true, false}) {
        SCOPED_TRACE(std::string(scenario.what) + ", the rename onto " +
                     std::string(slotFilePrefix(file)) +
                     (always ? " fails for good" : " fails once"));
        test::ScratchDirectory dir;
        scenario.setUp(dir.path());
        const auto before = contentsOf(dir.path());
        const int error =
            saveWithFault(dir.path(), {slotFilePath(dir.path(), file, 1).string(), always, 0, {}});
        ASSERT_TRUE(failed) << "the rename was never made";
        if (!always) {
          // Made again at once: the save is done, and nothing else is left.
          EXPECT_EQ(error, 0);
          EXPECT_EQ(contentsOf(dir.path()), savedBy(2));
          continue;
        }
        EXPECT_EQ(error, kWriteProtected);
        EXPECT_EQ(contentsOf(dir.path()), before) << "the slot holds the save it held";
        // The file can be replaced again: listings, loads and the start's repair change nothing.
        listedSlot(dir.path(), 1);
        repairSlots(dir.path());
        test::errorThrownBy([&] { readSlot(dir.path(), 1); });
        EXPECT_EQ(contentsOf(dir.path()), before);
        save(dir.path(), 3);
        EXPECT_EQ(contentsOf(dir.path()), savedBy(3));
      }
    }
  }
}

TEST(SlotRollback, ACrashOnTheWayBackLeavesThePreviousSave) {
  for (const Scenario& scenario : kScenarios) {
    for (SlotFile file : kSlotFiles) {
      int crashesOnTheWayBack = 0;
      for (int crashAt = 1;; ++crashAt) {
        SCOPED_TRACE(std::string(scenario.what) + ", the rename onto " +
                     std::string(slotFilePrefix(file)) + " failing, a crash at call " +
                     std::to_string(crashAt) + " after it");
        ASSERT_LT(crashAt, 100);
        test::ScratchDirectory dir;
        scenario.setUp(dir.path());
        const auto before = contentsOf(dir.path());
        const fs::path target = slotFilePath(dir.path(), file, 1);
        const int error = saveWithFault(
            dir.path(), {target.string(), true, crashAt, manifestPath(dir.path(), 1).string()});
        if (error != -1) {
          EXPECT_EQ(error, kWriteProtected);
          EXPECT_GT(crashesOnTheWayBack, 2) << "the way back was never cut short";
          break;
        }
        crashesOnTheWayBack += wentBack;
        // Whatever the crash left, the repair makes it one whole save: before the way back was
        // committed (the save never said it failed) the new one or the previous one, after it
        // the previous one: the same files, and the same manifest but where there was none (a
        // crash may leave the one that led the way back).
        repairSlots(dir.path());
        auto after = contentsOf(dir.path());
        if (!wentBack && after == savedBy(2)) continue;
        auto expected = before;
        const std::string manifest = manifestPath(dir.path(), 1).filename().string();
        if (!expected.count(manifest)) {
          after.erase(manifest);
          expected.erase(manifest);
        }
        EXPECT_EQ(after, expected) << (wentBack ? "after" : "before") << " the way back";
        save(dir.path(), 3);
        EXPECT_EQ(contentsOf(dir.path()), savedBy(3));
      }
    }
  }
}

// The same on the disk itself: a record made immutable (chattr +i) cannot be replaced; where
// the file system or the user cannot make it so, there is nothing to try.
TEST(SlotRollback, AnImmutableRecordLeavesThePreviousSave) {
  test::ScratchDirectory dir;
  save(dir.path(), 1);
  const auto before = contentsOf(dir.path());
  const fs::path record = slotFilePath(dir.path(), SlotFile::Record, 1);
  const std::string chattr = "chattr ";
  if (std::system((chattr + "+i '" + record.string() + "' 2>/dev/null").c_str()) != 0) {
    GTEST_SKIP() << "no immutable files here";
  }
  const int error = test::errorThrownBy([&] { save(dir.path(), 2); }).number;
  const auto after = contentsOf(dir.path());
  ASSERT_EQ(std::system((chattr + "-i '" + record.string() + "'").c_str()), 0);
  EXPECT_EQ(error, kWriteProtected);
  EXPECT_EQ(after, before);
  listedSlot(dir.path(), 1);
  EXPECT_EQ(contentsOf(dir.path()), before) << "the failed save came back at the listing";
}

}  // namespace
}  // namespace qv
