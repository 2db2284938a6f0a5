// Slot files: exact file layouts, a save that replaces all four files or none, and a load that
// refuses a damaged slot before anything changes.
#include "storage/slot_files.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/errors.h"
#include "platform/sjis.h"
#include "storage/files_for_tests.h"
#include "storage/sample_city.h"
#include "storage/slot_commit.h"
#include "support/full_disk.h"

namespace qv {
namespace {

using test::fileBytes;
using test::putFile;
using test::Sample;
using test::sampleCity;
using test::wordAt;

// Runs the operation and turns the outcome into a number: the FatalError's number if one was
// thrown, 0 if it returned normally. Only FatalError is caught, so an exception of another type
// leaves the helper and fails the test instead of passing for an error number.
int errorOf(auto&& operation) {
  try {
    operation();
  } catch (const FatalError& error) {
    return error.number;
  }
  return 0;
}

// Passes the sample's history along, so a save made here leaves six files: the four that
// slotFilePath names, the history (QVHIS) and the manifest (QVCRC).
void save(const std::filesystem::path& dir, int slot, const Sample& s) {
  saveSlot(dir, slot, s.city, s.view, s.miniMap, &s.history);
}

// Takes every entry of the directory, subdirectories and temporaries included. Tests compare the
// whole set, so a stray file fails them just as a missing one does.
std::set<std::string> namesIn(const std::filesystem::path& dir) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

std::filesystem::path fileOf(const test::ScratchDirectory& dir, SlotFile file, int slot) {
  return slotFilePath(dir.path(), file, slot);
}

TEST(SlotFiles, NamesOfTheFourFiles) {
  EXPECT_EQ(slotFilePath("g", SlotFile::CityMap, 2), std::filesystem::path("g/QVLA2.SAV"));
  EXPECT_EQ(slotFilePath("g", SlotFile::FieldMap, 1), std::filesystem::path("g/QVLB1.SAV"));
  EXPECT_EQ(slotFilePath("g", SlotFile::MiniMap, 3), std::filesystem::path("g/QVMA3.SAV"));
  EXPECT_EQ(slotFilePath("g", SlotFile::Record, 2), std::filesystem::path("g/QVSTA2.SAV"));
  // Slots run from 1 to 3; a number outside is refused with error 52 before a path is made.
  EXPECT_EQ(errorOf([] { slotFilePath("g", SlotFile::Record, 4); }), 52);
}

// Pins the bytes on disk. The slot is never loaded here, so the cells may hold values outside what
// play leaves, chosen to show up a wrong byte order or a wrong place: 0x1234 written high byte
// first would read back as 0x3412.
TEST(SlotFiles, SaveWritesExactFilesAndNothingElse) {
  test::ScratchDirectory dir;
  Sample s = sampleCity(0);
  s.city.cityMap.at(0, 0, 0) = 0x1234;
  s.city.cityMap.at(1, 0, 0) = -2;
  s.city.cityMap.at(0, 0, 1) = 0x0A0B;
  s.city.fieldMap.at(111, 111, 1) = -32768;
  save(dir.path(), 2, s);

  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"QVLA2.SAV", "QVLB2.SAV", "QVMA2.SAV",
                                                        "QVSTA2.SAV", "QVCRC2.SAV", "QVHIS2.SAV"}));
  std::string cityMap = fileBytes(fileOf(dir, SlotFile::CityMap, 2));
  // 7 header bytes, then 2 planes of 112 x 112 words of 2 bytes: 7 + 50176 = 50183.
  ASSERT_EQ(cityMap.size(), 50183u);
  // The header is a BSAVE one: the byte FD, segment and offset (both 0 here), then the data
  // length, low byte first, so 00 C4 is 0xC400 = 50176. The string is built with an explicit
  // length because it contains zero bytes, which would otherwise end it early.
  EXPECT_EQ(cityMap.substr(0, 7), std::string("\xFD\0\0\0\0\x00\xC4", 7));
  EXPECT_EQ(wordAt(cityMap, 7), 0x1234);
  EXPECT_EQ(wordAt(cityMap, 9), -2);
  // The first word of plane 1, straight after the 12544 words of plane 0: 7 + 2 * 12544 = 25095.
  EXPECT_EQ(wordAt(cityMap, 25095), 0x0A0B);
  // A cell lies at word (plane * 112 + y) * 112 + x, so x runs fastest, then y, then the plane.
  // This is cell x 30, y 20 of plane 1; swapping x and y here would read another cell.
  EXPECT_EQ(wordAt(cityMap, 7 + 2 * ((1 * 112 + 20) * 112 + 30)), s.city.cityMap.at(30, 20, 1));

  std::string fieldMap = fileBytes(fileOf(dir, SlotFile::FieldMap, 2));
  ASSERT_EQ(fieldMap.size(), 50183u);
  // The last word of the file, cell (111, 111) of plane 1: 7 + 2 * 25087 = 50181. The value -32768
  // is the lowest a 16-bit word holds, and it is written unchanged.
  EXPECT_EQ(wordAt(fieldMap, 50181), -32768);
  EXPECT_EQ(wordAt(fieldMap, 7 + 2 * (5 * 112 + 6)), s.city.fieldMap.at(6, 5, 0));

  std::string miniMap = fileBytes(fileOf(dir, SlotFile::MiniMap, 2));
  ASSERT_EQ(miniMap.size(), 8657u);
  // The length field at byte 5 counts the data without the header: 8657 - 7 = 8650.
  EXPECT_EQ(wordAt(miniMap, 5), 8650);
  EXPECT_EQ(wordAt(miniMap, 7), 112);
  EXPECT_EQ(wordAt(miniMap, 9), 112);
  // The picture's words are unsigned in memory while the expected value is compared as a signed
  // word, hence the cast; the bits are the same.
  EXPECT_EQ(wordAt(miniMap, 7 + 2 * 100), static_cast<int16_t>(s.miniMap[100]));
  // The sample fills words 0 to 3137, which is 6276 bytes. The remaining 8650 - 6276 = 2374 bytes
  // of the data must be written as zeros, not left out.
  EXPECT_EQ(miniMap.substr(7 + 6276), std::string(2374, '\0'));

  // The water balance (15) comes before the power balance (-40), and the wait factor (5) sits
  // between the frame position and the date. The name is quoted because it contains a comma, which
  // would otherwise split it into two fields.
  EXPECT_EQ(fileBytes(fileOf(dir, SlotFile::Record, 2)),
            "\"" + s.city.cityName + "\",1,12345,860,15,-40,-7,85,89,597,137,5,2004,11,29\r\n");
}

// Loading takes two steps: readSlot gets only a directory and a slot number and returns the
// contents, then applySlot copies them into the running game. The running state is therefore
// untouched until the whole slot has been read and checked.
TEST(SlotFiles, LoadRestoresWhatWasSavedAndNothingElse) {
  test::ScratchDirectory dir;
  const Sample saved = sampleCity(3);
  save(dir.path(), 3, saved);

  Sample running = sampleCity(8);
  running.city.cityName = "other";
  // These values differ from those of the saved sample, whose tick counter is 9, so a load that
  // overwrote them would be noticed. Neither is part of a slot; the game keeps its own across a
  // load.
  running.city.tickCounter = 71;
  running.city.randomState = 4242;
  running.view = ViewState{1, 2, 513, 50, 520, 60, 1, 1, 22, 7, 9, 12, 1};
  const ViewState before = running.view;

  auto contents = readSlot(dir.path(), 3);
  applySlot(*contents, running.city, running.view, running.miniMap);

  EXPECT_EQ(running.city.cityMap.words, saved.city.cityMap.words);
  EXPECT_EQ(running.city.fieldMap.words, saved.city.fieldMap.words);
  EXPECT_EQ(running.miniMap, saved.miniMap);
  EXPECT_EQ(running.city.cityName, saved.city.cityName);
  EXPECT_EQ(running.city.funds, saved.city.funds);
  EXPECT_EQ(running.city.population, saved.city.population);
  EXPECT_EQ(running.city.powerBalance, saved.city.powerBalance);
  EXPECT_EQ(running.city.waterBalance, saved.city.waterBalance);
  EXPECT_EQ(running.city.monthlyIncome, saved.city.monthlyIncome);
  EXPECT_EQ(running.city.year, saved.city.year);
  EXPECT_EQ(running.city.month, saved.city.month);
  EXPECT_EQ(running.city.day, saved.city.day);
  EXPECT_EQ(running.city.waitFactor, saved.city.waitFactor);
  EXPECT_EQ(running.view.viewX, 85);
  EXPECT_EQ(running.view.viewY, 89);
  EXPECT_EQ(running.view.frameX, 597);
  EXPECT_EQ(running.view.frameY, 137);
  // Left as they were.
  EXPECT_EQ(running.city.tickCounter, 71);
  EXPECT_EQ(running.city.randomState, 4242u);
  EXPECT_EQ(running.view.hoverX, before.hoverX);
  EXPECT_EQ(running.view.hoverY, before.hoverY);
  EXPECT_EQ(running.view.hoverShown, before.hoverShown);
  EXPECT_EQ(running.view.toolActive, before.toolActive);
  EXPECT_EQ(running.view.selectedType, before.selectedType);
  EXPECT_EQ(running.view.selectedRow, before.selectedRow);
  EXPECT_EQ(running.view.hiCol, before.hiCol);
  EXPECT_EQ(running.view.hiRow, before.hiRow);
  EXPECT_EQ(running.view.hiShown, before.hiShown);
}

// A damage done to slot 1 of a directory, and a case of it: the error number it is refused with.
using Damage = std::function<void(const test::ScratchDirectory&)>;
struct DamageCase {
  const char* what;
  Damage damage;
  // As the cases below use them: 53 for a missing block file, 54 for contents that break the form
  // or range, 62 for a record that ends before its last field, 6 for a number too large for its
  // field, and 72 (kDiskMediaError) for a slot that counts as damaged.
  int error;
};

// Rewrites the record of slot 1 with one value changed.
Damage recordWith(std::function<void(SaveRecord&)> change) {
  // The callback is captured by value because the returned damage runs long after this function
  // has ended. The record is parsed, changed and formatted again, so the text stays well formed
  // and only the changed value can be the cause of a refusal.
  return [change](const test::ScratchDirectory& dir) {
    SaveRecord r = readSaveRecord(fileOf(dir, SlotFile::Record, 1));
    change(r);
    putFile(fileOf(dir, SlotFile::Record, 1), formatSaveRecord(r));
  };
}

Damage removed(SlotFile file) {
  return
      [file](const test::ScratchDirectory& dir) { std::filesystem::remove(fileOf(dir, file, 1)); };
}

Damage shortened(SlotFile file, size_t bytes) {
  return [file, bytes](const test::ScratchDirectory& dir) {
    std::string data = fileBytes(fileOf(dir, file, 1));
    // Cuts from the end. On a record ending in "29\r\n", 4 bytes take the day and the line end and
    // leave the comma before it, while 1 byte takes only the line feed. More bytes than the file
    // holds would make the subtraction wrap round.
    putFile(fileOf(dir, file, 1), data.substr(0, data.size() - bytes));
  };
}

// Puts one 16-bit word at a word index of a block file's data.
Damage wordSet(SlotFile file, size_t word, int value) {
  return [file, word, value](const test::ScratchDirectory& dir) {
    std::string data = fileBytes(fileOf(dir, file, 1));
    // Words start after the 7-byte header and are stored low byte first, so word n occupies bytes
    // 7 + 2n and 8 + 2n. Negative values work as two's complement: -9 is FFF7 and is written as F7
    // FF. An index past the end makes at() throw.
    data.at(7 + 2 * word) = static_cast<char>(value & 0xFF);
    data.at(8 + 2 * word) = static_cast<char>((value >> 8) & 0xFF);
    putFile(fileOf(dir, file, 1), data);
  };
}

TEST(SlotFiles, DamagedSlotsAreRefusedWithTheirErrorNumber) {
  const DamageCase cases[] = {
      {"city map missing", removed(SlotFile::CityMap), 53},
      {"field map missing", removed(SlotFile::FieldMap), 53},
      {"mini-map missing", removed(SlotFile::MiniMap), 53},
      // Beside the other files: a damaged slot, refused as damage.
      {"record missing", removed(SlotFile::Record), 72},
      {"city map one byte short", shortened(SlotFile::CityMap, 1), 54},
      {"field map one byte short", shortened(SlotFile::FieldMap, 1), 54},
      {"mini-map one byte short", shortened(SlotFile::MiniMap, 1), 54},
      {"record without its last field", shortened(SlotFile::Record, 4), 62},
      {"city map with a shorter length field",
       [](const test::ScratchDirectory& dir) {
         // The length field says 4 and 4 bytes follow, so the file agrees with itself; it is
         // refused because a city map must have exactly its full size.
         putFile(fileOf(dir, SlotFile::CityMap, 1), std::string("\xFD\0\0\0\0\x04\0abcd", 11));
       },
       54},
      {"tile type 34", wordSet(SlotFile::CityMap, 50 * 112 + 50, 34), 54},
      {"tile type -1", wordSet(SlotFile::CityMap, 60 * 112 + 9, -1), 54},
      {"land on the sea border", wordSet(SlotFile::CityMap, 2 * 112 + 50, 1), 54},
      // The innermost sea cell of each border, right beside the island's land (4..107).
      {"land on the left border", wordSet(SlotFile::CityMap, 60 * 112 + 3, 1), 54},
      {"land on the right border", wordSet(SlotFile::CityMap, 60 * 112 + 108, 1), 54},
      {"land on the top border", wordSet(SlotFile::CityMap, 3 * 112 + 60, 1), 54},
      {"land on the bottom border", wordSet(SlotFile::CityMap, 108 * 112 + 60, 1), 54},
      {"mini-map 111 wide", wordSet(SlotFile::MiniMap, 0, 111), 54},
      {"mini-map 113 high", wordSet(SlotFile::MiniMap, 1, 113), 54},
      {"view x 86", recordWith([](SaveRecord& r) {
         // The frame must stay at view x + 512, so it moves along to 598. With the old 597 the
         // slot would be refused for the mismatch, and the limit of 85 on view x would go
         // untested.
         r.viewX = 86;
         r.frameX = 598;
       }),
       54},
      {"view y -1", recordWith([](SaveRecord& r) {
         // The frame must stay at view y + 48, so -1 goes with 47, leaving the negative view as
         // the only thing wrong.
         r.viewY = -1;
         r.frameY = 47;
       }),
       54},
      {"frame x off the view", recordWith([](SaveRecord& r) { r.frameX = 513; }), 54},
      {"frame y off the view", recordWith([](SaveRecord& r) { r.frameY = 100; }), 54},
      {"month 13", recordWith([](SaveRecord& r) { r.month = 13; }), 54},
      {"month 0", recordWith([](SaveRecord& r) { r.month = 0; }), 54},
      {"day 31", recordWith([](SaveRecord& r) { r.day = 31; }), 54},
      {"day 0", recordWith([](SaveRecord& r) { r.day = 0; }), 54},
      {"marker of an empty slot", recordWith([](SaveRecord& r) { r.savedMarker = 0; }), 72},
      // Beyond what play leaves on a plane (plane_ranges_test.cpp has the figures).
      {"land value 3241", wordSet(SlotFile::CityMap, 12544 + 50 * 112 + 50, 3241), 54},
      {"land value -10", wordSet(SlotFile::CityMap, 12544 + 4 * 112 + 9, -10), 54},
      {"land value 32767 on the sea", wordSet(SlotFile::CityMap, 12544 + 111, 32767), 54},
      {"transport 244", wordSet(SlotFile::FieldMap, 70 * 112 + 20, 244), 54},
      {"transport -1", wordSet(SlotFile::FieldMap, 0, -1), 54},
      {"jobs 31958", wordSet(SlotFile::FieldMap, 12544 + 30 * 112 + 30, 31958), 54},
      {"jobs -32767", wordSet(SlotFile::FieldMap, 12544 + 107 * 112 + 107, -32767), 54},
      {"overflowing integer",
       [](const test::ScratchDirectory& dir) {
         // The oversized value is the wait factor: 99999 does not fit a 16-bit integer. The other
         // fields are valid, with the frame at 512, 48 to match a view at 0, 0.
         putFile(fileOf(dir, SlotFile::Record, 1),
                 "\"X\",1,0,0,0,0,0,0,0,512,48,99999,2000,1,1\r\n");
       },
       6},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDirectory dir;
    save(dir.path(), 1, sampleCity(1));
    // The manifest stays in place and no longer matches the damaged file, yet most cases expect an
    // error other than 72. So a fault of form must be reported ahead of the manifest's
    // disagreement; swapping those two checks would turn these numbers into 72.
    c.damage(dir);
    EXPECT_EQ(errorOf([&] { readSlot(dir.path(), 1); }), c.error);
  }
}

// Without a manifest the record is read tolerantly; with one, it is not the record saved.
TEST(SlotFiles, RecordThatLostItsLastByteStillLoadsWithoutAManifest) {
  test::ScratchDirectory dir;
  const Sample s = sampleCity(2);
  save(dir.path(), 1, s);
  shortened(SlotFile::Record, 1)(dir);  // CR alone ends the line
  // The manifest records the size and CRC of the record as written, so even a lost line feed
  // counts as damage while the manifest is there.
  EXPECT_EQ(errorOf([&] { readSlot(dir.path(), 1); }), kDiskMediaError);
  std::filesystem::remove(manifestPath(dir.path(), 1));
  EXPECT_EQ(readSlot(dir.path(), 1)->record, recordOfCity(s.city, s.view));
}

// The edges of each plane's range load (a slot without a manifest, made by hand).
TEST(SlotFiles, PlanesAtTheEdgesOfTheirRangesLoad) {
  // Counterparts of the refused values above: 3240 against 3241, -9 against -10, 243 against 244,
  // 0 against -1 and 31957 against 31958. A change to a range has to move both tables.
  const Damage edges[] = {
      wordSet(SlotFile::CityMap, 12544 + 50 * 112 + 50, 3240),
      wordSet(SlotFile::CityMap, 12544 + 50 * 112 + 51, -9),
      wordSet(SlotFile::FieldMap, 70 * 112 + 20, 243),
      wordSet(SlotFile::FieldMap, 70 * 112 + 21, 0),
      wordSet(SlotFile::FieldMap, 12544 + 30 * 112 + 30, 31957),
      wordSet(SlotFile::FieldMap, 12544 + 30 * 112 + 31, -31958),
  };
  test::ScratchDirectory dir;
  save(dir.path(), 1, sampleCity(1));
  // The edits would not match the manifest, and the load would be refused for that before the
  // ranges could be shown to accept them.
  std::filesystem::remove(manifestPath(dir.path(), 1));
  // All the edges go into the same slot, each in a cell of its own, so a single load has to accept
  // them together.
  for (const Damage& edge : edges) edge(dir);
  const auto contents = readSlot(dir.path(), 1);
  EXPECT_EQ(contents->cityMap.at(50, 50, 1), 3240);
  EXPECT_EQ(contents->fieldMap.at(31, 30, 1), -31958);
}

// Records that cannot be read beside the other files of a save: listed as damaged (never as an
// empty slot), refused as damage naming the record, and a save over the slot asks nothing more.
TEST(SlotFiles, ASlotWhoseRecordCannotBeReadIsListedAsDamaged) {
  auto recordAs = [](std::function<std::string(std::string)> change) -> Damage {
    // Works on the raw text, unlike recordWith, because most of these records could not be
    // produced by formatting a valid one.
    return [change](const test::ScratchDirectory& dir) {
      const auto path = fileOf(dir, SlotFile::Record, 1);
      putFile(path, change(fileBytes(path)));
    };
  };
  auto flipped = [&](size_t at, int bit) {
    return recordAs([=](std::string bytes) {
      bytes.at(at) ^= static_cast<char>(1 << bit);
      return bytes;
    });
  };
  struct Case {
    const char* what;
    Damage damage;
  };
  std::vector<Case> cases = {
      {"deleted", removed(SlotFile::Record)},
      {"cut to 7 bytes", recordAs([](std::string b) { return b.substr(0, 7); })},
      {"cut to nothing", recordAs([](std::string) { return std::string(); })},
      {"garbage", recordAs([](std::string b) { return std::string(b.size(), '\x9F'); })},
      {"sparse", recordAs([](std::string b) { return std::string(b.size(), '\0'); })},
      {"the marker 0", recordAs([](std::string b) { return b.replace(b.find(",1,"), 3, ",0,"); })},
      {"a directory in its place",
       [](const test::ScratchDirectory& dir) {
         std::filesystem::remove(fileOf(dir, SlotFile::Record, 1));
         std::filesystem::create_directory(fileOf(dir, SlotFile::Record, 1));
       }},
  };
  // Every bit of the closing quote, the comma and the marker ("ＱＶ",1, : bytes 5 to 7).
  for (size_t at = 5; at <= 7; ++at) {
    // Three bytes of eight bits give 24 cases on top of the seven above. The positions hold only
    // for this name: a quote at byte 0, two full-width characters of two bytes each at 1 to 4,
    // then quote, comma and marker.
    for (int bit = 0; bit < 8; ++bit) cases.push_back({"a flipped bit", flipped(at, bit)});
  }
  for (bool manifest : {true, false}) {
    for (size_t n = 0; n < cases.size(); ++n) {
      const Case& c = cases[n];
      SCOPED_TRACE(std::string(c.what) + " #" + std::to_string(n) +
                   (manifest ? ", with the manifest" : ", without it"));
      test::ScratchDirectory dir;
      Sample s = sampleCity(1);
      // Replaces the sample's usual name so that the byte positions used by the flips are right.
      s.city.cityName = toSjis("ＱＶ");
      save(dir.path(), 1, s);
      if (!manifest) std::filesystem::remove(manifestPath(dir.path(), 1));
      c.damage(dir);
      const ListedSlot listed = listedSlot(dir.path(), 1);
      // A flip that leaves a readable record of a save lists it; its load is still refused.
      if (listed.marker != 1 || !manifest) {
        EXPECT_TRUE(listed.damaged) << listed.name;
      }
      const FatalError error = test::errorThrownBy([&] { readSlot(dir.path(), 1); });
      EXPECT_EQ(error.number, kDiskMediaError);
      // The path is checked only when the listing blames the record; in the other cases just the
      // error number is pinned.
      if (listed.damaged) {
        EXPECT_EQ(error.path, fileOf(dir, SlotFile::Record, 1).string());
      }
      // A file cannot be renamed over a directory, so the save that follows could not succeed in
      // this case.
      if (std::filesystem::is_directory(fileOf(dir, SlotFile::Record, 1))) continue;
      const Sample next = sampleCity(4);
      save(dir.path(), 1, next);
      EXPECT_FALSE(listedSlot(dir.path(), 1).damaged);
      EXPECT_EQ(readSlot(dir.path(), 1)->record, recordOfCity(next.city, next.view));
    }
  }
}

// Snapshot of a slot's four files (empty text for a file that is not there).
std::array<std::string, 4> slotBytes(const test::ScratchDirectory& dir, int slot) {
  std::array<std::string, 4> bytes;
  const SlotFile files[] = {SlotFile::CityMap, SlotFile::FieldMap, SlotFile::MiniMap,
                            SlotFile::Record};
  for (size_t i = 0; i < 4; ++i) {
    auto path = fileOf(dir, files[i], slot);
    // A missing file, or a directory standing in its place, stays as empty text, so snapshots can
    // also be compared while an obstacle is there. The manifest and the history are not covered;
    // tests that care about them look separately.
    if (std::filesystem::is_regular_file(path)) bytes[i] = fileBytes(path);
  }
  return bytes;
}

TEST(SlotFiles, FailedSaveLeavesTheOldSlotAsItWas) {
  using Obstacle = std::function<void(const test::ScratchDirectory&)>;
  auto directoryAt = [](SlotFile file, bool temporary) -> Obstacle {
    return [=](const test::ScratchDirectory& dir) {
      auto path = fileOf(dir, file, 2);
      if (temporary) path = temporaryPath(path);
      std::filesystem::remove(path);
      // The directory gets something inside so that it cannot be removed like an empty one or
      // replaced by a rename. The remove before it is needed because a directory cannot be created
      // where a file stands; it does nothing if there is none.
      std::filesystem::create_directories(path / "inside");
    };
  };
  // The disk fills at the file's temporary, for the save alone.
  auto diskFullAt = [](SlotFile file) -> std::string {
    // Only the bare file name is wanted, for example QVMA2.SAV.tmp, since that is how the full
    // disk picks the file whose writes fail.
    return temporaryPath(slotFilePath("", file, 2)).filename().string();
  };
  struct Case {
    const char* what;
    Obstacle obstacle;
    int error;
    std::set<std::string> leftOver;  // the obstacle itself
    std::string fullDiskFor;
  };
  const Case cases[] = {
      {"first file cannot be created",
       directoryAt(SlotFile::CityMap, true),
       75,
       {"QVLA2.SAV.tmp"},
       ""},
      {"third file cannot be created",
       directoryAt(SlotFile::MiniMap, true),
       75,
       {"QVMA2.SAV.tmp"},
       ""},
      {"disk full on the mini-map", nullptr, 61, {}, diskFullAt(SlotFile::MiniMap)},
      {"disk full on the record", nullptr, 61, {}, diskFullAt(SlotFile::Record)},
      {"second file cannot be renamed into place",
       directoryAt(SlotFile::FieldMap, false),
       75,
       {},
       ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDirectory dir;
    save(dir.path(), 2, sampleCity(1));
    save(dir.path(), 1, sampleCity(5));
    // The full-disk cases have no obstacle, and calling an empty std::function would throw.
    if (c.obstacle) c.obstacle(dir);
    // Taken after the obstacle is set up, so the field map replaced by a directory is empty text
    // both before and after. Slot 1 is compared too, because a failed save must not touch its
    // neighbours.
    const auto before2 = slotBytes(dir, 2);
    const auto before1 = slotBytes(dir, 1);
    const auto namesBefore = namesIn(dir.path());

    {
      // The disk is full only while this object lives, and the inner block ends it before the
      // files are read back. It is left empty for the cases that use an obstacle.
      std::optional<test::FullDiskFor> full;
      if (!c.fullDiskFor.empty()) full.emplace(c.fullDiskFor);
      EXPECT_EQ(errorOf([&] { save(dir.path(), 2, sampleCity(4)); }), c.error);
    }
    EXPECT_EQ(slotBytes(dir, 2), before2);
    EXPECT_EQ(slotBytes(dir, 1), before1);
    std::set<std::string> expected = {"QVLA1.SAV",  "QVLB1.SAV", "QVMA1.SAV", "QVSTA1.SAV",
                                      "QVLA2.SAV",  "QVLB2.SAV", "QVMA2.SAV", "QVSTA2.SAV",
                                      "QVCRC1.SAV", "QVHIS1.SAV", "QVCRC2.SAV", "QVHIS2.SAV"};
    // Only an obstacle at a temporary's path adds a name. The directory in place of the field map
    // is called QVLB2.SAV, which is in the set already. Any other temporary left by the failed
    // save would make the sets differ.
    expected.insert(c.leftOver.begin(), c.leftOver.end());
    EXPECT_EQ(namesIn(dir.path()), expected);
  }
}

TEST(SlotFiles, SaveIntoAnUnwritableDirectoryCreatesNothing) {
  test::ScratchDirectory dir;
  putFile(dir / "plain", "x");
  Sample s = sampleCity(0);
  // A plain file where the directory should be and a directory that does not exist give the same
  // error 76. A save never creates the directory itself.
  EXPECT_EQ(errorOf([&] { save(dir / "plain", 1, s); }), 76);
  EXPECT_EQ(errorOf([&] { save(dir / "missing", 1, s); }), 76);
  EXPECT_EQ(namesIn(dir.path()), std::set<std::string>{"plain"});
}

TEST(SlotFiles, SavingOverAnOldSlotReplacesEveryFile) {
  test::ScratchDirectory dir;
  save(dir.path(), 1, sampleCity(1));
  // A stray temporary at the very path the next save uses must neither stop that save nor survive
  // it, which the list of names at the end confirms.
  putFile(temporaryPath(fileOf(dir, SlotFile::Record, 1)), "left by a crash");
  const Sample newer = sampleCity(6);
  save(dir.path(), 1, newer);
  auto contents = readSlot(dir.path(), 1);
  EXPECT_EQ(contents->cityMap.words, newer.city.cityMap.words);
  EXPECT_EQ(contents->record.funds, newer.city.funds);
  EXPECT_EQ(namesIn(dir.path()), (std::set<std::string>{"QVLA1.SAV", "QVLB1.SAV", "QVMA1.SAV",
                                                        "QVSTA1.SAV", "QVCRC1.SAV", "QVHIS1.SAV"}));
}

TEST(SlotFiles, TemporariesAreNeverListedOrLoaded) {
  test::ScratchDirectory dir;
  const Sample s = sampleCity(2);
  save(dir.path(), 1, s);
  for (SlotFile f : {SlotFile::CityMap, SlotFile::FieldMap, SlotFile::MiniMap, SlotFile::Record}) {
    putFile(temporaryPath(fileOf(dir, f, 1)), "half written");
    // Slot 2 holds nothing but temporaries, so it has to be listed as empty, while slot 1 must
    // still load its real files from beside them.
    putFile(temporaryPath(fileOf(dir, f, 2)), "half written");
  }
  EXPECT_EQ(readSlot(dir.path(), 1)->record, recordOfCity(s.city, s.view));
  EXPECT_EQ(listedSlot(dir.path(), 2).marker, 0);
  EXPECT_EQ(listedSlot(dir.path(), 2).name, emptySlotName());
}

TEST(SlotFiles, ListingTurnsUnreadableRecordsIntoEmptySlots) {
  test::ScratchDirectory dir;
  save(dir.path(), 1, sampleCity(0));
  // In slots 2 and 3 there is nothing but an unreadable record, so they count as empty. The same
  // kind of record beside the other files of a save is listed as damaged instead, so the listing
  // depends on what else the slot contains.
  putFile(dir / "QVSTA2.SAV", "\"only a name\"\r\n");
  std::filesystem::create_directory(dir / "QVSTA3.SAV");
  SlotSummary one = listedSlot(dir.path(), 1);
  EXPECT_EQ(one.name, sampleCity(0).city.cityName);
  EXPECT_EQ(one.marker, 1);
  for (int slot : {2, 3}) {
    SlotSummary s = listedSlot(dir.path(), slot);
    EXPECT_EQ(s.name, emptySlotName());
    EXPECT_EQ(s.marker, 0);
  }
  std::filesystem::remove_all(dir / "QVSTA3.SAV");
  EXPECT_EQ(listedSlot(dir.path(), 3).name, emptySlotName());
}

// The record of an empty slot has just two fields, the name and the marker 0. The name's size is
// counted in Shift-JIS bytes, where a full-width character takes two: 5 + 4 * 2 + 5 = 18.
TEST(SlotFiles, ShippedEmptySlotsShowTheEmptySlotName) {
  const std::filesystem::path assets = std::filesystem::path(QV_TEST_DATA) / ".." / "assets";
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    SCOPED_TRACE(slot);
    SlotSummary s = listedSlot(assets, slot);
    EXPECT_EQ(s.name, emptySlotName());
    EXPECT_EQ(s.marker, 0);
    EXPECT_EQ(fileBytes(slotFilePath(assets, SlotFile::Record, slot)),
              "\"" + emptySlotName() + "\",0\r\n");
  }
  // 18 columns: five blanks, four full-width characters, five blanks.
  EXPECT_EQ(emptySlotName().size(), 18u);
}

TEST(SlotFiles, AnImportKeepsTheBroughtFilesByteForByte) {
  test::ScratchDirectory source;
  test::ScratchDirectory game;
  save(source.path(), 1, sampleCity(3));
  // Brought as the four files alone, the record written by another hand: read as the game
  // reads records, kept as it was brought.
  std::filesystem::remove(manifestPath(source.path(), 1));
  // The record has blanks around a comma and after a number, and an extra field 9 at the end. Its
  // funds are 12345, while sample 3 was saved with 12348, so the value read back later shows that
  // the record came from this text.
  putFile(
      fileOf(source, SlotFile::Record, 1),
      "\"" + toSjis(" 湖畔,市") + "\" , 1,12345 ,860,15,-40,-7,85,89,597,137,5,2004,11,29,9\r\n");
  save(game.path(), 1, sampleCity(7));
  save(game.path(), 2, sampleCity(8));
  const auto otherSlot = slotBytes(game, 2);

  importSlot(game.path(), 1, source.path());
  // Compares raw bytes, so an import that parsed the record and wrote it out again would fail here
  // by losing the blanks and the extra field.
  EXPECT_EQ(slotBytes(game, 1), slotBytes(source, 1));
  EXPECT_EQ(slotBytes(game, 2), otherSlot);
  EXPECT_EQ(readSlot(game.path(), 1)->record.funds, 12345);
  EXPECT_EQ(
      namesIn(game.path()),
      (std::set<std::string>{"QVLA1.SAV", "QVLB1.SAV", "QVMA1.SAV", "QVSTA1.SAV", "QVCRC1.SAV", "QVHIS1.SAV",
                             "QVLA2.SAV", "QVLB2.SAV", "QVMA2.SAV", "QVSTA2.SAV", "QVCRC2.SAV", "QVHIS2.SAV"}));
  // The import is the slot's save now: its manifest describes the brought files.
  EXPECT_EQ(checkSlot(game.path(), 1).state, SlotState::Whole);
}

TEST(SlotFiles, ADamagedImportIsRefusedAndTheSlotIsAsItWas) {
  const DamageCase cases[] = {
      {"city map missing", removed(SlotFile::CityMap), 53},
      {"mini-map one byte short", shortened(SlotFile::MiniMap, 1), 54},
      {"record without its last field", shortened(SlotFile::Record, 4), 62},
      {"tile type 34", wordSet(SlotFile::CityMap, 50 * 112 + 50, 34), 54},
      {"land on the sea border", wordSet(SlotFile::CityMap, 2 * 112 + 50, 1), 54},
      {"view x 86", recordWith([](SaveRecord& r) {
         r.viewX = 86;
         r.frameX = 598;
       }),
       54},
      // Beside the three other files: a damaged slot.
      {"a record of an empty slot",
       [](const test::ScratchDirectory& dir) {
         // Quoted name and marker 0, the same text as a shipped empty slot, but here the three
         // block files are present.
         putFile(fileOf(dir, SlotFile::Record, 1), "\"" + emptySlotName() + "\",0\r\n");
       },
       72},
      {"a land value beyond play", wordSet(SlotFile::CityMap, 12544 + 50 * 112 + 50, -32768), 54},
      {"a file far too long",
       [](const test::ScratchDirectory& dir) {
         std::string data = fileBytes(fileOf(dir, SlotFile::Record, 1));
         // Appends 2 << 20 = 2097152 blanks, 2 MiB, to an otherwise valid record; the import must
         // refuse it, not copy it.
         putFile(fileOf(dir, SlotFile::Record, 1), data + std::string(2 << 20, ' '));
       },
       54},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDirectory source;
    test::ScratchDirectory game;
    save(source.path(), 1, sampleCity(1));
    // Without its manifest the source has only the checks of form to catch the damage, so each
    // error number comes from those.
    std::filesystem::remove(manifestPath(source.path(), 1));
    c.damage(source);
    save(game.path(), 1, sampleCity(2));
    const auto before = slotBytes(game, 1);
    // Kept separately because slotBytes leaves the manifest out. A manifest replaced by a refused
    // import would no longer describe the old files, and the slot would stop loading.
    const std::string manifest = fileBytes(manifestPath(game.path(), 1));
    EXPECT_EQ(errorOf([&] { importSlot(game.path(), 1, source.path()); }), c.error);
    EXPECT_EQ(slotBytes(game, 1), before);
    EXPECT_EQ(fileBytes(manifestPath(game.path(), 1)), manifest);
    EXPECT_EQ(namesIn(game.path()), (std::set<std::string>{"QVLA1.SAV", "QVLB1.SAV", "QVMA1.SAV",
                                                           "QVSTA1.SAV", "QVCRC1.SAV", "QVHIS1.SAV"}));
  }
}

TEST(SlotFiles, AnImportThatCannotBeWrittenLeavesTheSlotAsItWas) {
  test::ScratchDirectory source;
  test::ScratchDirectory game;
  save(source.path(), 3, sampleCity(1));
  save(game.path(), 3, sampleCity(2));
  const auto before = slotBytes(game, 3);
  {
    // The source is sound this time and the writing fails, at the record's temporary. The limit
    // lasts only for this block, and afterwards the old files must be back to the byte with no
    // temporary beside them.
    const test::FullDiskFor full(
        temporaryPath(fileOf(game, SlotFile::Record, 3)).filename().string());
    EXPECT_EQ(errorOf([&] { importSlot(game.path(), 3, source.path()); }), 61);
  }
  EXPECT_EQ(slotBytes(game, 3), before);
  EXPECT_EQ(namesIn(game.path()), (std::set<std::string>{"QVLA3.SAV", "QVLB3.SAV", "QVMA3.SAV",
                                                         "QVSTA3.SAV", "QVCRC3.SAV", "QVHIS3.SAV"}));
}

}  // namespace
}  // namespace qv
