// The history beside a slot's four files: saved in the same transaction and listed in its
// manifest, read back with the slot; a slot without one (saved before histories, or brought
// without one) loads with none and keeps the manifest it had; a damaged one is told.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "platform/errors.h"
#include "storage/files_for_tests.h"
#include "storage/history_file.h"
#include "storage/sample_city.h"
#include "storage/slot_commit.h"
#include "storage/slot_files.h"

namespace qv {
namespace {

namespace fs = std::filesystem;
using test::fileBytes;
using test::putFile;
using test::Sample;
using test::sampleCity;

void expectSameHistory(const History& a, const History& b) {
  ASSERT_EQ(a.months.size(), b.months.size());
  for (size_t i = 0; i < a.months.size(); ++i) {
    EXPECT_EQ(std::memcmp(&a.months[i], &b.months[i], sizeof(HistoryMonth)), 0) << i;
  }
}

TEST(SlotHistory, SavedWithTheCityAndReadBackWithIt) {
  test::ScratchDirectory dir;
  const Sample s = sampleCity(3);
  ASSERT_EQ(s.history.months.size(), 4u);
  saveSlot(dir.path(), 1, s.city, s.view, s.miniMap, &s.history);
  const std::string history = fileBytes(slotFilePath(dir.path(), SlotFile::History, 1));
  EXPECT_EQ(history.substr(0, 6), std::string("QVHIS\x01", 6));
  // Listed in the manifest, between the mini-map and the record.
  const std::string manifest = fileBytes(manifestPath(dir.path(), 1));
  EXPECT_NE(manifest.find("\r\nQVMA 8657 "), std::string::npos) << manifest;
  EXPECT_NE(manifest.find("\r\nQVHIS " + std::to_string(history.size()) + " "), std::string::npos)
      << manifest;
  EXPECT_LT(manifest.find("QVHIS"), manifest.find("QVSTA"));
  EXPECT_EQ(checkSlot(dir.path(), 1).state, SlotState::Whole);
  const auto contents = readSlot(dir.path(), 1);
  ASSERT_TRUE(contents->history);
  expectSameHistory(*contents->history, s.history);
}

TEST(SlotHistory, TheFourFilesAreTheSameWithOrWithoutIt) {
  test::ScratchDirectory with, without;
  const Sample s = sampleCity(5);
  saveSlot(with.path(), 2, s.city, s.view, s.miniMap, &s.history);
  saveSlot(without.path(), 2, s.city, s.view, s.miniMap);
  for (SlotFile file :
       {SlotFile::CityMap, SlotFile::FieldMap, SlotFile::MiniMap, SlotFile::Record}) {
    EXPECT_EQ(fileBytes(slotFilePath(with.path(), file, 2)),
              fileBytes(slotFilePath(without.path(), file, 2)));
  }
  // Without a history the slot is what it was before there were histories, manifest and all.
  EXPECT_FALSE(fs::exists(slotFilePath(without.path(), SlotFile::History, 2)));
  const std::string manifest = fileBytes(manifestPath(without.path(), 2));
  EXPECT_EQ(manifest.find("QVHIS"), std::string::npos) << manifest;
  EXPECT_EQ(std::count(manifest.begin(), manifest.end(), '\n'), 5);
  const auto parsed = parseManifest(manifest);
  ASSERT_TRUE(parsed);
  EXPECT_EQ(formatManifest(*parsed), manifest);
  EXPECT_EQ(checkSlot(without.path(), 2).state, SlotState::Whole);
  EXPECT_FALSE(readSlot(without.path(), 2)->history);
}

TEST(SlotHistory, ASaveWithoutOneRemovesTheOldOne) {
  test::ScratchDirectory dir;
  const Sample s = sampleCity(1);
  saveSlot(dir.path(), 1, s.city, s.view, s.miniMap, &s.history);
  saveSlot(dir.path(), 1, s.city, s.view, s.miniMap);
  EXPECT_FALSE(fs::exists(slotFilePath(dir.path(), SlotFile::History, 1)));
  EXPECT_EQ(checkSlot(dir.path(), 1).state, SlotState::Whole);
}

TEST(SlotHistory, ADamagedHistoryIsToldWithAManifestAndLeftOutWithout) {
  test::ScratchDirectory dir;
  const Sample s = sampleCity(2);
  saveSlot(dir.path(), 3, s.city, s.view, s.miniMap, &s.history);
  const fs::path history = slotFilePath(dir.path(), SlotFile::History, 3);
  std::string bytes = fileBytes(history);
  bytes[8 + 2] = 13;  // a month 13
  putFile(history, bytes);
  const FatalError error = test::errorThrownBy([&] { readSlot(dir.path(), 3); });
  EXPECT_EQ(error.number, kDiskMediaError);
  EXPECT_EQ(error.path, history.string());
  // A slot copied in by hand without its manifest: the city loads, its history starts afresh.
  fs::remove(manifestPath(dir.path(), 3));
  const auto contents = readSlot(dir.path(), 3);
  EXPECT_FALSE(contents->history);
  EXPECT_EQ(contents->record.funds, s.city.funds);
}

TEST(SlotHistory, AnImportBringsTheHistoryWhenItComesAndNoneOtherwise) {
  test::ScratchDirectory source, game;
  const Sample brought = sampleCity(4);
  const Sample old = sampleCity(6);
  saveSlot(source.path(), 1, brought.city, brought.view, brought.miniMap, &brought.history);
  saveSlot(game.path(), 1, old.city, old.view, old.miniMap, &old.history);
  importSlot(game.path(), 1, source.path());
  ASSERT_TRUE(readSlot(game.path(), 1)->history);
  expectSameHistory(*readSlot(game.path(), 1)->history, brought.history);
  // The four files alone: the old history goes with the old city.
  fs::remove(slotFilePath(source.path(), SlotFile::History, 1));
  fs::remove(manifestPath(source.path(), 1));
  importSlot(game.path(), 1, source.path());
  EXPECT_FALSE(fs::exists(slotFilePath(game.path(), SlotFile::History, 1)));
  EXPECT_EQ(checkSlot(game.path(), 1).state, SlotState::Whole);
  EXPECT_FALSE(readSlot(game.path(), 1)->history);
}

}  // namespace
}  // namespace qv
