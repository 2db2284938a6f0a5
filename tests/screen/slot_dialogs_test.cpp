// The save and load dialogs driven through passes of the main cycle: a grown city saved and
// loaded back, the slot list, cancelling, and failures told in the dialog while the city and
// the slot stay as they were.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "model/layout.h"
#include "platform/platform.h"
#include "platform/sjis.h"
#include "platform/text_wrap.h"
#include "screen/commands.h"
#include "screen/dispatch_test_city.h"
#include "screen/slot_dialogs.h"
#include "storage/files_for_tests.h"
#include "storage/sample_city.h"
#include "storage/slot_files.h"
#include "support/full_disk.h"
#include "texts/text_set.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

constexpr int kSaveRow = 18;
constexpr int kLoadRow = 19;
constexpr int kSlotX = 280;
inline int slotY(int slot) {
  return 144 + 32 * slot + 8;
}

void press(FakeHost& host, int x, int y) {
  host.leftDown(x, y);
  host.at(x, y);
}

const std::string kBlankRow(18, ' ');
// Every error message starts with at least nine full-width characters, so its first 18 bytes are
// what row 10 of the dialog shows of it.
constexpr size_t kDialogColumnsShown = 18;

std::string padded(std::string sjis) {
  sjis.resize(18, ' ');
  return sjis;
}

std::set<std::string> namesIn(const fs::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

const char* const kSlotTwoFiles[] = {"QVLA2.SAV", "QVLB2.SAV", "QVMA2.SAV", "QVSTA2.SAV"};

// What a save keeps, compared field by field so that a failure names the field.
void expectSameSavedState(const Game& actual, const City& city, const ViewState& view) {
  EXPECT_EQ(actual.city.cityMap.words, city.cityMap.words);
  EXPECT_EQ(actual.city.fieldMap.words, city.fieldMap.words);
  EXPECT_EQ(actual.city.cityName, city.cityName);
  EXPECT_EQ(actual.city.funds, city.funds);
  EXPECT_EQ(actual.city.population, city.population);
  EXPECT_EQ(actual.city.powerBalance, city.powerBalance);
  EXPECT_EQ(actual.city.waterBalance, city.waterBalance);
  EXPECT_EQ(actual.city.monthlyIncome, city.monthlyIncome);
  EXPECT_EQ(actual.city.year, city.year);
  EXPECT_EQ(actual.city.month, city.month);
  EXPECT_EQ(actual.city.day, city.day);
  EXPECT_EQ(actual.city.waitFactor, city.waitFactor);
  EXPECT_EQ(actual.view.viewX, view.viewX);
  EXPECT_EQ(actual.view.viewY, view.viewY);
  EXPECT_EQ(actual.view.frameX, view.frameX);
  EXPECT_EQ(actual.view.frameY, view.frameY);
}

class SlotDialogTest : public RunningCity {
 public:
  SlotDialogTest() { useDirectory(dir.path()); }

  std::unique_ptr<test::FullDiskFor> fullDisk;  // a case's full disk, for its save alone

  // A game directory holding the three shipped empty slots.
  void useDirectory(const fs::path& path) {
    fs::create_directories(path);
    const fs::path assets = fs::path(QV_TEST_DATA) / ".." / "assets";
    for (const char* name : {"QVSTA1.SAV", "QVSTA2.SAV", "QVSTA3.SAV"}) {
      fs::copy_file(assets / name, path / name, fs::copy_options::overwrite_existing);
    }
    platform.gameDirectory = path;
  }

  void selectCategory(int category) {
    press(host, kButtonX, buttonY(category + 3));
    pass();
  }
  // Presses on view cells (fromC..toC, r), one pass each, then the release.
  void buildRow(int r, int fromC, int toC) {
    for (int c = fromC; c <= toC; ++c) host.leftDown(viewCellX(c), viewCellY(r));
    host.at(viewCellX(toC), viewCellY(r));
    drain();
  }
  // A road between two rows of houses with trees beyond them, a power plant and a pump; then
  // passes enough for houses to grow.
  void buildAndGrow() {
    game.city.waitFactor = 1;
    selectCategory(1);
    buildRow(10, 2, 14);
    selectCategory(1);
    selectCategory(2);
    buildRow(9, 2, 14);
    buildRow(11, 2, 14);
    selectCategory(2);
    selectCategory(8);
    buildRow(8, 2, 14);
    buildRow(12, 2, 14);
    selectCategory(8);
    selectCategory(6);
    buildRow(14, 4, 4);
    selectCategory(6);
    selectCategory(7);
    buildRow(14, 8, 8);
    selectCategory(7);
    passes(3000);
  }

  // A press on a command button. The pointer rests there for one pass first, in which the cell
  // highlight left by a tool goes; that pass would take the press otherwise.
  void pressCommand(int row) {
    host.at(kButtonX, buttonY(row));
    press(host, kButtonX, buttonY(row));
  }

  void saveTo(int slot) {
    pressCommand(kSaveRow);
    press(host, kSlotX, slotY(slot));
    drain();
  }

  std::vector<uint8_t> miniMapPixels() const {
    std::vector<uint8_t> pixels;
    for (int y = 48; y < 160; ++y) {
      for (int x = 512; x < 624; ++x) pixels.push_back(game.screen.pixel(x, y));
    }
    return pixels;
  }

  std::string dialogRow(int row) const { return game.screen.rowText(row).substr(26, 18); }
  std::vector<std::string> dialogRows() const {
    return {dialogRow(10), dialogRow(12), dialogRow(14), dialogRow(16)};
  }

  // Watches every sample the program takes. `atPrompt` runs at the first sample taken with the
  // dialog's prompt on row 10, after the pass's own steps; `atMessage` at the first one with
  // anything else there (a failure being told); `messageSamples` counts the latter.
  void watch(const std::string& promptUtf8, std::function<void()> atPrompt,
             std::function<void()> atMessage) {
    const std::string prompt = toSjis(promptUtf8);
    promptSeen = false;
    messageSamples = 0;
    host.beforeSample = [=, this] {
      const std::string row10 = dialogRow(10);
      if (row10 == prompt) {
        if (!promptSeen && atPrompt) atPrompt();
        promptSeen = true;
      } else if (row10 != kBlankRow && promptSeen) {
        if (messageSamples == 0 && atMessage) atMessage();
        ++messageSamples;
      }
    };
  }

  ScratchDirectory dir;
  bool promptSeen = false;
  int messageSamples = 0;
};

TEST_F(SlotDialogTest, GrownCitySavedToSlotTwoComesBackWhole) {
  game.city.cityName = toSjis(" 港町,北");
  buildAndGrow();
  int grown = 0;
  for (int16_t type : game.city.cityMap.words) grown += type >= 7 && type <= 18;
  ASSERT_GT(grown, 0) << "the city should have grown before it is saved";

  saveTo(2);
  const City saved = game.city;
  const ViewState savedView = game.view;
  const std::vector<uint8_t> savedMiniMap = miniMapPixels();
  EXPECT_EQ(fs::file_size(dir / "QVLA2.SAV"), 50183u);
  EXPECT_EQ(fs::file_size(dir / "QVLB2.SAV"), 50183u);
  EXPECT_EQ(fs::file_size(dir / "QVMA2.SAV"), 8657u);
  EXPECT_EQ(namesIn(dir.path()),
            (std::set<std::string>{"QVSTA1.SAV", "QVSTA2.SAV", "QVSTA3.SAV", "QVLA2.SAV",
                                   "QVLB2.SAV", "QVMA2.SAV", "QVCRC2.SAV", "QVHIS2.SAV"}));

  // The city goes on and changes: more passes, a demolished road, the view moved.
  passes(500);
  selectCategory(0);
  buildRow(10, 5, 5);
  selectCategory(0);
  press(host, 560, 100);
  drain();
  passes(50);
  ASSERT_NE(game.city.cityMap.words, saved.cityMap.words);
  ASSERT_NE(game.view.viewX, savedView.viewX);

  std::vector<std::string> listed;
  int16_t tickAtLoad = -1;
  uint32_t randomAtLoad = 0;
  watch(
      "ロードする場所決定",
      [&] {
        listed = dialogRows();
        tickAtLoad = game.city.tickCounter;
        randomAtLoad = game.city.randomState;
      },
      nullptr);
  pressCommand(kLoadRow);
  press(host, kSlotX, slotY(2));
  drain();
  host.beforeSample = nullptr;

  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[1], emptySlotName());
  EXPECT_EQ(listed[2], padded(saved.cityName));
  EXPECT_EQ(listed[3], emptySlotName());
  EXPECT_EQ(game.slotMarker, (std::array<int16_t, 3>{0, 1, 0}));
  expectSameSavedState(game, saved, savedView);
  EXPECT_EQ(game.city.tickCounter, tickAtLoad);
  EXPECT_EQ(game.city.randomState, randomAtLoad);
  EXPECT_EQ(game.newCityPending, 0);
  EXPECT_EQ(miniMapPixels(), savedMiniMap);
  EXPECT_EQ(game.screen.rowText(2).substr(62, 18), padded(saved.cityName));
  for (int r = 0; r < 23; ++r) {
    for (int c = 0; c < 27; ++c) {
      ASSERT_TRUE(cellShows(c, r, saved.cityMap.at(savedView.viewX + c, savedView.viewY + r, 0)))
          << "view cell " << c << "," << r;
    }
  }
  for (int row : {10, 12, 14, 16}) EXPECT_EQ(dialogRow(row), kBlankRow);
}

TEST_F(SlotDialogTest, LoadFromTheTitleStartsTheLoadedCity) {
  game.city.cityName = toSjis("川辺");
  selectCategory(1);
  buildRow(10, 2, 6);
  selectCategory(1);
  saveTo(1);
  const City saved = game.city;
  const ViewState savedView = game.view;
  game.screen.moveCursor(2, 63);
  game.screen.printText("0123456789ABCDEFGH", false);  // a longer name shown before

  applyNewCityValues(game.city, game.view);
  prepareStartMap(game.city);
  game.newCityPending = 1;
  host.at(kSlotX, slotY(1));  // the continue button's release
  host.leftDown(kSlotX, slotY(1));
  host.at(kSlotX, slotY(1));
  runCommand(game, kLoadRow);

  EXPECT_EQ(game.newCityPending, 0);
  expectSameSavedState(game, saved, savedView);
  EXPECT_EQ(game.screen.rowText(2).substr(62, 18), padded(saved.cityName));
}

TEST_F(SlotDialogTest, LoadDialogWithoutSavesCanOnlyBeCancelled) {
  City before;
  ViewState view;
  std::vector<std::string> shown;
  watch(
      "ロードする場所決定",
      [&] {
        shown = dialogRows();
        before = game.city;
        view = game.view;
      },
      nullptr);
  pressCommand(kLoadRow);
  for (int slot = 1; slot <= 3; ++slot) press(host, kSlotX, slotY(slot));
  press(host, kButtonX, buttonY(kSaveRow));  // another menu button does nothing
  press(host, kButtonX, buttonY(kLoadRow));  // cancels
  drain();

  ASSERT_EQ(shown.size(), 4u);
  for (int i = 1; i <= 3; ++i) EXPECT_EQ(shown[i], emptySlotName());
  EXPECT_EQ(game.slotMarker, (std::array<int16_t, 3>{0, 0, 0}));
  EXPECT_EQ(messageSamples, 0);
  expectSameSavedState(game, before, view);
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"QVSTA1.SAV", "QVSTA2.SAV", "QVSTA3.SAV"}));
  for (int row : {10, 12, 14, 16}) EXPECT_EQ(dialogRow(row), kBlankRow);
}

TEST_F(SlotDialogTest, SaveTakesASlotOnlyOnItsButtonRows) {
  game.city.cityName = toSjis("丘");
  pressCommand(kSaveRow);
  press(host, kSlotX, 192);    // the lowest pixel rows of slot 1's button
  press(host, 352, slotY(1));  // right of the buttons
  host.rightDown(kSlotX, slotY(3));
  host.at(kSlotX, slotY(3));
  press(host, kSlotX, 176);  // slot 1's top row
  drain();
  EXPECT_TRUE(fs::exists(dir / "QVLA1.SAV"));
  EXPECT_FALSE(fs::exists(dir / "QVLA3.SAV"));
  EXPECT_EQ(listedSlot(dir.path(), 1).marker, 1);
  EXPECT_EQ(listedSlot(dir.path(), 1).name, game.city.cityName);
  EXPECT_EQ(listedSlot(dir.path(), 3).marker, 0);
}

TEST_F(SlotDialogTest, MissingRecordFileIsAnEmptySlotThatASaveCreates) {
  fs::remove(dir / "QVSTA3.SAV");
  std::vector<std::string> shown;
  watch(
      "ロードする場所決定", [&] { shown = dialogRows(); }, nullptr);
  pressCommand(kLoadRow);
  press(host, kSlotX, slotY(3));             // not loadable: nothing happens
  press(host, kButtonX, buttonY(kLoadRow));  // cancel
  drain();
  ASSERT_EQ(shown.size(), 4u);
  EXPECT_EQ(shown[3], emptySlotName());
  EXPECT_FALSE(fs::exists(dir / "QVSTA3.SAV"));

  saveTo(3);
  EXPECT_EQ(listedSlot(dir.path(), 3).marker, 1);
}

struct FailureCase {
  const char* what;
  std::function<void(SlotDialogTest&, const fs::path&)> obstacle;
  int error;
  std::set<std::string> leftOver;  // obstacles a save cannot take away
};

TEST_F(SlotDialogTest, FailedSaveIsToldAndChangesNothing) {
  const FailureCase cases[] = {
      {"mini-map cannot be written",
       [](SlotDialogTest&, const fs::path& d) { fs::create_directories(d / "QVMA2.SAV.tmp/x"); },
       75,
       {"QVMA2.SAV.tmp"}},
      {"disk full on the record",
       [](SlotDialogTest& t, const fs::path&) {
         t.fullDisk = std::make_unique<test::FullDiskFor>("QVSTA2.SAV.tmp");
       },
       61,
       {}},
      {"game directory below a plain file",
       [](SlotDialogTest& t, const fs::path& d) {
         t.platform.gameDirectory = d / "QVSTA1.SAV" / "sub";
       },
       76,
       {}},
  };
  int n = 0;
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path caseDir = dir / ("case" + std::to_string(++n));
    useDirectory(caseDir);
    saveTo(2);  // an older city in the slot
    passes(40);
    const std::set<std::string> names = namesIn(caseDir);
    c.obstacle(*this, caseDir);
    std::vector<std::string> slotBefore;
    for (const char* name : kSlotTwoFiles) slotBefore.push_back(fileBytes(caseDir / name));

    City before;
    ViewState view;
    std::vector<std::string> shown;
    watch(
        "セーブする場所決定",
        [&] {
          before = game.city;
          view = game.view;
        },
        [&] { shown = dialogRows(); });
    pressCommand(kSaveRow);
    press(host, kSlotX, slotY(2));
    host.at(100, 100, 3);                     // the message waits for a click
    press(host, viewCellX(3), viewCellY(3));  // the click
    drain();
    host.beforeSample = nullptr;

    std::string message;
    for (const std::string& row : shown) message += row;
    const std::string expected = errorMessage(c.error);
    EXPECT_EQ(message.substr(0, expected.size()), expected);
    EXPECT_EQ(messageSamples, 6);  // the slot's release, three more, the click, its release
    for (int row : {10, 12, 14, 16}) EXPECT_EQ(dialogRow(row), kBlankRow);
    expectSameSavedState(game, before, view);
    for (size_t i = 0; i < 4; ++i) {
      EXPECT_EQ(fileBytes(caseDir / kSlotTwoFiles[i]), slotBefore[i]) << kSlotTwoFiles[i];
    }
    fullDisk.reset();
    std::set<std::string> expectedNames = names;
    expectedNames.insert(c.leftOver.begin(), c.leftOver.end());
    EXPECT_EQ(namesIn(caseDir), expectedNames);
    for (int r = 7; r <= 15; ++r) {
      for (int col = 8; col <= 18; ++col) {
        ASSERT_TRUE(cellShows(col, r, game.city.cityMap.at(col, r, 0)))
            << "dialog area cell " << col << "," << r;
      }
    }
  }
}

TEST_F(SlotDialogTest, FailedLoadIsToldAndTheCityGoesOn) {
  const FailureCase cases[] = {
      {"city map cut short",
       [](SlotDialogTest&, const fs::path& d) {
         std::string bytes = fileBytes(d / "QVLA1.SAV");
         putFile(d / "QVLA1.SAV", bytes.substr(0, bytes.size() - 1));
       },
       54,
       {}},
      {"mini-map missing",
       [](SlotDialogTest&, const fs::path& d) { fs::remove(d / "QVMA1.SAV"); },
       53,
       {}},
      {"field map damaged in range",
       [](SlotDialogTest&, const fs::path& d) {
         std::string bytes = fileBytes(d / "QVLB1.SAV");
         bytes.at(7 + 2 * (40 * 112 + 40)) ^= 0x10;  // a transport value, any value being good
         putFile(d / "QVLB1.SAV", bytes);
       },
       kDiskMediaError,
       {}},
      {"record with a view outside the map",
       [](SlotDialogTest&, const fs::path& d) {
         SaveRecord r = readSaveRecord(d / "QVSTA1.SAV");
         r.viewX = 90;
         r.frameX = 602;
         putFile(d / "QVSTA1.SAV", formatSaveRecord(r));
       },
       54,
       {}},
  };
  int n = 0;
  for (const FailureCase& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path caseDir = dir / ("case" + std::to_string(++n));
    useDirectory(caseDir);
    saveTo(1);
    // The running city moves on from the saved one.
    selectCategory(1);
    buildRow(6, 6, 8 + n);
    selectCategory(1);
    c.obstacle(*this, caseDir);
    const auto miniMapBuffer = game.images.miniMap;

    City before;
    ViewState view;
    std::vector<uint8_t> miniMap;
    std::vector<std::string> shown;
    watch(
        "ロードする場所決定",
        [&] {
          before = game.city;
          view = game.view;
          miniMap = miniMapPixels();
        },
        [&] { shown = dialogRows(); });
    pressCommand(kLoadRow);
    press(host, kSlotX, slotY(1));
    press(host, 100, 100);
    drain();
    host.beforeSample = nullptr;

    std::string message;
    for (const std::string& row : shown) message += row;
    const std::string expected = errorMessage(c.error);
    EXPECT_EQ(message.substr(0, expected.size()), expected);
    expectSameSavedState(game, before, view);
    EXPECT_EQ(game.images.miniMap, miniMapBuffer);
    EXPECT_EQ(miniMapPixels(), miniMap);
    EXPECT_EQ(game.newCityPending, 0);
    for (int row : {10, 12, 14, 16}) EXPECT_EQ(dialogRow(row), kBlankRow);
  }
}

// A save whose record was lost beside its other files: listed as damaged, taken by the load
// dialog to tell the damage with the record's name, and saved over as any slot.
TEST_F(SlotDialogTest, ASlotWithoutItsRecordIsListedAsDamaged) {
  saveTo(2);
  fs::remove(dir / "QVSTA2.SAV");
  const City before = game.city;

  std::vector<std::string> listed;
  std::vector<std::string> shown;
  watch(
      "ロードする場所決定", [&] { listed = dialogRows(); }, [&] { shown = dialogRows(); });
  pressCommand(kLoadRow);
  press(host, kSlotX, slotY(2));
  press(host, 100, 100);  // closes the message
  drain();
  host.beforeSample = nullptr;

  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[2], toSjis("     （破損）     "));
  EXPECT_EQ(game.slotDamaged, (std::array<bool, 3>{false, true, false}));
  ASSERT_EQ(shown.size(), 4u);
  std::string message;
  for (const std::string& row : shown) message += row;
  const std::string expected = errorMessage(kDiskMediaError);
  EXPECT_EQ(message.substr(0, expected.size()), expected);
  EXPECT_NE(std::find(shown.begin(), shown.end(), padded("QVSTA2.SAV")), shown.end())
      << "the message names the file at fault";
  expectSameSavedState(game, before, game.view);

  saveTo(2);
  EXPECT_FALSE(listedSlot(dir.path(), 2).damaged);
  EXPECT_EQ(listedSlot(dir.path(), 2).marker, 1);
}

// The damaged slot's label in each language, in the slot's button as the list prints it.
TEST(SlotList, ADamagedSlotIsListedInEveryLanguage) {
  ScratchDirectory dir;
  const Sample s = sampleCity(1);
  saveSlot(dir.path(), 2, s.city, s.view, s.miniMap, &s.history);
  fs::remove(dir / "QVSTA2.SAV");
  const std::map<std::string, std::string> labels = {{"ja", "     （破損）     "},
                                                     {"en", "    (damaged)     "}};
  for (const TextSet* set : textSets()) {
    SCOPED_TRACE(set->code);
    FakeHost host;
    Platform platform(host, dir.path(), *set);
    Game game(platform);
    listSlots(game);
    const std::string row =
        game.screen.rowText(textRowOf(kDialogButtonRows[1])).substr(kDialogColumn - 1, 18);
    ASSERT_TRUE(labels.count(std::string(set->code)));
    EXPECT_EQ(row, toSjis(labels.at(std::string(set->code))));
    EXPECT_EQ(game.slotDamaged, (std::array<bool, 3>{false, true, false}));
  }
}

// As a player does it: the press on the slot is held for a while and released, the player reads
// the message, and only a new click closes it; that click reaches nothing beneath.
TEST_F(SlotDialogTest, FailureMessageStaysUntilANewClickAfterTheRelease) {
  struct Case {
    const char* what;
    int commandRow;
    std::function<void(const fs::path&)> obstacle;
    int error;
  };
  const Case cases[] = {
      {"save onto a full disk", kSaveRow,
       [this](const fs::path&) {
         fullDisk = std::make_unique<test::FullDiskFor>("QVSTA2.SAV.tmp");
       },
       61},
      {"load of a field map cut short", kLoadRow,
       [](const fs::path& d) {
         const std::string bytes = fileBytes(d / "QVLB2.SAV");
         putFile(d / "QVLB2.SAV", bytes.substr(0, bytes.size() - 1));
       },
       54},
  };
  constexpr int kHeld = 6;     // samples of the press on the slot, the choosing one included
  constexpr int kReading = 4;  // samples with the button up while the player reads
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path caseDir = dir / ("held" + std::to_string(++n));
    useDirectory(caseDir);
    saveTo(2);
    c.obstacle(caseDir);
    const std::string message = errorMessage(c.error);
    const City before = game.city;

    // Row 10 of the dialog at every sample taken once the dialog is open.
    std::vector<std::string> rowTen;
    host.beforeSample = [&] {
      const std::string row = dialogRow(10);
      if (!rowTen.empty() || row != kBlankRow) rowTen.push_back(row);
    };
    pressCommand(c.commandRow);
    host.leftDown(kSlotX, slotY(2), kHeld);
    host.at(kSlotX, slotY(2), kReading);
    host.leftDown(viewCellX(3), viewCellY(3), 2);  // the closing click, over the map
    host.at(viewCellX(3), viewCellY(3), 2);
    drain();
    host.beforeSample = nullptr;

    // The message is on the screen from the first sample after the choosing press, through the
    // rest of that press and the whole time the button is up, until the closing click has come
    // up again; the next sample, the city's, sees the dialog gone.
    const std::string shownPart = message.substr(0, kDialogColumnsShown);
    const size_t first = std::find(rowTen.begin(), rowTen.end(), shownPart) - rowTen.begin();
    const size_t shownFor = (kHeld - 1) + kReading + 3;
    ASSERT_LT(first + shownFor, rowTen.size());
    EXPECT_EQ(first, 1u) << "the message should follow the choosing press at once";
    for (size_t i = first; i < first + shownFor; ++i) {
      EXPECT_EQ(rowTen[i], shownPart) << "sample " << i - first << " of the message";
    }
    EXPECT_EQ(rowTen[first + shownFor], kBlankRow);
    for (int row : {10, 12, 14, 16}) EXPECT_EQ(dialogRow(row), kBlankRow);
    EXPECT_EQ(game.city.cityMap.words, before.cityMap.words);
    EXPECT_EQ(game.city.funds, before.funds);
    fullDisk.reset();
  }
}

TEST_F(SlotDialogTest, LoadOverAShownHighlightShowsItOnTheLoadedView) {
  selectCategory(1);
  buildRow(10, 2, 14);
  selectCategory(1);
  saveTo(1);
  // The dispatch takes the highlight off before it runs a command, so the load is run here
  // directly: over the dialog area (12, 10) and elsewhere (6, 10), both on the saved road.
  for (int c : {6, 12}) {
    SCOPED_TRACE(c);
    press(host, 560, 100);  // the view moves away from the saved one
    host.at(580, 330);      // and the hover frame goes
    drain();
    selectCategory(1);
    host.at(viewCellX(c), viewCellY(10));
    pass();
    ASSERT_EQ(game.view.hiShown, 1);
    ASSERT_EQ(game.view.viewX, 48);

    host.at(kButtonX, buttonY(kLoadRow));  // the opening press's release
    press(host, kSlotX, slotY(1));
    runCommand(game, kLoadRow);
    ASSERT_EQ(game.view.viewX, 0);
    ASSERT_EQ(game.city.cityMap.at(c, 10, 0), 2);
    EXPECT_TRUE(viewShowsMapAndHighlight());

    host.at(580, 330);  // off the view: the erase must leave the bare loaded map
    pass();
    EXPECT_EQ(game.view.hiShown, 0);
    EXPECT_TRUE(viewShowsMapAndHighlight());
    selectCategory(1);
    ASSERT_EQ(game.view.toolActive, 0);
  }
}

// FIFOs stand in place of slot 1's record and of slot 2's city map: both dialogs open at once,
// slot 1 listed as empty, and a load of slot 2 is refused with a message.
// A failure's message fills the dialog's rows without a word cut in two where the language puts
// blanks between words, and character by character where it does not.
TEST(SlotDialogLines, FailureMessagesBreakAsTheirLanguageDoes) {
  for (const TextSet* set : textSets()) {
    int broken = 0;
    for (const ErrorText& e : set->errorMessages) {
      const std::string what = std::string(set->code) + " " + std::to_string(e.number);
      const std::vector<std::string> lines = failureLines(e.number, *set);
      ASSERT_FALSE(lines.empty()) << what;
      EXPECT_LE(lines.size(), 4u) << what << ": the dialog has four rows";
      std::string joined;
      for (const std::string& line : lines) {
        EXPECT_LE(textColumns(line), 18) << what << ": " << line;
        if (!joined.empty() && set->breaksAtBlanks) joined += ' ';
        joined += line;
      }
      EXPECT_EQ(joined, toSjis(e.text)) << what;
      if (lines.size() > 1) ++broken;
    }
    EXPECT_GT(broken, 5) << set->code << ": most messages take more than one row";
  }
}

TEST_F(SlotDialogTest, FifosInPlaceOfSlotFilesAreRefusedWithoutWaiting) {
  NoHang guard;
  host.endWhenEmpty = true;
  saveTo(2);
  fs::remove(dir / "QVSTA1.SAV");
  ASSERT_EQ(::mkfifo((dir / "QVSTA1.SAV").c_str(), 0600), 0);
  fs::remove(dir / "QVLA2.SAV");
  ASSERT_EQ(::mkfifo((dir / "QVLA2.SAV").c_str(), 0600), 0);
  const City before = game.city;

  std::vector<std::string> listed;
  std::vector<std::string> shown;
  watch(
      "ロードする場所決定", [&] { listed = dialogRows(); }, [&] { shown = dialogRows(); });
  pressCommand(kLoadRow);
  press(host, kSlotX, slotY(1));  // empty: nothing happens
  press(host, kSlotX, slotY(2));
  press(host, 100, 100);  // closes the message
  drain();
  host.beforeSample = nullptr;

  ASSERT_EQ(listed.size(), 4u);
  EXPECT_EQ(listed[1], emptySlotName());
  EXPECT_EQ(listed[2], padded(game.city.cityName));
  std::string message;
  for (const std::string& row : shown) message += row;
  const std::string expected = errorMessage(kBadFileMode);
  EXPECT_EQ(message.substr(0, expected.size()), expected);
  expectSameSavedState(game, before, game.view);
}

}  // namespace
}  // namespace qv::test
