// The session journal: what it writes and when it flushes, which journals are kept, which are
// offered or refused for a resume, and whole sessions resumed to the very city a replay makes.
#include "headless/journal.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#ifdef QV_HAVE_GIF
#include <gif_lib.h>
#endif

#include <cstring>
#include <memory>

#include "headless/script_host.h"
#include "headless/session.h"
#include "headless/session_journal.h"
#include "model/game.h"
#include "platform/platform.h"
#include "screen/history_chart.h"
#include "screen/startup.h"
#include "storage/block_file.h"
#include "storage/slot_files.h"
#include "support/dump_compare.h"
#include "support/fake_host.h"
#include "support/golden.h"
#include "texts/text_set.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

fs::path scratch(const std::string& name) {
  const fs::path dir =
      fs::temp_directory_path() / ("qv-journal-" + std::to_string(getpid()) + "-" + name);
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// A game directory as a player gets it (the built tile file and empty slots).
fs::path freshGameDirectory(const std::string& name) {
  const fs::path dir = scratch(name);
  for (const auto& entry : fs::directory_iterator(fs::path(QV_BINARY_DIR) / "game"))
    fs::copy_file(entry.path(), dir / entry.path().filename());
  return dir;
}

std::string readText(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeText(const fs::path& path, const std::string& text) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
}

// A scenario script without its shots and dumps, which would write beside the test.
std::string scenario(const std::string& name) {
  std::istringstream in(readText(fs::path(QV_TEST_DATA) / "scripts" / name));
  std::string kept;
  for (std::string line; std::getline(in, line);) {
    if (line.starts_with("shot ") || line.starts_with("dump ")) continue;
    kept += line + '\n';
  }
  return kept;
}

// One session as a window plays it: `live` answers as the player would (the script stands for
// the window, and its dumps see the game), the journal goes to
// the game directory's journal/ (unless `journal` is false), `resume` is replayed first.
int playLive(const fs::path& dir, const std::string& live, std::optional<Script> resume = {},
             bool journal = true) {
  SessionFiles files;
  files.script = parseScript(live, "player");
  files.resume = std::move(resume);
  if (journal) files.journal = nextJournalPath(dir);
  return playSession(files, dir, *textSets().front(), {}, std::cerr);
}

// A headless replay of `script`, as `--headless --script` makes it.
int replay(const fs::path& dir, const std::string& script) {
  SessionFiles files;
  files.script = parseScript(script, "replay");
  return playSession(files, dir, *textSets().front(), {}, std::cerr);
}

// Field by field, and a dump of a whole city, not a few lines.
void expectSameDump(const std::string& expected, const std::string& actual) {
  EXPECT_GT(test::dumpLines(expected).size(), 10u);
  test::expectSameDump(expected, actual);
}

TEST(Journal, FlushesTheWaitEverySecondAndMarksAChangedCity) {
  test::FakeHost live;
  live.endWhenEmpty = false;
  live.idle = {10, 20, false, false};
  int64_t now = 0;
  std::ostringstream out;
  SessionJournal journal(live, out, scratch("flush"), [&] { return now; });
  const std::string head =
      std::string(kJournalHeader) + "\n# version " + std::string(gameVersion()) + "\n";
  EXPECT_EQ(out.str(), head);
  for (int i = 0; i < 30; ++i) journal.sampleMouse();
  // The move is written at once; the 29 samples after it wait for the second to pass.
  EXPECT_EQ(out.str(), head + "at 10 20\n");
  now = 999;
  journal.sampleMouse();
  EXPECT_EQ(out.str(), head + "at 10 20\n");
  now = 1000;
  journal.sampleMouse();
  EXPECT_EQ(out.str(), head + "at 10 20\nwait 32\n");
  now = 1500;
  live.at(10, 20, 100);
  journal.skipRepeatedSamples(100);
  now = 2000;
  journal.sampleMouse();
  EXPECT_EQ(out.str(), head + "at 10 20\nwait 32\nwait 101\n");
  journal.end();
  EXPECT_TRUE(out.str().ends_with("wait 101\n# end\n")) << out.str();
}

TEST(Journal, MarksTellWhetherTheCityWasLeftUnsaved) {
  const std::string h = std::string(kJournalHeader) + "\n";
  struct Case {
    std::string text;
    bool unsaved;
    bool ended;
  } cases[] = {
      {h + "wait 5\n", false, false},
      {h + "wait 5\n# changed\n", true, false},
      {h + "# changed\nwait 5\n# saved 1\nwait 3\n", false, false},
      {h + "# changed\n# saved 1\n# changed\n# end\n", true, true},
      {h + "# loaded 2 1:00000001\n# end\n", false, true},
      {h + "# changed\n# end quit\n", false, true},
      // Not marks: an ordinary comment, and a mark without its header.
      {h + "# changed it all\n", false, false},
  };
  for (const Case& c : cases) {
    const JournalMarks marks = readMarks(c.text);
    EXPECT_TRUE(marks.header) << c.text;
    EXPECT_EQ(marks.unsaved, c.unsaved) << c.text;
    EXPECT_EQ(marks.ended, c.ended) << c.text;
  }
  EXPECT_FALSE(readMarks("wait 5\n# changed\n").header);
  const JournalMarks loads = readMarks(h + "# loaded 2 5:0000000A -\n# saved 3\n# loaded 3 x\n");
  ASSERT_EQ(loads.loads.size(), 2u);
  EXPECT_EQ(loads.loads[0].slot, 2);
  EXPECT_EQ(loads.loads[0].files, "5:0000000A -");
  EXPECT_FALSE(loads.loads[0].afterOwnSave);
  EXPECT_TRUE(loads.loads[1].afterOwnSave);
}

TEST(Journal, KeepsTheLastTwentyAndAtMostFiftyMegabytes) {
  const fs::path dir = scratch("keep");
  fs::create_directories(journalDirectory(dir));
  for (int i = 1; i <= 25; ++i) {
    char name[32];
    std::snprintf(name, sizeof name, "session-%06d.txt", i);
    writeText(journalDirectory(dir) / name, "x");
  }
  writeText(journalDirectory(dir) / "notes.txt", "not a journal");
  // The slot files a journal kept of its loads go with it.
  fs::create_directories(loadCopyPath(journalDirectory(dir) / "session-000003.txt", 1));
  fs::create_directories(loadCopyPath(journalDirectory(dir) / "session-000007.txt", 1));
  const fs::path next = nextJournalPath(dir);
  EXPECT_EQ(next.filename(), "session-000026.txt");
  std::vector<fs::path> kept = listJournals(dir);
  ASSERT_EQ(kept.size(), 19u);  // with the new one, twenty
  EXPECT_EQ(kept.front().filename(), "session-000007.txt");
  EXPECT_TRUE(fs::exists(journalDirectory(dir) / "notes.txt"));
  EXPECT_FALSE(fs::exists(journalDirectory(dir) / "session-000003.load1"));
  EXPECT_TRUE(fs::exists(journalDirectory(dir) / "session-000007.load1"));

  // Sizes: the newest two of 20 MB fit, the third would pass 50 MB.
  for (const fs::path& path : kept) fs::resize_file(path, uintmax_t{20} << 20);
  EXPECT_EQ(nextJournalPath(dir).filename(), "session-000026.txt");
  kept = listJournals(dir);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_EQ(kept.front().filename(), "session-000024.txt");
}

TEST(Journal, ResumeReplaysToTheCityAHeadlessReplayMakes) {
  const std::string played = scenario("growing_city.txt");
  const fs::path live = freshGameDirectory("live");
  // The session ends when its input does, as a window that was closed or killed: not quit.
  EXPECT_EQ(playLive(live, played), 0);
  const std::vector<fs::path> journals = listJournals(live);
  ASSERT_EQ(journals.size(), 1u);
  const std::string first = readText(journals.back());
  EXPECT_TRUE(first.starts_with(std::string(kJournalHeader) + "\n")) << first.substr(0, 80);
  EXPECT_NE(first.find("\n# changed\n"), std::string::npos);
  EXPECT_TRUE(first.ends_with("\n# end\n"));

  std::optional<ResumeJournal> offered = lastUnsavedJournal(live, false);
  ASSERT_TRUE(offered);
  ASSERT_TRUE(offered->script) << offered->refusal;
  const fs::path out = scratch("out");
  const std::string more = "at 300 200\nwait 40\ndump " + (out / "resumed.json").string() + "\n";
  EXPECT_EQ(playLive(live, more, std::move(offered->script)), 0);

  // The same input in one headless replay, from the same start.
  const fs::path reference = freshGameDirectory("reference");
  EXPECT_EQ(replay(reference, played + "at 300 200\nwait 40\ndump " +
                                  (out / "reference.json").string() + "\n"),
            0);
  expectSameDump(readText(out / "reference.json"), readText(out / "resumed.json"));

  // The resumed session's journal holds the whole city again: replayed alone, it makes it.
  ASSERT_EQ(listJournals(live).size(), 2u);
  const fs::path again = freshGameDirectory("again");
  EXPECT_EQ(replay(again, readText(listJournals(live).back()) + "dump " +
                              (out / "again.json").string() + "\n"),
            0);
  expectSameDump(readText(out / "reference.json"), readText(out / "again.json"));
}

// The game's own quit leaves the city as the player chose: nothing is offered back.
TEST(Journal, AQuitIsNoCityLeftUnsaved) {
  const fs::path dir = freshGameDirectory("quit");
  const std::string quit = "at 30 344\ndown left\nwait 2\nup left\nwait 2\n";
  EXPECT_EQ(playLive(dir, scenario("found_city.txt") + "wait 600\n" + quit), 0);
  const std::string text = readText(listJournals(dir).back());
  EXPECT_NE(text.find("\n# changed\n"), std::string::npos) << text;
  EXPECT_TRUE(text.ends_with("\n# end quit\n")) << text;
  EXPECT_FALSE(lastUnsavedJournal(dir, false));
}

TEST(Journal, RefusesADamagedJournalOrOneWhoseSlotChanged) {
  const fs::path dir = freshGameDirectory("refuse");
  const std::string h = std::string(kJournalHeader) + "\n";
  const std::string slot2 = slotFingerprint(dir, 2);
  ASSERT_FALSE(slot2.empty());
  struct Case {
    std::string journal;
    std::string refusal;  // part of the line; empty: resumed
  } cases[] = {
      {h + "at 1 2\nwait 3\n# changed\n", ""},
      // A power cut in the middle of a line: the part is dropped.
      {h + "at 1 2\nwait 3\n# changed\nwai", ""},
      {h + "at 1 2\nwiat 3\n# changed\n", "is damaged (line 3)"},
      {"at 1 2\nwait 3\n# changed\n", "is damaged"},
      {h + "# loaded 2 " + slot2 + "\nwait 3\n# changed\n", ""},
      {h + "# loaded 2 1:00000000 " + slot2 + "\nwait 3\n# changed\n", "slot 2 has changed"},
      // Loaded after its own save: the replay writes the slot again before it loads it.
      {h + "# saved 2\n# loaded 2 1:00000000\nwait 3\n# changed\n", ""},
      {h + "# version " + std::string(gameVersion()) + "\nwait 3\n# changed\n", ""},
      {h + "# version 0.0.1\nwait 3\n# changed\n", "written by version 0.0.1"},
  };
  for (const Case& c : cases) {
    fs::remove_all(journalDirectory(dir));
    writeText(nextJournalPath(dir), c.journal);
    const std::optional<ResumeJournal> last = lastUnsavedJournal(dir, false);
    ASSERT_TRUE(last) << c.journal;
    if (c.refusal.empty()) {
      EXPECT_TRUE(last->script) << c.journal << last->refusal;
    } else {
      EXPECT_FALSE(last->script) << c.journal;
      EXPECT_NE(last->refusal.find(c.refusal), std::string::npos) << last->refusal;
    }
  }
  // A journal whose city was saved is not offered; with --resume it is resumed all the same.
  fs::remove_all(journalDirectory(dir));
  writeText(nextJournalPath(dir), h + "# changed\n# saved 1\n# end\n");
  EXPECT_FALSE(lastUnsavedJournal(dir, false));
  ASSERT_TRUE(lastUnsavedJournal(dir, true));
  EXPECT_TRUE(lastUnsavedJournal(dir, true)->script);
  fs::remove_all(journalDirectory(dir));
  EXPECT_FALSE(lastUnsavedJournal(dir, false));
  EXPECT_NE(lastUnsavedJournal(dir, true)->refusal.find("no journal"), std::string::npos);
}

TEST(Journal, MarksTheSlotsASessionSavesAndLoads) {
  const fs::path dir = freshGameDirectory("slots");
  EXPECT_EQ(playLive(dir, scenario("save_load_round_trip.txt")), 0);
  const std::string text = readText(listJournals(dir).back());
  const size_t saved = text.find("\n# saved 2 " + slotFingerprint(dir, 2) + "\n");
  const size_t loaded = text.find("\n# loaded 2 " + slotFingerprint(dir, 2) + "\n");
  ASSERT_NE(saved, std::string::npos);
  ASSERT_NE(loaded, std::string::npos);
  EXPECT_LT(saved, loaded);
  // The load read the session's own save: the slot, written again by the replay, is no reason
  // to refuse.
  std::optional<ResumeJournal> last = lastUnsavedJournal(dir, true);
  ASSERT_TRUE(last);
  EXPECT_TRUE(last->script) << last->refusal;
  EXPECT_TRUE(last->restores.empty());
}

// The commonest session of all: a city continued from its slot, saved over it, played on, and
// cut off. Its slot now holds the later save, yet the session resumes: the slot comes back as
// it was loaded (kept beside the journal), and the replay's own save makes it the later one again.
TEST(Journal, ResumesASessionThatSavedOverTheSlotItLoaded) {
  const std::string press = "down left\nwait 2\nup left\nwait 2\n";
  // Slot 2 as an earlier session left it.
  const fs::path live = freshGameDirectory("saved-over");
  ASSERT_EQ(replay(live, scenario("save_load_round_trip.txt")), 0);
  const fs::path reference = scratch("saved-over-reference");
  fs::copy(live, reference, fs::copy_options::recursive);
  const std::string before = slotFingerprint(live, 2);
  // Continue, slot 2; on a while; save into slot 2; on again; then the session is cut off.
  const std::string played = "wait 1\nat 280 216\n" + press + "at 280 216\n" + press +
                             "at 300 200\nwait 400\nat 30 296\n" + press + "at 280 216\n" + press +
                             "at 300 200\nwait 300\n";
  ASSERT_EQ(playLive(live, played), 0);
  const std::string after = slotFingerprint(live, 2);
  ASSERT_NE(after, before);
  const std::string text = readText(listJournals(live).back());
  ASSERT_NE(text.find("\n# loaded 2 " + before + "\n"), std::string::npos) << text;
  ASSERT_NE(text.find("\n# saved 2 " + after + "\n"), std::string::npos) << text;

  std::optional<ResumeJournal> last = lastUnsavedJournal(live, false);
  ASSERT_TRUE(last);
  ASSERT_TRUE(last->script) << last->refusal;
  ASSERT_EQ(last->restores.size(), 1u);
  EXPECT_EQ(last->restores[0].slot, 2);
  EXPECT_EQ(slotFingerprint(last->restores[0].copy, 2), before);

  const fs::path out = scratch("saved-over-out");
  SessionFiles files;
  files.script = parseScript("dump " + (out / "resumed.json").string() + "\n", "dump");
  files.resume = std::move(last->script);
  files.resumeRestores = last->restores;
  ASSERT_EQ(playSession(files, live, *textSets().front(), {}, std::cerr), 0);
  ASSERT_EQ(replay(reference, played + "dump " + (out / "reference.json").string() + "\n"), 0);
  expectSameDump(readText(out / "reference.json"), readText(out / "resumed.json"));
  // The replay saved the same bytes again: the slot is the later save, as before the resume.
  EXPECT_EQ(slotFingerprint(live, 2), after);

  // Without the slot as it was loaded (its copy gone), the same journal is refused.
  fs::remove_all(last->restores[0].copy);
  EXPECT_FALSE(lastUnsavedJournal(live, true)->script);
}

// The chart and the timelapse of a growing city's run: their sizes, the GIF's frame a month,
// and pixels where the island's sea, the date and the chart's lines must be.
TEST(History, ChartAndTimelapseOfARun) {
  const fs::path dir = freshGameDirectory("files");
  const fs::path out = scratch("files-out");
  SessionFiles files;
  files.script = parseScript(
      scenario("growing_city.txt") + "wait 3000\ndump " + (out / "end.json").string() + "\n",
      "growing");
  files.chart = (out / "chart.png").string();
  files.timelapse = (out / "island.gif").string();
  files.timelapseScale = 2;
  ASSERT_EQ(playSession(files, dir, *textSets().front(), {}, std::cerr), 0);
  const std::string dump = readText(out / "end.json");
  auto field = [&](const std::string& name) {
    const size_t at = dump.find("\"" + name + "\": ");
    return std::stoi(dump.substr(at + name.size() + 4));
  };
  const int months = (field("year") - 2000) * 12 + field("month") - 1;
  ASSERT_GT(months, 12);

  std::vector<uint32_t> chart;
  int width = 0, height = 0;
  ASSERT_TRUE(test::readPng((out / "chart.png").string(), chart, width, height));
  ASSERT_EQ(width, 640);
  ASSERT_EQ(height, 400);
  auto count = [&](uint32_t colour, int top, int bottom) {
    int n = 0;
    for (int y = top; y <= bottom; ++y)
      for (int x = 104; x < 640; ++x) n += (chart[y * 640 + x] | 0xFF000000) == colour;
    return n;
  };
  // Each band's line in its colour, across the width: at least a pixel a column.
  EXPECT_GE(count(paletteColour(2), 24, 107), 500);   // population, green
  EXPECT_GE(count(paletteColour(6), 112, 195), 500);  // funds, yellow
  EXPECT_GE(count(paletteColour(4), 200, 283), 500);  // power, red
  EXPECT_GE(count(paletteColour(3), 288, 371), 500);  // water, cyan
  for (uint32_t pixel : chart) {
    bool inPalette = false;
    for (int i = 0; i < 16; ++i) inPalette |= (pixel | 0xFF000000) == paletteColour(i);
    ASSERT_TRUE(inPalette) << std::hex << pixel;
  }

#ifdef QV_HAVE_GIF
  int error = 0;
  GifFileType* gif = DGifOpenFileName((out / "island.gif").string().c_str(), &error);
  ASSERT_NE(gif, nullptr);
  ASSERT_EQ(DGifSlurp(gif), GIF_OK);
  EXPECT_EQ(gif->SWidth, 224);
  EXPECT_EQ(gif->SHeight, 224);
  EXPECT_EQ(gif->ImageCount, months);
  const ColorMapObject* map = gif->SColorMap;
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(map->ColorCount, 16);
  // The first frame is the whole island; each later one only the rectangle that changed, laid
  // over the picture so far.
  std::vector<uint8_t> shown(224 * 224);
  size_t laterPixels = 0;
  for (int f = 0; f < gif->ImageCount; ++f) {
    const GifImageDesc& d = gif->SavedImages[f].ImageDesc;
    if (f == 0) {
      ASSERT_EQ(d.Width * d.Height, 224 * 224);
    } else {
      laterPixels += static_cast<size_t>(d.Width) * d.Height;
    }
    ASSERT_LE(d.Left + d.Width, 224);
    ASSERT_LE(d.Top + d.Height, 224);
    for (int y = 0; y < d.Height; ++y)
      for (int x = 0; x < d.Width; ++x)
        shown[(d.Top + y) * 224 + d.Left + x] = gif->SavedImages[f].RasterBits[y * d.Width + x];
  }
  EXPECT_LT(laterPixels, static_cast<size_t>(gif->ImageCount - 1) * 224 * 224 / 4);
  auto rgb = [&](int x, int y) {
    const GifColorType c = map->Colors[shown[y * 224 + x]];
    return 0xFF000000u | uint32_t{c.Red} << 16 | uint32_t{c.Green} << 8 | c.Blue;
  };
  // The sea at the top-right corner, the land inside the border, white date in the corner.
  EXPECT_EQ(rgb(223, 0), rgb(0, 0));
  EXPECT_NE(rgb(112, 112), rgb(0, 0));
  int white = 0;
  for (int y = 208; y < 224; ++y)
    for (int x = 0; x < 56; ++x) white += rgb(x, y) == 0xFFFFFFFF;
  EXPECT_GT(white, 20);
  DGifCloseFile(gif, &error);
#endif
}

// A city saved to slot 2 and later loaded back (through the dialogs): its history is in the
// slot's history file, and after the load the game's history is the saved one (the months since
// the load after it), not one begun afresh.
TEST(History, KeptAcrossASaveAndALoadInTheGame) {
  const fs::path dir = freshGameDirectory("history");
  ScriptHost host(parseScript(scenario("save_load_round_trip.txt"), "round trip"), std::cerr);
  Platform platform(host, dir, *textSets().front());
  Game game(platform);
  ASSERT_EQ(runGame(game), 0);
  const std::unique_ptr<SlotContents> saved = readSlot(dir, 2);
  ASSERT_TRUE(saved->history);
  const std::vector<HistoryMonth>& kept = saved->history->months;
  ASSERT_GT(kept.size(), 12u);
  EXPECT_EQ(kept.front().year, 2000);
  EXPECT_EQ(kept.front().month, 1);
  EXPECT_EQ(kept.back().year, saved->record.year);
  EXPECT_EQ(kept.back().month, saved->record.month);
  ASSERT_GE(game.history.months.size(), kept.size());
  for (size_t i = 0; i < kept.size(); ++i) {
    EXPECT_EQ(std::memcmp(&game.history.months[i], &kept[i], sizeof(HistoryMonth)), 0) << i;
  }
  EXPECT_EQ(game.history.months.back().year, game.city.year);
  EXPECT_EQ(game.history.months.back().month, game.city.month);
}

}  // namespace
}  // namespace qv
