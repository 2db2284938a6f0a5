// Saving a slot all at once and loading it only after every file has been checked.
#include "storage/slot_files.h"

#include <cstring>
#include <vector>

#include "model/texts.h"
#include "model/type_table.h"
#include "platform/errors.h"
#include "platform/sjis.h"
#include "storage/block_file.h"
#include "storage/disk_files.h"
#include "storage/slot_commit.h"

namespace qv {

namespace {

constexpr int kImageSide = kMapSize;  // the mini-map picture: one pixel a map cell

std::vector<std::byte> wordBytes(std::span<const uint16_t> words) {
  std::vector<std::byte> bytes(2 * words.size());
  for (size_t i = 0; i < words.size(); ++i) {
    bytes[2 * i] = static_cast<std::byte>(words[i] & 0xFF);
    bytes[2 * i + 1] = static_cast<std::byte>(words[i] >> 8);
  }
  return bytes;
}

void bytesToWords(std::span<const std::byte> bytes, std::span<uint16_t> words) {
  for (size_t i = 0; i < words.size(); ++i) {
    words[i] = static_cast<uint16_t>(std::to_integer<uint16_t>(bytes[2 * i]) |
                                     (std::to_integer<uint16_t>(bytes[2 * i + 1]) << 8));
  }
}

std::vector<std::byte> gridBytes(const Grid& grid) {
  std::vector<uint16_t> words(grid.words.begin(), grid.words.end());
  return wordBytes(words);
}

// A block file that must hold exactly `bytes` data bytes; anything else is not a save of ours.
std::vector<std::byte> readExactBlock(const std::filesystem::path& path, size_t bytes) {
  std::vector<std::byte> data(bytes);
  if (readBlockFile(path, data) != bytes) throw FatalError{kBadFileMode, path.string()};
  return data;
}

void readGrid(const std::filesystem::path& path, Grid& grid) {
  std::vector<std::byte> data = readExactBlock(path, kGridBytes);
  std::vector<uint16_t> words(kGridWords);
  bytesToWords(data, words);
  for (size_t i = 0; i < words.size(); ++i) grid.words[i] = static_cast<int16_t>(words[i]);
}

bool onBorder(int x, int y) {
  return x < kSeaBorder || y < kSeaBorder || x >= kMapSize - kSeaBorder ||
         y >= kMapSize - kSeaBorder;
}

// Every tile is a known type, and the border is sea: the areas of effect of anything built
// rely on staying inside the grid.
void checkCityMap(const Grid& cityMap) {
  for (int y = 0; y < kMapSize; ++y) {
    for (int x = 0; x < kMapSize; ++x) {
      int16_t type = cityMap.at(x, y, 0);
      if (type < 0 || type >= kTypeCount) throw FatalError{kBadFileMode};
      if (onBorder(x, y) && type != kSea) throw FatalError{kBadFileMode};
    }
  }
}

void checkMiniMap(const std::array<uint16_t, kMiniMapWords>& image) {
  if (image[0] != kImageSide || image[1] != kImageSide) throw FatalError{kBadFileMode};
}

}  // namespace

std::string_view slotFilePrefix(SlotFile file) {
  switch (file) {
    case SlotFile::CityMap:
      return "QVLA";
    case SlotFile::FieldMap:
      return "QVLB";
    case SlotFile::MiniMap:
      return "QVMA";
    case SlotFile::Record:
      break;
  }
  return "QVSTA";
}

std::filesystem::path slotFilePath(const std::filesystem::path& directory, SlotFile file,
                                   int slot) {
  if (slot < 1 || slot > kSlotCount) throw FatalError{kBadFileNumber};
  return directory / (std::string(slotFilePrefix(file)) + static_cast<char>('0' + slot) + ".SAV");
}

std::filesystem::path temporaryPath(const std::filesystem::path& finalPath) {
  std::filesystem::path temporary = finalPath;
  temporary += ".tmp";
  return temporary;
}

void saveSlot(const std::filesystem::path& directory, int slot, const City& city,
              const ViewState& view, std::span<const uint16_t> miniMap) {
  if (miniMap.size() != kMiniMapWords) throw FatalError{kArgumentOutOfRange};
  const std::string record = formatSaveRecord(recordOfCity(city, view));
  const auto recordBytes = std::as_bytes(std::span(record.data(), record.size()));
  commitSlot(directory, slot,
             {blockFileBytes(gridBytes(city.cityMap)), blockFileBytes(gridBytes(city.fieldMap)),
              blockFileBytes(wordBytes(miniMap)),
              std::vector<std::byte>(recordBytes.begin(), recordBytes.end())});
}

void importSlot(const std::filesystem::path& directory, int slot,
                const std::filesystem::path& source) {
  // The most a slot file brought from elsewhere may hold: more than any file the game writes.
  constexpr size_t kLongestImportedFile = 1 << 20;
  readSlot(source, slot);
  std::array<std::vector<std::byte>, kSlotFiles.size()> files;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::filesystem::path path = slotFilePath(source, kSlotFiles[i], slot);
    files[i] = readFileStart(path, kLongestImportedFile + 1);
    if (files[i].size() > kLongestImportedFile) throw FatalError{kBadFileMode, path.string()};
  }
  commitSlot(directory, slot, files);
}

std::unique_ptr<SlotContents> readSlot(const std::filesystem::path& directory, int slot) {
  const SlotCheck check = checkSlot(directory, slot);
  auto contents = std::make_unique<SlotContents>();
  readGrid(slotFilePath(directory, SlotFile::CityMap, slot), contents->cityMap);
  readGrid(slotFilePath(directory, SlotFile::FieldMap, slot), contents->fieldMap);
  std::vector<std::byte> image =
      readExactBlock(slotFilePath(directory, SlotFile::MiniMap, slot), kMiniMapBytes);
  bytesToWords(image, contents->miniMap);
  contents->record = readSaveRecord(slotFilePath(directory, SlotFile::Record, slot));
  checkCityMap(contents->cityMap);
  checkMiniMap(contents->miniMap);
  checkRecordRanges(contents->record);
  // Checked last, so that a file cut short or out of range is told as such. A slot whose four
  // files all differ from its manifest was put there from elsewhere and loads like one without.
  if (check.state == SlotState::Damaged) {
    throw FatalError{kDiskMediaError, check.firstDifferent.string()};
  }
  return contents;
}

void applySlot(const SlotContents& contents, City& city, ViewState& view,
               std::span<uint16_t> miniMap) {
  if (miniMap.size() != kMiniMapWords) throw FatalError{kArgumentOutOfRange};
  city.cityMap = contents.cityMap;
  city.fieldMap = contents.fieldMap;
  std::memcpy(miniMap.data(), contents.miniMap.data(), kMiniMapBytes);
  applyRecord(contents.record, city, view);
}

SlotSummary listedSlot(const std::filesystem::path& directory, int slot) {
  try {
    repairSlot(directory, slot);
  } catch (const FatalError&) {
    // Left for the load to tell: the list still shows what the record says.
  }
  try {
    return readSlotSummary(slotFilePath(directory, SlotFile::Record, slot));
  } catch (const FatalError&) {
    return SlotSummary{emptySlotName(), 0};
  }
}

const std::string& emptySlotName() {
  static const std::string name = shiftJisText(japaneseTexts(), TextId::emptySlot);
  return name;
}

}  // namespace qv
