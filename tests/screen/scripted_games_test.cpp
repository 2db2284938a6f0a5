// Whole games played by the program from scripts: founding a named city, a view moved with a
// tool in hand, a city saved to a slot, changed, and loaded back through the dialogs, a missing
// tile file, and a failed save whose message waits for the player.
#include <sys/stat.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/golden.h"
#include "support/scripted_run.h"

namespace qv::test {
namespace {

// The tests in this suite share one course: `prepare` sets up a named run, `run` plays a script
// and returns the program's exit status, and the checks read the files it left. Where `prepare`
// fails, the test is skipped with the reason, and nothing after that line runs.
TEST(ScriptedGame, FoundingACityGivesTheNewCityValues) {
  ScriptedRun run;
  if (!run.prepare("found-city")) GTEST_SKIP() << run.skipReason;
  ASSERT_EQ(run.run("found_city.txt"), 0) << run.command();
  const auto dump = dumpScalars(run.read("found_city.json"));
  ASSERT_FALSE(dump.empty());

  EXPECT_EQ(dump.at("cityName"), "ＡＢＣ");
  // The name's Shift-JIS bytes in hex, two to a full-width letter: 8260, 8261 and 8262 for the
  // three letters above.
  EXPECT_EQ(dump.at("cityNameSjis"), "826082618262");
  // Values are compared as the dump's text. The frame's 512 and 48 are the mini-map's top left
  // corner, where the frame stands while the view is at (0, 0).
  const std::pair<const char*, const char*> expected[] = {
      {"funds", "3000"},      {"population", "0"}, {"powerBalance", "0"}, {"waterBalance", "0"},
      {"monthlyIncome", "0"}, {"year", "2000"},    {"month", "1"},        {"day", "1"},
      {"waitFactor", "20"},   {"viewX", "0"},      {"viewY", "0"},        {"frameX", "512"},
      {"frameY", "48"},       {"hoverShown", "0"}, {"toolActive", "0"},   {"selectedType", "0"},
      {"hiCol", "4"},         {"hiRow", "1"},      {"hiShown", "0"},      {"newCityPending", "0"},
  };
  for (const auto& [key, value] : expected) EXPECT_EQ(dump.at(key), value) << key;
}

TEST(ScriptedGame, AMissingTileFileIsNamedInEnglishOnStandardError) {
  ScriptedRun run;
  if (!run.prepare("no-tiles")) GTEST_SKIP() << run.skipReason;
  // The removal has to stand between `prepare` and `run`, so that the program starts in a complete
  // directory lacking this one file.
  std::filesystem::remove(run.dir() / "QVCHR.DAT");
  EXPECT_EQ(run.run("found_city.txt", "errors.txt"), 53) << run.command();
  // The message gives the resolved path, so links in the directory's own path are resolved here
  // too. `canonical` throws on a path that does not exist; it is therefore given the directory,
  // and the file's name is added afterwards.
  const std::string tileFile = std::filesystem::canonical(run.dir()).string() + "/QVCHR.DAT";
  EXPECT_EQ(run.read("errors.txt"), "quelvarion: error 53, file not found: " + tileFile + "\n");
}

// Opening a FIFO for reading normally blocks until a writer comes, and /dev/zero never ends, so
// the program has to refuse by the kind of file and not by what it reads.
TEST(ScriptedGame, ATileFileThatIsNoPlainFileIsRefusedAtOnce) {
  struct Case {
    const char* what;
    // Puts the odd file at the given path, which must be free: `mkfifo` and `create_symlink` both
    // fail on an existing name. An `ASSERT` inside leaves the lambda, not the test, so the loop
    // would go on to run the program.
    std::function<void(const std::filesystem::path&)> make;
    int error;
    const char* name;
  };
  const Case cases[] = {
      {"FIFO", [](const std::filesystem::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, 54,
       "bad file mode"},
      {"device",
       [](const std::filesystem::path& p) { std::filesystem::create_symlink("/dev/zero", p); }, 54,
       "bad file mode"},
      {"directory", [](const std::filesystem::path& p) { std::filesystem::create_directory(p); },
       75, "path or file access error"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedRun run;
    // The case's name becomes part of the run's name and so must suit one. A skip here ends the
    // whole test, later cases included.
    if (!run.prepare(std::string("odd-tiles-") + c.what)) GTEST_SKIP() << run.skipReason;
    std::filesystem::remove(run.dir() / "QVCHR.DAT");
    c.make(run.dir() / "QVCHR.DAT");
    EXPECT_EQ(run.run("found_city.txt", "errors.txt"), c.error) << run.command();
    // Resolving the file itself would give /dev/zero in the device case, while the message must
    // name the tile file.
    const std::string tileFile = std::filesystem::canonical(run.dir()).string() + "/QVCHR.DAT";
    EXPECT_EQ(run.read("errors.txt"), "quelvarion: error " + std::to_string(c.error) + ", " +
                                          c.name + ": " + tileFile + "\n");
  }
}

TEST(ScriptedGame, AViewMovedWithAToolInHandShowsOnlyTheMap) {
  ScriptedRun run;
  if (!run.prepare("scroll-with-tool")) GTEST_SKIP() << run.skipReason;
  ASSERT_EQ(run.run("scroll_with_tool.txt"), 0) << run.command();
  const std::string dump = run.read("scroll_with_tool.json");
  // A highlight still shown would rightly make one cell differ and spoil the comparison of tiles
  // below.
  ASSERT_EQ(dumpNumber(dump, "hiShown"), 0);
  const int viewX = static_cast<int>(dumpNumber(dump, "viewX"));
  const int viewY = static_cast<int>(dumpNumber(dump, "viewY"));
  ASSERT_EQ(viewX, 48);
  ASSERT_EQ(viewY, 52);
  // The moved view holds cleared land only, so every one of its tiles must look the same.
  const auto planes = dumpPlanes(dump, "cityMap");
  ASSERT_EQ(planes.size(), 2u);
  for (int r = 0; r < 23; ++r) {
    for (int c = 0; c < 27; ++c) {
      // A plane is a flat list of rows, 112 cells each. With the view at (48, 52), its last cell
      // (26, 22) is map cell (74, 74), index 74 * 112 + 74 = 8362.
      ASSERT_EQ(planes[0].at((viewY + r) * 112 + viewX + c), 1) << "cell " << c << "," << r;
    }
  }
  std::vector<uint32_t> shot;
  int width = 0;
  int height = 0;
  ASSERT_TRUE(readPng((run.dir() / "scroll_with_tool.png").string(), shot, width, height));
  // The pixel indexes below count 640 to a row, so another width would compare the wrong pixels.
  ASSERT_EQ(width, 640);
  for (int r = 0; r < 23; ++r) {
    for (int c = 0; c < 27; ++c) {
      for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
          // The view starts at pixel (64, 16), and its first tile is the pattern for the rest:
          // cell (3, 4) starts at (112, 80). A remnant on the first tile itself shows up as a
          // mismatch at the next cell.
          const uint32_t first = shot[(16 + y) * 640 + 64 + x];
          const uint32_t here = shot[(16 + 16 * r + y) * 640 + 64 + 16 * c + x];
          ASSERT_EQ(here, first) << "view cell " << c << "," << r << " pixel " << x << "," << y;
        }
      }
    }
  }
}

// What a load leaves as it was: the counters, the random source, the tool and the overlays.
const std::set<std::string> kNotSaved = {
    "tickCounter", "randomState", "passes",  "beeps",  "toolActive", "selectedType", "selectedRow",
    "hiCol",       "hiRow",       "hiShown", "hoverX", "hoverY",     "hoverShown"};

TEST(ScriptedGame, ASlotLoadedBackEqualsTheCityAsSaved) {
  ScriptedRun run;
  if (!run.prepare("round-trip")) GTEST_SKIP() << run.skipReason;
  ASSERT_EQ(run.run("save_load_round_trip.txt"), 0) << run.command();
  const std::string saved = run.read("round_trip_saved.json");
  const std::string loaded = run.read("round_trip_loaded.json");
  ASSERT_FALSE(saved.empty());
  ASSERT_FALSE(loaded.empty());

  // The saved city had grown, and was changed before the load.
  EXPECT_GT(dumpNumber(saved, "population"), 0);
  // A load leaves `passes` alone, so the difference counts the passes run since the save.
  EXPECT_GT(dumpNumber(loaded, "passes"), dumpNumber(saved, "passes") + 2000);

  const auto before = dumpScalars(saved);
  const auto after = dumpScalars(loaded);
  for (const auto& [key, value] : before) {
    // A scalar newly added to the dump is compared unless it is listed in `kNotSaved`.
    if (kNotSaved.count(key) == 0) {
      EXPECT_EQ(after.at(key), value) << key;
    }
  }
  for (const char* grid : {"cityMap", "fieldMap"}) {
    const auto a = dumpPlanes(saved, grid);
    const auto b = dumpPlanes(loaded, grid);
    ASSERT_EQ(a.size(), 2u);
    ASSERT_EQ(b.size(), 2u);
    for (int plane = 0; plane < 2; ++plane) {
      ASSERT_EQ(a[plane].size(), b[plane].size());
      for (size_t i = 0; i < a[plane].size(); ++i) {
        // The message turns the index back into a cell: 4525 is column 45, row 40.
        ASSERT_EQ(b[plane][i], a[plane][i])
            << grid << " plane " << plane << " cell (" << i % 112 << ", " << i / 112 << ")";
      }
    }
  }
}

// A failed save chosen with a held press: the message outlasts the release, and the click that
// closes it (over the map, the road tool in hand) builds nothing.
TEST(ScriptedGame, AFailedSaveWaitsForANewClickAfterTheRelease) {
  ScriptedRun run;
  if (!run.prepare("held-failure")) GTEST_SKIP() << run.skipReason;
  // The full disk strikes the temporary file of slot 2's record, and must be set before `run`.
  run.fullDiskFor = "QVSTA2.SAV.tmp";
  const std::string slotBefore = run.read("QVSTA2.SAV");
  ASSERT_EQ(run.run("held_failure_message.txt"), 0) << run.command();
  const std::string before = run.read("held_failure_before.json");
  const std::string after = run.read("held_failure_after.json");
  ASSERT_FALSE(before.empty());
  ASSERT_FALSE(after.empty());
  // With no tool in hand the closing click could build nothing anyway, and the comparisons below
  // would prove nothing.
  EXPECT_EQ(dumpNumber(before, "toolActive"), 1);
  EXPECT_EQ(dumpNumber(after, "funds"), dumpNumber(before, "funds"));
  EXPECT_EQ(dumpPlanes(after, "cityMap"), dumpPlanes(before, "cityMap"));
  // The record keeps its earlier bytes, since the write that failed was to the temporary file.
  EXPECT_EQ(run.read("QVSTA2.SAV"), slotBefore);
}

}  // namespace
}  // namespace qv::test
