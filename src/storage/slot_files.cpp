// Saving a slot all at once and loading it only after every file has been checked.
#include "storage/slot_files.h"

#include <cstring>
#include <vector>

#include "model/type_table.h"
#include "platform/errors.h"
#include "platform/sjis.h"
#include "storage/block_file.h"
#include "storage/disk_files.h"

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

const std::array<SlotFile, 4> kSaveOrder = {SlotFile::CityMap, SlotFile::FieldMap,
                                            SlotFile::MiniMap, SlotFile::Record};

std::filesystem::path backupPath(const std::filesystem::path& finalPath) {
  std::filesystem::path backup = finalPath;
  backup += ".old";
  return backup;
}

// Renames the complete temporaries into place in order. If one rename fails, the files placed
// before it get their old contents back from the second names made here first.
void placeFiles(const std::filesystem::path& directory,
                const std::array<std::filesystem::path, 4>& finals,
                const std::array<std::filesystem::path, 4>& temps) {
  std::array<bool, 4> hadOld{};
  std::array<bool, 4> backedUp{};
  for (size_t i = 0; i < finals.size(); ++i) {
    hadOld[i] = fileExists(finals[i]);
    removeFileQuietly(backupPath(finals[i]));
    backedUp[i] = hadOld[i] && linkFile(finals[i], backupPath(finals[i]));
  }
  auto removeBackups = [&] {
    for (size_t i = 0; i < finals.size(); ++i) {
      if (backedUp[i]) removeFileQuietly(backupPath(finals[i]));
    }
  };
  size_t placed = 0;
  try {
    for (; placed < finals.size(); ++placed) renameFile(temps[placed], finals[placed]);
  } catch (const FatalError&) {
    for (size_t i = 0; i < placed; ++i) {
      if (backedUp[i]) {
        try {
          renameFile(backupPath(finals[i]), finals[i]);
          backedUp[i] = false;
        } catch (const FatalError&) {
        }
      } else if (!hadOld[i]) {
        removeFileQuietly(finals[i]);
      }
    }
    for (size_t i = placed; i < temps.size(); ++i) removeFileQuietly(temps[i]);
    removeBackups();
    throw;
  }
  flushDirectory(directory);
  removeBackups();
}

}  // namespace

std::filesystem::path slotFilePath(const std::filesystem::path& directory, SlotFile file,
                                   int slot) {
  if (slot < 1 || slot > kSlotCount) throw FatalError{kBadFileNumber};
  const char* prefix = "QVSTA";
  switch (file) {
    case SlotFile::CityMap:
      prefix = "QVLA";
      break;
    case SlotFile::FieldMap:
      prefix = "QVLB";
      break;
    case SlotFile::MiniMap:
      prefix = "QVMA";
      break;
    case SlotFile::Record:
      break;
  }
  return directory / (std::string(prefix) + static_cast<char>('0' + slot) + ".SAV");
}

std::filesystem::path temporaryPath(const std::filesystem::path& finalPath) {
  std::filesystem::path temporary = finalPath;
  temporary += ".tmp";
  return temporary;
}

namespace {

// Writes the four files of the slot under their temporary names, in the save order, with
// `write(i, temporary)`, then renames them into place; on a failure nothing of the slot changed.
template <class Write>
void commitSlot(const std::filesystem::path& directory, int slot, const Write& write) {
  std::array<std::filesystem::path, 4> finals;
  std::array<std::filesystem::path, 4> temps;
  for (size_t i = 0; i < kSaveOrder.size(); ++i) {
    finals[i] = slotFilePath(directory, kSaveOrder[i], slot);
    temps[i] = temporaryPath(finals[i]);
  }
  try {
    for (size_t i = 0; i < temps.size(); ++i) write(i, temps[i]);
  } catch (const FatalError&) {
    for (const auto& temp : temps) removeFileQuietly(temp);
    throw;
  }
  placeFiles(directory, finals, temps);
}

// The most a slot file brought from elsewhere may hold: more than any file the game writes.
constexpr size_t kLongestImportedFile = 1 << 20;

}  // namespace

void saveSlot(const std::filesystem::path& directory, int slot, const City& city,
              const ViewState& view, std::span<const uint16_t> miniMap) {
  if (miniMap.size() != kMiniMapWords) throw FatalError{kArgumentOutOfRange};
  commitSlot(directory, slot, [&](size_t i, const std::filesystem::path& temp) {
    switch (kSaveOrder[i]) {
      case SlotFile::CityMap:
        return writeBlockFile(temp, gridBytes(city.cityMap));
      case SlotFile::FieldMap:
        return writeBlockFile(temp, gridBytes(city.fieldMap));
      case SlotFile::MiniMap:
        return writeBlockFile(temp, wordBytes(miniMap));
      case SlotFile::Record:
        return writeSaveRecord(temp, recordOfCity(city, view));
    }
  });
}

void importSlot(const std::filesystem::path& directory, int slot,
                const std::filesystem::path& source) {
  readSlot(source, slot);
  std::array<std::vector<std::byte>, 4> files;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::filesystem::path path = slotFilePath(source, kSaveOrder[i], slot);
    files[i] = readFileStart(path, kLongestImportedFile + 1);
    if (files[i].size() > kLongestImportedFile) throw FatalError{kBadFileMode, path.string()};
  }
  commitSlot(directory, slot, [&](size_t i, const std::filesystem::path& temp) {
    writeFileFlushed(temp, files[i]);
  });
}

std::unique_ptr<SlotContents> readSlot(const std::filesystem::path& directory, int slot) {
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
    return readSlotSummary(slotFilePath(directory, SlotFile::Record, slot));
  } catch (const FatalError&) {
    return SlotSummary{emptySlotName(), 0};
  }
}

const std::string& emptySlotName() {
  static const std::string name = toSjis("     （空き）     ");
  return name;
}

}  // namespace qv
