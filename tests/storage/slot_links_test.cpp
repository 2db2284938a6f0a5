// A save never writes through a symbolic link: a link standing at any of the five temporary
// names, to a file outside the game directory or to nothing, is replaced by the save's own
// file; the file outside keeps its bytes and nothing is made outside.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "storage/files_for_tests.h"
#include "storage/sample_city.h"
#include "storage/slot_commit.h"
#include "storage/slot_files.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::Sample;
using test::sampleCity;

void save(const fs::path& dir, int slot, const Sample& s) {
  saveSlot(dir, slot, s.city, s.view, s.miniMap, &s.history);
}

// The six temporaries of slot 1: the five files' and the manifest's.
std::vector<fs::path> temporaries(const fs::path& dir) {
  std::vector<fs::path> paths;
  for (SlotFile file : kSlotFiles) paths.push_back(temporaryPath(slotFilePath(dir, file, 1)));
  paths.push_back(temporaryPath(manifestPath(dir, 1)));
  return paths;
}

std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.insert(entry.path().filename());
  return names;
}

TEST(SlotLinks, ALinkAtATemporaryNameLeavesTheFileItLeadsToAsItWas) {
  const std::vector<fs::path> names = temporaries("");
  ASSERT_EQ(names.size(), 6u);
  for (const fs::path& name : names) {
    SCOPED_TRACE(name);
    test::ScratchDirectory game;
    test::ScratchDirectory outside;
    const fs::path decoy = outside / "decoy.txt";
    const std::string decoyBytes = "a player's own file, not a save";
    test::putFile(decoy, decoyBytes);
    save(game.path(), 1, sampleCity(1));
    fs::create_symlink(decoy, game / name);

    save(game.path(), 1, sampleCity(2));
    EXPECT_EQ(test::fileBytes(decoy), decoyBytes);
    EXPECT_EQ(namesIn(outside.path()), std::set<std::string>{"decoy.txt"});
    // The slot holds the new save in plain files, and the link is gone with the temporary.
    const Sample saved = sampleCity(2);
    EXPECT_EQ(readSlot(game.path(), 1)->record, recordOfCity(saved.city, saved.view));
    for (const auto& entry : fs::directory_iterator(game.path())) {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(entry.path()))) << entry.path();
    }
    EXPECT_FALSE(fs::exists(fs::symlink_status(game / name)));
  }
}

TEST(SlotLinks, ADanglingLinkAtATemporaryNameMakesNothingOutside) {
  for (const fs::path& name : temporaries("")) {
    SCOPED_TRACE(name);
    test::ScratchDirectory game;
    test::ScratchDirectory outside;
    const fs::path nowhere = outside / "made-by-the-save";
    fs::create_symlink(nowhere, game / name);

    save(game.path(), 1, sampleCity(3));
    EXPECT_FALSE(fs::exists(fs::symlink_status(nowhere)));
    EXPECT_TRUE(namesIn(outside.path()).empty());
    const Sample saved = sampleCity(3);
    EXPECT_EQ(readSlot(game.path(), 1)->record, recordOfCity(saved.city, saved.view));
    EXPECT_FALSE(fs::exists(fs::symlink_status(game / name)));
  }
}

}  // namespace
}  // namespace qv
