// Saving a slot all at once and loading it only after every file has been checked.
#include "storage/slot_files.h"

#include <cstring>
#include <optional>
#include <vector>

#include "model/texts.h"
#include "model/type_table.h"
#include "platform/errors.h"
#include "platform/sjis.h"
#include "storage/block_file.h"
#include "storage/disk_files.h"
#include "storage/history_file.h"
#include "storage/plane_ranges.h"
#include "storage/save_record_fields.h"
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

// Land value, transport and jobs within what play can leave there (plane_ranges.h): a value
// beyond would run into the 16-bit overflow as the city grows around it.
void checkPlane(const Grid& grid, int plane, const PlaneRange& range,
                const std::filesystem::path& path) {
  for (int y = 0; y < kMapSize; ++y) {
    for (int x = 0; x < kMapSize; ++x) {
      if (!range.holds(grid.at(x, y, plane))) throw FatalError{kBadFileMode, path.string()};
    }
  }
}

// Whether anything of a save stands in the slot besides its record: another of its files, or
// its manifest.
bool holdsMoreThanARecord(const std::filesystem::path& directory, int slot) {
  for (SlotFile file : kSlotFiles) {
    if (file != SlotFile::Record && kindAt(slotFilePath(directory, file, slot)).has_value()) {
      return true;
    }
  }
  return kindAt(manifestPath(directory, slot)).has_value();
}

// What the slot list shows of a slot as it lies on the disk now (see listedSlot).
ListedSlot listingOf(const std::filesystem::path& directory, int slot) {
  std::optional<SlotSummary> summary;
  try {
    summary = readSlotSummary(slotFilePath(directory, SlotFile::Record, slot));
  } catch (const FatalError&) {
  }
  if (summary && summary->marker == kSavedMarker) return {*summary, false};
  // A record that says no save, or nothing readable, beside files of a save: damage.
  if (holdsMoreThanARecord(directory, slot)) {
    return {summary ? *summary : SlotSummary{}, true};
  }
  if (summary) return {*summary, false};
  return {SlotSummary{emptySlotName(), 0}, false};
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
    case SlotFile::History:
      return "QVHIS";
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
              const ViewState& view, std::span<const uint16_t> miniMap, const History* history) {
  if (miniMap.size() != kMiniMapWords) throw FatalError{kArgumentOutOfRange};
  const std::string record = formatSaveRecord(recordOfCity(city, view));
  const auto recordBytes = std::as_bytes(std::span(record.data(), record.size()));
  commitSlot(directory, slot,
             {blockFileBytes(gridBytes(city.cityMap)), blockFileBytes(gridBytes(city.fieldMap)),
              blockFileBytes(wordBytes(miniMap)),
              history ? historyBytes(*history) : std::vector<std::byte>{},
              std::vector<std::byte>(recordBytes.begin(), recordBytes.end())});
}

void importSlot(const std::filesystem::path& directory, int slot,
                const std::filesystem::path& source) {
  readSlot(source, slot);
  std::array<std::vector<std::byte>, kSlotFiles.size()> files;
  for (size_t i = 0; i < files.size(); ++i) {
    const std::filesystem::path path = slotFilePath(source, kSlotFiles[i], slot);
    // A city brought without its history starts one at its load.
    if (kSlotFiles[i] == SlotFile::History && !kindAt(path).has_value()) continue;
    // Longer than any slot file: it could never be checked against the manifest it would get.
    files[i] = readFileStart(path, kLongestSlotFile + 1);
    if (files[i].size() > kLongestSlotFile) throw FatalError{kBadFileMode, path.string()};
  }
  commitSlot(directory, slot, files);
}

std::unique_ptr<SlotContents> readSlot(const std::filesystem::path& directory, int slot) {
  const SlotCheck check = checkSlot(directory, slot);
  const std::filesystem::path recordPath = slotFilePath(directory, SlotFile::Record, slot);
  // Listed as damaged, it is refused as damage, whatever its record's own fault.
  if (listingOf(directory, slot).damaged) throw FatalError{kDiskMediaError, recordPath.string()};
  auto contents = std::make_unique<SlotContents>();
  const std::filesystem::path cityMapPath = slotFilePath(directory, SlotFile::CityMap, slot);
  const std::filesystem::path fieldMapPath = slotFilePath(directory, SlotFile::FieldMap, slot);
  readGrid(cityMapPath, contents->cityMap);
  readGrid(fieldMapPath, contents->fieldMap);
  std::vector<std::byte> image =
      readExactBlock(slotFilePath(directory, SlotFile::MiniMap, slot), kMiniMapBytes);
  bytesToWords(image, contents->miniMap);
  contents->record = readSaveRecord(recordPath);
  checkCityMap(contents->cityMap);
  const PlaneRanges& ranges = builtInPlaneRanges();
  checkPlane(contents->cityMap, 1, ranges.landValue, cityMapPath);
  checkPlane(contents->fieldMap, 0, ranges.transport, fieldMapPath);
  checkPlane(contents->fieldMap, 1, ranges.jobs, fieldMapPath);
  checkMiniMap(contents->miniMap);
  checkRecordRanges(contents->record);
  // Checked last, so that a file cut short or out of range is told as such. With a manifest,
  // every file must be the one it describes, byte for byte.
  if (check.state == SlotState::Damaged) {
    throw FatalError{kDiskMediaError, check.firstDifferent.string()};
  }
  // The history is the city's account, not the city: a slot without one, or (without a manifest
  // to tell its damage) with one that does not read back, loads and starts its history afresh.
  const std::filesystem::path historyPath = slotFilePath(directory, SlotFile::History, slot);
  if (kindAt(historyPath) == FileKind::Plain) {
    try {
      contents->history = parseHistory(readFileStart(historyPath, kLongestSlotFile + 1));
    } catch (const FatalError&) {
    }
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

ListedSlot listedSlot(const std::filesystem::path& directory, int slot) {
  try {
    repairSlot(directory, slot);
  } catch (const FatalError&) {
    // Left for the load to tell: the list still shows what the record says.
  }
  return listingOf(directory, slot);
}

const std::string& emptySlotName() {
  static const std::string name = shiftJisText(japaneseTexts(), TextId::emptySlot);
  return name;
}

}  // namespace qv
