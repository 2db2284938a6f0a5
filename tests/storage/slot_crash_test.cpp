// A save killed at every system call that changes the disk (each write, fsync, rename, link and
// unlink, through strace's fault injection), and the repair after it killed the same way: the
// slot then loads as exactly one whole save, the previous one or the new one, and the next save
// works and leaves no stray file. The same with each of those calls failing instead.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <optional>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/errors.h"
#include "storage/files_for_tests.h"
#include "storage/sample_city.h"
#include "storage/slot_commit.h"
#include "storage/slot_files.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::Sample;
using test::sampleCity;

constexpr int kPrevious = 1;  // the seeds of the sample cities: the save there before,
constexpr int kNew = 2;       // the one being saved when the kill comes,
constexpr int kNext = 3;      // and the one saved after it

// Each call that changes the disk, with the names the system may give it.
struct Call {
  const char* name;
  const char* syscalls;
};
const Call kCalls[] = {
    {"write", "write,pwrite64,writev,pwritev"},
    {"fsync", "fsync,fdatasync"},
    {"rename", "rename,renameat,renameat2"},
    {"link", "link,linkat"},
    {"unlink", "unlink,unlinkat"},
};

bool straceWorks() {
  return std::system("strace -f -o /dev/null true >/dev/null 2>&1") == 0;
}

enum class Outcome { Completed, Killed, Failed };

// Runs the helper with the nth call of `call` killed (or failing with EIO).
Outcome runHelper(const std::string& arguments, const Call& call, int nth, bool kill) {
  const std::string action = kill ? "signal=KILL" : "error=EIO";
  // LeakSanitizer cannot work under a tracer; the helper's leaks are looked at elsewhere.
  const std::string command =
      std::string("ASAN_OPTIONS=detect_leaks=0 timeout 60 strace -f -o /dev/null -e trace=") +
      call.syscalls + " -e inject=" + call.syscalls + ":" + action +
      ":when=" + std::to_string(nth) + " '" + QV_CRASH_HELPER + "' " + arguments +
      " >/dev/null 2>&1";
  const int result = std::system(command.c_str());
  const int status = WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  if (status == 0) return Outcome::Completed;
  if (status == 128 + 9) return Outcome::Killed;
  if (status == 1) return Outcome::Failed;
  ADD_FAILURE() << command << " ended with " << status;
  return Outcome::Failed;
}

// How many calls of `call` the helper makes when nothing goes wrong.
int callsMade(const std::string& arguments, const Call& call, const fs::path& log) {
  const std::string command = std::string("ASAN_OPTIONS=detect_leaks=0 timeout 60 strace -o '") +
                              log.string() + "' -e trace=" + call.syscalls + " '" +
                              QV_CRASH_HELPER + "' " + arguments + " >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) {
    ADD_FAILURE() << command << " failed";
    return 0;
  }
  int calls = 0;
  const std::string text = test::fileBytes(log);
  for (size_t at = 0; at < text.size();) {
    const size_t end = text.find('\n', at);
    if (text.compare(at, 3, "+++") != 0) ++calls;
    at = end == std::string::npos ? text.size() : end + 1;
  }
  return calls;
}

bool sameSave(const SlotContents& contents, const Sample& s) {
  return contents.cityMap.words == s.city.cityMap.words &&
         contents.fieldMap.words == s.city.fieldMap.words && contents.miniMap == s.miniMap &&
         contents.record == recordOfCity(s.city, s.view);
}

// Which whole save slot 1 loads as: a seed, 0 for an empty slot, -1 for anything else.
int loadedSave(const fs::path& dir) {
  std::unique_ptr<SlotContents> contents;
  try {
    contents = readSlot(dir, 1);
  } catch (const FatalError&) {
    const ListedSlot listed = listedSlot(dir, 1);
    return listed.marker == 0 && !listed.damaged ? 0 : -1;
  }
  for (int seed : {kPrevious, kNew, kNext}) {
    if (sameSave(*contents, sampleCity(seed))) return seed;
  }
  return -1;
}

std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

void copyDirectory(const fs::path& from, const fs::path& to) {
  fs::remove_all(to);
  fs::copy(from, to, fs::copy_options::recursive);
}

// The next save over whatever a kill left: it works, it loads, and only the slot's six files
// (and the other slots' records) remain.
void expectNextSaveClean(const fs::path& dir, const std::set<std::string>& others) {
  const Sample next = sampleCity(kNext);
  saveSlot(dir, 1, next.city, next.view, next.miniMap, &next.history);
  EXPECT_EQ(loadedSave(dir), kNext);
  std::set<std::string> expected = others;
  expected.insert(
      {"QVLA1.SAV", "QVLB1.SAV", "QVMA1.SAV", "QVHIS1.SAV", "QVSTA1.SAV", "QVCRC1.SAV"});
  EXPECT_EQ(namesIn(dir), expected);
}

struct Scenario {
  const char* what;
  std::function<void(const fs::path&)> setUp;
  int previous;  // what slot 1 loads as before the save: a seed, or 0 for an empty slot
};

// Test names show the scenario, not its bytes.
void PrintTo(const Scenario& scenario, std::ostream* out) {
  *out << scenario.what;
}

void putPrevious(const fs::path& dir) {
  const Sample s = sampleCity(kPrevious);
  saveSlot(dir, 1, s.city, s.view, s.miniMap, &s.history);
}

const Scenario kScenarios[] = {
    {"over a save", putPrevious, kPrevious},
    {"over a save from before manifests",
     [](const fs::path& dir) {
       putPrevious(dir);
       fs::remove(manifestPath(dir, 1));
     },
     kPrevious},
    {"into an empty slot",
     [](const fs::path& dir) {
       fs::copy_file(fs::path(QV_TEST_DATA) / ".." / "assets" / "QVSTA1.SAV", dir / "QVSTA1.SAV");
     },
     0},
};

// Kill points and how many of them held, by phase and call.
struct Tally {
  std::map<std::string, std::pair<int, int>> points;
  void count(const std::string& key, bool held) {
    auto& [all, good] = points[key];
    ++all;
    good += held;
  }
};

void printTally(const char* title, const Tally& tally) {
  std::cout << title << "\n";
  int all = 0;
  int good = 0;
  for (const auto& [key, counts] : tally.points) {
    std::cout << "  " << key << ": " << counts.second << " of " << counts.first << " held\n";
    all += counts.first;
    good += counts.second;
  }
  std::cout << "  in all: " << good << " of " << all << " held\n";
}

class SlotCrash : public ::testing::TestWithParam<Scenario> {
 protected:
  void SetUp() override {
    if (!straceWorks()) FAIL() << "strace is needed to kill the program at its system calls";
  }
  test::ScratchDirectory scratch;
};

TEST_P(SlotCrash, AKillAnywhereLeavesOneWholeSave) {
  const Scenario& scenario = GetParam();
  const fs::path start = scratch / "start";
  fs::create_directory(start);
  scenario.setUp(start);
  ASSERT_EQ(loadedSave(start), scenario.previous);
  const std::set<std::string> others = [&] {
    std::set<std::string> names = namesIn(start);
    for (const char* name :
         {"QVLA1.SAV", "QVLB1.SAV", "QVMA1.SAV", "QVHIS1.SAV", "QVSTA1.SAV", "QVCRC1.SAV"})
      names.erase(name);
    return names;
  }();

  Tally tally;
  const fs::path crashed = scratch / "crashed";
  const fs::path repaired = scratch / "repaired";
  for (const Call& call : kCalls) {
    for (int nth = 1;; ++nth) {
      SCOPED_TRACE(std::string(call.name) + " " + std::to_string(nth) + " of the save");
      copyDirectory(start, crashed);
      const Outcome save =
          runHelper("save '" + crashed.string() + "' 1 " + std::to_string(kNew), call, nth, true);
      if (save == Outcome::Completed) break;
      ASSERT_EQ(save, Outcome::Killed);
      const fs::path snapshot = scratch / "snapshot";
      copyDirectory(crashed, snapshot);
      const int loaded = loadedSave(crashed);
      const bool held = loaded == scenario.previous || loaded == kNew;
      EXPECT_TRUE(held) << "the slot loads as " << loaded;
      tally.count(std::string("save, ") + call.name, held);

      // The repair of that state, killed in its turn at each of its calls, comes to the same.
      for (const Call& repairCall : kCalls) {
        for (int mth = 1;; ++mth) {
          SCOPED_TRACE(std::string(repairCall.name) + " " + std::to_string(mth) + " of the repair");
          copyDirectory(snapshot, repaired);
          const Outcome repair =
              runHelper("list '" + repaired.string() + "'", repairCall, mth, true);
          if (repair == Outcome::Completed) break;
          ASSERT_EQ(repair, Outcome::Killed);
          const int again = loadedSave(repaired);
          EXPECT_EQ(again, loaded);
          tally.count(std::string("repair, ") + repairCall.name, again == loaded);
          expectNextSaveClean(repaired, others);
        }
      }
      expectNextSaveClean(crashed, others);
    }
  }
  printTally(scenario.what, tally);
  // The calls a save makes: six files written and flushed (the city's four, its history and the
  // manifest), the directory flushed three times, six renames; no second names.
  EXPECT_EQ(tally.points["save, write"].first, 6);
  EXPECT_EQ(tally.points["save, fsync"].first, 9);
  EXPECT_EQ(tally.points["save, rename"].first, 6);
  EXPECT_EQ(tally.points.count("save, link"), 0u);
  EXPECT_GT(tally.points["repair, rename"].first, 0);
}

TEST_P(SlotCrash, AFailingCallLeavesOneWholeSaveAndNoTemporary) {
  const Scenario& scenario = GetParam();
  const fs::path start = scratch / "start";
  fs::create_directory(start);
  scenario.setUp(start);
  const std::set<std::string> before = namesIn(start);
  Tally tally;
  const fs::path dir = scratch / "failing";
  const std::string save = "save '" + dir.string() + "' 1 " + std::to_string(kNew);
  for (const Call& call : kCalls) {
    copyDirectory(start, dir);
    const int calls = callsMade(save, call, scratch / "calls.txt");
    for (int nth = 1; nth <= calls; ++nth) {
      SCOPED_TRACE(std::string(call.name) + " " + std::to_string(nth));
      copyDirectory(start, dir);
      const Outcome outcome = runHelper(save, call, nth, false);
      const int loaded = loadedSave(dir);
      // A save that says it failed left the slot as it was; one that says it worked (its
      // directory flush failing, or a rename after its commit that the repair made good) holds
      // the new save. Either way no temporary is left.
      const bool held = (outcome == Outcome::Failed && loaded == scenario.previous) ||
                        (outcome == Outcome::Completed && loaded == kNew);
      EXPECT_TRUE(held) << "the save " << (outcome == Outcome::Failed ? "failed" : "worked")
                        << " and the slot loads as " << loaded;
      std::set<std::string> expected = before;
      if (loaded == kNew) {
        expected.insert(
            {"QVLA1.SAV", "QVLB1.SAV", "QVMA1.SAV", "QVHIS1.SAV", "QVSTA1.SAV", "QVCRC1.SAV"});
      }
      EXPECT_EQ(namesIn(dir), expected);
      tally.count(call.name, held);
    }
  }
  printTally(scenario.what, tally);
  EXPECT_EQ(tally.points["write"].first, 6);
  EXPECT_EQ(tally.points["fsync"].first, 9);
  EXPECT_EQ(tally.points["rename"].first, 6);
}

// The order of a save's flushes and renames as the system sees them: every temporary (and the
// manifest's) flushed before the first rename, the directory flushed before the commit, after
// it and after the last rename; the manifest renamed first, the record last.
TEST(SlotSaveOrder, TemporariesAreFlushedBeforeTheFirstRenameAndTheDirectoryAfterTheLast) {
  if (!straceWorks()) FAIL() << "strace is needed to see the program's system calls";
  test::ScratchDirectory scratch;
  const fs::path dir = fs::canonical(scratch.path());
  putPrevious(dir);
  const fs::path log = dir / "trace.txt";
  const std::string command =
      std::string("ASAN_OPTIONS=detect_leaks=0 timeout 60 strace -y -o '") + log.string() +
      "' -e trace=fsync,fdatasync,rename,renameat,renameat2 '" + QV_CRASH_HELPER + "' save '" +
      dir.string() + "' 1 " + std::to_string(kNew) + " >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0) << command;

  // Each call as (kind, path): "flush" with the file flushed, "rename" with the new name.
  using Seen = std::pair<std::string, std::string>;
  std::vector<Seen> calls;
  const std::string text = test::fileBytes(log);
  for (size_t at = 0; at < text.size();) {
    const size_t end = std::min(text.find('\n', at), text.size());
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.starts_with("fsync(") || line.starts_with("fdatasync(")) {
      const size_t open = line.find('<');
      calls.emplace_back("flush", line.substr(open + 1, line.find('>', open) - open - 1));
    } else if (line.starts_with("rename")) {
      const size_t second = line.find(", \"", line.find('"') + 1);
      calls.emplace_back("rename",
                         line.substr(second + 3, line.find('"', second + 3) - second - 3));
    }
  }
  ASSERT_FALSE(calls.empty()) << text;
  const Seen dirFlush("flush", dir.string());

  size_t firstRename = calls.size();
  size_t lastRename = 0;
  for (size_t i = 0; i < calls.size(); ++i) {
    if (calls[i].first != "rename") continue;
    firstRename = std::min(firstRename, i);
    lastRename = i;
  }
  ASSERT_LT(firstRename, calls.size());
  auto flushedBefore = [&](const fs::path& path, size_t before) {
    for (size_t i = 0; i < before; ++i) {
      if (calls[i] == Seen("flush", path.string())) return true;
    }
    return false;
  };
  for (SlotFile file : kSlotFiles) {
    const fs::path temporary = temporaryPath(slotFilePath(dir, file, 1));
    EXPECT_TRUE(flushedBefore(temporary, firstRename)) << temporary << "\n" << text;
  }
  EXPECT_TRUE(flushedBefore(temporaryPath(manifestPath(dir, 1)), firstRename)) << text;
  EXPECT_EQ(calls[firstRename - 1], dirFlush)
      << "the directory is flushed right before the commit\n"
      << text;
  EXPECT_EQ(calls[firstRename].second, manifestPath(dir, 1).string()) << text;
  EXPECT_EQ(calls[firstRename + 1], dirFlush)
      << "the commit is flushed before the files are renamed\n"
      << text;
  EXPECT_EQ(calls[lastRename].second, slotFilePath(dir, SlotFile::Record, 1).string()) << text;
  ASSERT_EQ(lastRename + 2, calls.size()) << text;
  EXPECT_EQ(calls.back(), dirFlush) << "the directory is flushed after the last rename\n" << text;
  EXPECT_EQ(loadedSave(dir), kNew);
}

INSTANTIATE_TEST_SUITE_P(Scenarios, SlotCrash, ::testing::ValuesIn(kScenarios),
                         [](const auto& info) {
                           std::string name;
                           for (const char* c = info.param.what; *c; ++c) {
                             if (std::isalnum(static_cast<unsigned char>(*c))) name += *c;
                           }
                           return name;
                         });

}  // namespace
}  // namespace qv
