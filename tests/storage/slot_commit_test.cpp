// The manifest beside a slot's files: what it holds, what a load makes of a slot that disagrees
// with it (damage refused, a slot put there from elsewhere loaded), and saves over such slots.
#include "storage/slot_commit.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <functional>
#include <random>
#include <string>

#include "platform/checksum.h"
#include "platform/errors.h"
#include "platform/sjis.h"
#include "storage/files_for_tests.h"
#include "storage/sample_city.h"
#include "storage/save_record.h"
#include "storage/slot_files.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::fileBytes;
using test::putFile;
using test::Sample;
using test::sampleCity;

void save(const fs::path& dir, int slot, const Sample& s) {
  saveSlot(dir, slot, s.city, s.view, s.miniMap, &s.history);
}

std::string hexCrc(const std::string& bytes) {
  char text[9];
  std::snprintf(
      text, sizeof text, "%08X",
      static_cast<unsigned>(crc32Of(std::as_bytes(std::span(bytes.data(), bytes.size())))));
  return text;
}

TEST(SlotManifest, DescribesEveryFileOfTheSaveItCommits) {
  test::ScratchDirectory dir;
  save(dir.path(), 2, sampleCity(4));
  std::string expected = "QVCRC 1\r\n";
  for (const char* name : {"QVLA", "QVLB", "QVMA", "QVHIS", "QVSTA"}) {
    const std::string bytes = fileBytes(dir / (std::string(name) + "2.SAV"));
    expected +=
        std::string(name) + " " + std::to_string(bytes.size()) + " " + hexCrc(bytes) + "\r\n";
  }
  EXPECT_EQ(fileBytes(dir / "QVCRC2.SAV"), expected);
  const auto parsed = parseManifest(expected);
  ASSERT_TRUE(parsed.has_value());
  EXPECT_EQ(formatManifest(*parsed), expected);
  EXPECT_EQ((*parsed)[0].size, 50183u);
  EXPECT_EQ((*parsed)[2].size, 8657u);
}

TEST(SlotManifest, ATextThatIsNotExactlyAManifestIsRefused) {
  const std::string good =
      "QVCRC 1\r\nQVLA 50183 0000ABCD\r\nQVLB 50183 FFFFFFFF\r\nQVMA 8657 12345678\r\n"
      "QVSTA 59 9ABCDEF0\r\n";
  ASSERT_TRUE(parseManifest(good).has_value());
  auto replaced = [&](const std::string& from, const std::string& to) {
    std::string text = good;
    text.replace(text.find(from), from.size(), to);
    return text;
  };
  const std::string bad[] = {
      "",
      good.substr(0, good.size() - 2),  // the last line end missing
      good + "\r\n",                    // more after the last line
      replaced("QVCRC 1", "QVCRC 2"),   // another format
      replaced("QVLB", "QVLA"),         // the files out of order
      replaced(" 8657 ", " -8657 "),    // a size that is no size
      replaced(" 8657 ", "  8657 "),
      replaced("12345678", "1234567"),  // a CRC of seven digits
      replaced("12345678", "1234567G"),
      replaced("\r\nQVMA", "\nQVMA"),
  };
  for (const std::string& text : bad) {
    SCOPED_TRACE(text);
    EXPECT_FALSE(parseManifest(text).has_value());
  }
}

// Changes one byte of a file of slot 1 so that the slot still passes every check of its form:
// only the manifest can tell.
struct Damage {
  const char* what;
  SlotFile file;
  size_t offset;
  char value;
};

// Offsets of a value in each file of sampleCity(1) saved in slot 1.
constexpr size_t cellWord(int plane, int x, int y) {
  return 7 + 2 * ((static_cast<size_t>(plane) * 112 + y) * 112 + x);
}

const Damage kDamage[] = {
    {"a tile type of the city map", SlotFile::CityMap, cellWord(0, 50, 50), 2},
    {"a land value", SlotFile::CityMap, cellWord(1, 20, 30), 0x11},
    {"a transport value of the field map", SlotFile::FieldMap, cellWord(0, 60, 61), 0x42},
    {"a job count", SlotFile::FieldMap, cellWord(1, 7, 100) + 1, 0x00},
    {"a pixel of the mini-map", SlotFile::MiniMap, 7 + 2 * 700, 0x5A},
    {"a digit of the funds", SlotFile::Record, 0, '9'},  // offset found below
    {"a byte of the name", SlotFile::Record, 2, 'A'},
};

void applyDamage(const fs::path& dir, const Damage& d) {
  const fs::path path = slotFilePath(dir, d.file, 1);
  std::string bytes = fileBytes(path);
  size_t offset = d.offset;
  if (d.file == SlotFile::Record && offset == 0) offset = bytes.find(",12346,") + 3;
  ASSERT_NE(bytes.at(offset), d.value) << "the damage must change the byte";
  bytes.at(offset) = d.value;
  putFile(path, bytes);
}

TEST(SlotManifest, EveryFileDamagedInRangeIsRefusedNamingIt) {
  for (const Damage& d : kDamage) {
    SCOPED_TRACE(d.what);
    test::ScratchDirectory dir;
    save(dir.path(), 1, sampleCity(1));
    applyDamage(dir.path(), d);
    // Without the manifest the damaged slot would pass for a good one.
    const fs::path aside = dir / "aside";
    fs::copy_file(manifestPath(dir.path(), 1), aside);
    fs::remove(manifestPath(dir.path(), 1));
    ASSERT_NO_THROW(readSlot(dir.path(), 1));
    fs::rename(aside, manifestPath(dir.path(), 1));

    const FatalError error = test::errorThrownBy([&] { readSlot(dir.path(), 1); });
    EXPECT_EQ(error.number, kDiskMediaError);
    EXPECT_EQ(error.path, slotFilePath(dir.path(), d.file, 1).string());
    // The slot is left as it is for the player to see; it is still listed.
    EXPECT_EQ(listedSlot(dir.path(), 1).marker, 1);
  }
}

TEST(SlotManifest, TwoDamagedFilesAndADamagedManifestAreRefused) {
  struct Case {
    const char* what;
    std::function<void(const fs::path&)> damage;
    SlotFile named;  // the file the error names, or Record with `manifest` set
    bool manifest;
  };
  const Case cases[] = {
      {"city map and record",
       [](const fs::path& d) {
         applyDamage(d, kDamage[0]);
         applyDamage(d, kDamage[5]);
       },
       SlotFile::CityMap, false},
      {"a digit of the manifest",
       [](const fs::path& d) {
         std::string text = fileBytes(manifestPath(d, 1));
         char& digit = text.at(text.find("QVMA 8657 ") + 10);
         digit = digit == '0' ? '1' : '0';
         putFile(manifestPath(d, 1), text);
       },
       SlotFile::MiniMap, false},
      {"a manifest that is no manifest",
       [](const fs::path& d) { putFile(manifestPath(d, 1), "QVCRC 1\r\nrubbish\r\n"); },
       SlotFile::Record, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDirectory dir;
    save(dir.path(), 1, sampleCity(1));
    c.damage(dir.path());
    const FatalError error = test::errorThrownBy([&] { readSlot(dir.path(), 1); });
    EXPECT_EQ(error.number, kDiskMediaError);
    const fs::path named =
        c.manifest ? manifestPath(dir.path(), 1) : slotFilePath(dir.path(), c.named, 1);
    EXPECT_EQ(error.path, named.string());
  }
}

// A slot put there by hand: into a directory without a manifest it loads with the checks of its
// form; copied over a slot the game wrote, the old manifest left beside it vouches for none of
// the files and the slot is refused, until its own manifest is copied with it or the old one is
// deleted (as the README tells).
TEST(SlotManifest, ASlotCopiedInByHandLoadsWithItsManifestOrNone) {
  test::ScratchDirectory elsewhere;
  const Sample copied = sampleCity(7);
  save(elsewhere.path(), 1, copied);
  enum class Manifest { NoneThere, OldLeft, CopiedToo, OldDeleted };
  struct Case {
    const char* what;
    Manifest manifest;
    SlotState state;
  };
  const Case cases[] = {
      {"into a directory without one", Manifest::NoneThere, SlotState::Unlisted},
      {"over a save, its manifest left", Manifest::OldLeft, SlotState::Damaged},
      {"over a save, the manifest copied too", Manifest::CopiedToo, SlotState::Whole},
      {"over a save, its manifest deleted", Manifest::OldDeleted, SlotState::Unlisted},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::ScratchDirectory dir;
    if (c.manifest != Manifest::NoneThere) save(dir.path(), 1, sampleCity(2));
    for (SlotFile file : kSlotFiles) {
      fs::copy_file(slotFilePath(elsewhere.path(), file, 1), slotFilePath(dir.path(), file, 1),
                    fs::copy_options::overwrite_existing);
    }
    if (c.manifest == Manifest::CopiedToo) {
      fs::copy_file(manifestPath(elsewhere.path(), 1), manifestPath(dir.path(), 1),
                    fs::copy_options::overwrite_existing);
    }
    if (c.manifest == Manifest::OldDeleted) fs::remove(manifestPath(dir.path(), 1));
    EXPECT_EQ(checkSlot(dir.path(), 1).state, c.state);
    if (c.state == SlotState::Damaged) {
      const FatalError error = test::errorThrownBy([&] { readSlot(dir.path(), 1); });
      EXPECT_EQ(error.number, kDiskMediaError);
      EXPECT_EQ(error.path, slotFilePath(dir.path(), SlotFile::CityMap, 1).string());
      continue;
    }
    const auto contents = readSlot(dir.path(), 1);
    EXPECT_EQ(contents->record, recordOfCity(copied.city, copied.view));
    EXPECT_EQ(contents->cityMap.words, copied.city.cityMap.words);
    if (c.manifest == Manifest::CopiedToo) continue;
    // Such a slot still gets every check of its form.
    std::string record = fileBytes(slotFilePath(dir.path(), SlotFile::Record, 1));
    record.replace(record.find(",11,29"), 6, ",13,29");
    putFile(slotFilePath(dir.path(), SlotFile::Record, 1), record);
    EXPECT_EQ(test::errorThrownBy([&] { readSlot(dir.path(), 1); }).number, kBadFileMode);
  }
}

// Each of the four files damaged where its form still passes, the manifest kept: refused, naming
// the first. Then one bit flipped in each of the four files at random: never a city.
TEST(SlotManifest, FourFlippedFilesNeverLoad) {
  {
    test::ScratchDirectory dir;
    save(dir.path(), 1, sampleCity(1));
    for (const Damage& d : {kDamage[0], kDamage[2], kDamage[4], kDamage[5]}) {
      applyDamage(dir.path(), d);
    }
    const FatalError error = test::errorThrownBy([&] { readSlot(dir.path(), 1); });
    EXPECT_EQ(error.number, kDiskMediaError);
    EXPECT_EQ(error.path, slotFilePath(dir.path(), SlotFile::CityMap, 1).string());
  }
  test::ScratchDirectory pristine;
  save(pristine.path(), 1, sampleCity(1));
  std::array<std::string, kSlotFiles.size()> files;
  for (size_t i = 0; i < kSlotFiles.size(); ++i) {
    files[i] = fileBytes(slotFilePath(pristine.path(), kSlotFiles[i], 1));
  }
  std::minstd_rand random(25);
  for (int trial = 0; trial < 200; ++trial) {
    SCOPED_TRACE(trial);
    test::ScratchDirectory dir;
    fs::copy_file(manifestPath(pristine.path(), 1), manifestPath(dir.path(), 1));
    for (size_t i = 0; i < kSlotFiles.size(); ++i) {
      std::string bytes = files[i];
      bytes.at(random() % bytes.size()) ^= static_cast<char>(1 << (random() % 8));
      putFile(slotFilePath(dir.path(), kSlotFiles[i], 1), bytes);
    }
    const FatalError error = test::errorThrownBy([&] { readSlot(dir.path(), 1); });
    ASSERT_NE(error.number, 0) << "four damaged files loaded as a city";
  }
}

// A record whose opening quote became a blank reads back as a name with a quote at its end; only
// the bytes on the disk show that it is not the record saved.
TEST(SlotManifest, ARecordWithItsFirstQuoteBlankedIsRefused) {
  test::ScratchDirectory dir;
  Sample s = sampleCity(1);
  s.city.cityName = toSjis("ＱＶ");
  save(dir.path(), 1, s);
  const fs::path record = slotFilePath(dir.path(), SlotFile::Record, 1);
  std::string bytes = fileBytes(record);
  ASSERT_EQ(bytes.at(0), '"');
  bytes.at(0) = ' ';
  putFile(record, bytes);
  ASSERT_EQ(readSaveRecord(record).cityName, toSjis("ＱＶ") + "\"");
  const FatalError error = test::errorThrownBy([&] { readSlot(dir.path(), 1); });
  EXPECT_EQ(error.number, kDiskMediaError);
  EXPECT_EQ(error.path, record.string());
  EXPECT_EQ(checkSlot(dir.path(), 1).state, SlotState::Damaged);
}

TEST(SlotManifest, ASaveOverADamagedSlotMakesItWholeAgain) {
  test::ScratchDirectory dir;
  save(dir.path(), 1, sampleCity(1));
  applyDamage(dir.path(), kDamage[2]);
  ASSERT_EQ(checkSlot(dir.path(), 1).state, SlotState::Damaged);
  const Sample next = sampleCity(5);
  save(dir.path(), 1, next);
  EXPECT_EQ(checkSlot(dir.path(), 1).state, SlotState::Whole);
  EXPECT_EQ(readSlot(dir.path(), 1)->record, recordOfCity(next.city, next.view));
}

}  // namespace
}  // namespace qv
