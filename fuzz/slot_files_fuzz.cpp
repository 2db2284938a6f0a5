// A whole save slot from four files of any contents: the checked load succeeds exactly when every
// file is sound, gives what the files hold, and a slot it gave saves and loads back unchanged;
// otherwise it stops with the error number of a file at fault and nothing is loaded.
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <optional>
#include <random>
#include <set>
#include <string>

#include "fuzz_support.h"
#include "model/city.h"
#include "model/type_table.h"
#include "platform/errors.h"
#include "record_checks.h"
#include "storage/plane_ranges.h"
#include "storage/save_record.h"
#include "storage/slot_files.h"

namespace {

using namespace qv;
using namespace qv::fuzz;

constexpr size_t kHeaderBytes = 7;
constexpr size_t kLongestRecord = 64 * 1024;
constexpr std::array<SlotFile, 4> kParts = {SlotFile::CityMap, SlotFile::FieldMap,
                                            SlotFile::MiniMap, SlotFile::Record};

uint16_t wordAt(std::string_view bytes, size_t offset) {
  return static_cast<uint16_t>(static_cast<uint8_t>(bytes[offset]) |
                               (static_cast<uint8_t>(bytes[offset + 1]) << 8));
}

// A block file of exactly `length` data bytes, read on its own terms.
bool soundBlock(std::string_view file, size_t length) {
  return file.size() >= kHeaderBytes + length && wordAt(file, 5) == length;
}

bool onBorder(int x, int y) {
  return x < 4 || y < 4 || x >= kMapSize - 4 || y >= kMapSize - 4;
}

bool soundCityMap(std::string_view file) {
  for (int y = 0; y < kMapSize; ++y) {
    for (int x = 0; x < kMapSize; ++x) {
      const auto type = static_cast<int16_t>(wordAt(file, kHeaderBytes + 2 * (y * kMapSize + x)));
      if (type < 0 || type >= kTypeCount || (onBorder(x, y) && type != 0)) return false;
    }
  }
  return true;
}

// The view shows 27 x 23 cells of the map, the frame marks them on the mini-map at (512, 48).
bool soundRecord(const SaveRecord& r) {
  return r.savedMarker == 1 && r.viewX >= 0 && r.viewX <= kMapSize - 27 && r.viewY >= 0 &&
         r.viewY <= kMapSize - 23 && r.frameX == 512 + r.viewX && r.frameY == 48 + r.viewY &&
         r.month >= 1 && r.month <= 12 && r.day >= 1 && r.day <= 30;
}

struct Expectation {
  std::set<int> errors;  // the numbers a failing load may stop with; empty when it must load
  std::optional<SaveRecord> record;
};

// Every value of a plane within what play leaves there.
bool soundPlane(std::string_view file, int plane, const PlaneRange& range) {
  for (int i = 0; i < kPlaneWords; ++i) {
    const auto value =
        static_cast<int16_t>(wordAt(file, kHeaderBytes + 2 * (plane * kPlaneWords + i)));
    if (!range.holds(value)) return false;
  }
  return true;
}

Expectation expect(const std::vector<std::string_view>& parts) {
  Expectation e;
  auto part = [&](size_t i) -> std::optional<std::string_view> {
    if (i < parts.size()) return parts[i];
    return std::nullopt;
  };
  // A record that does not say "a save" (as the slot list reads it) beside other files of the
  // slot: a damaged slot, refused as such before anything else.
  bool saved = false;
  if (part(3)) {
    try {
      saved = parseSlotSummary(part(3)->substr(0, kLongestRecord)).marker == 1;
    } catch (const FatalError&) {
    }
  }
  if (!saved && (part(0) || part(1) || part(2))) {
    e.errors.insert(72);
    return e;
  }
  const size_t lengths[3] = {kGridBytes, kGridBytes, kMiniMapBytes};
  bool blocksSound = true;
  for (size_t i = 0; i < 3; ++i) {
    if (!part(i)) {
      e.errors.insert(53);
      blocksSound = false;
    } else if (!soundBlock(*part(i), lengths[i])) {
      e.errors.insert(54);
      blocksSound = false;
    }
  }
  if (!part(3)) {
    e.errors.insert(53);
  } else {
    try {
      e.record = parseSaveRecord(part(3)->substr(0, kLongestRecord));
    } catch (const FatalError& error) {
      e.errors.insert(error.number);
    }
  }
  if (blocksSound) {
    if (!soundCityMap(*part(0))) e.errors.insert(54);
    const PlaneRanges& ranges = builtInPlaneRanges();
    if (!soundPlane(*part(0), 1, ranges.landValue) || !soundPlane(*part(1), 0, ranges.transport) ||
        !soundPlane(*part(1), 1, ranges.jobs)) {
      e.errors.insert(54);
    }
    if (wordAt(*part(2), kHeaderBytes) != 112 || wordAt(*part(2), kHeaderBytes + 2) != 112) {
      e.errors.insert(54);
    }
  }
  if (e.record && !soundRecord(*e.record)) e.errors.insert(54);
  return e;
}

// The contents hold the bytes of the files, word for word.
void checkAgainstFiles(const SlotContents& c, const std::vector<std::string_view>& parts) {
  for (size_t i = 0; i < c.cityMap.words.size(); ++i) {
    QV_FUZZ_CHECK(static_cast<uint16_t>(c.cityMap.words[i]) ==
                  wordAt(parts[0], kHeaderBytes + 2 * i));
    QV_FUZZ_CHECK(static_cast<uint16_t>(c.fieldMap.words[i]) ==
                  wordAt(parts[1], kHeaderBytes + 2 * i));
  }
  for (size_t i = 0; i < c.miniMap.size(); ++i) {
    QV_FUZZ_CHECK(c.miniMap[i] == wordAt(parts[2], kHeaderBytes + 2 * i));
  }
}

// Loaded into a city, saved into another slot and loaded from there: the same slot.
void checkSavesBack(const SlotContents& loaded) {
  auto city = std::make_unique<City>();
  ViewState view;
  std::array<uint16_t, kMiniMapWords> miniMap{};
  applySlot(loaded, *city, view, miniMap);
  QV_FUZZ_CHECK(city->cityMap.words == loaded.cityMap.words);
  QV_FUZZ_CHECK(city->fieldMap.words == loaded.fieldMap.words);
  QV_FUZZ_CHECK(miniMap == loaded.miniMap);
  SaveRecord applied = recordOfCity(*city, view);
  applied.savedMarker = loaded.record.savedMarker;
  QV_FUZZ_CHECK(applied == loaded.record);

  saveSlot(scratch().path(), 2, *city, view, miniMap);
  std::unique_ptr<SlotContents> again = readSlot(scratch().path(), 2);
  QV_FUZZ_CHECK(again->cityMap.words == loaded.cityMap.words);
  QV_FUZZ_CHECK(again->fieldMap.words == loaded.fieldMap.words);
  QV_FUZZ_CHECK(again->miniMap == loaded.miniMap);
  checkReadBack(loaded.record, again->record);
  // Nothing of the save is left under another name.
  for (const auto& entry : std::filesystem::directory_iterator(scratch().path())) {
    const std::string name = entry.path().filename().string();
    QV_FUZZ_CHECK(!name.ends_with(".tmp") && !name.ends_with(".old"));
  }
}

}  // namespace

extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

// Most changes go to one file of the four, each file as likely as any other: left to itself the
// fuzzer would spend nearly all of them on the two 50 KB grids and almost never reach the
// record's fields. One change in eight goes to the input as a whole, to join, split or drop files.
extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  std::minstd_rand random(seed);
  const std::vector<std::string_view> views = splitParts(asText(data, size));
  if (views.empty() || random() % 8 == 0) return LLVMFuzzerMutate(data, size, maxSize);
  std::vector<std::string> parts(views.begin(), views.end());
  std::string& part = parts[random() % parts.size()];
  const size_t others = size - part.size();
  if (others >= maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  const size_t partSize = part.size();
  part.resize(std::max(maxSize - others, partSize));
  part.resize(
      LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(part.data()), partSize, maxSize - others));
  const std::string joined = joinParts(parts);
  if (joined.size() > maxSize) return LLVMFuzzerMutate(data, size, maxSize);
  std::memcpy(data, joined.data(), joined.size());
  return joined.size();
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<std::string_view> parts = splitParts(asText(data, size));
  const std::filesystem::path& directory = scratch().path();
  for (size_t i = 0; i < kParts.size(); ++i) {
    const std::filesystem::path path = slotFilePath(directory, kParts[i], 1);
    if (i < parts.size()) {
      putFile(path, parts[i]);
    } else {
      std::filesystem::remove(path);
    }
  }

  const Expectation expected = expect(parts);
  std::unique_ptr<SlotContents> loaded;
  try {
    loaded = readSlot(directory, 1);
  } catch (const FatalError& e) {
    QV_FUZZ_CHECK(expected.errors.contains(e.number));
    return 0;
  }
  QV_FUZZ_CHECK(expected.errors.empty());
  QV_FUZZ_CHECK(loaded->record == *expected.record);
  checkAgainstFiles(*loaded, parts);
  checkSavesBack(*loaded);
  return 0;
}
