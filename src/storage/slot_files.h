// The four files of a save slot: a save that replaces all of them or none, a load that reads and
// checks all of them before anything changes, and the slot list's view of a record.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>

#include "model/city.h"
#include "storage/save_record.h"

namespace qv {

constexpr int kSlotCount = 3;
constexpr size_t kGridBytes = 2 * static_cast<size_t>(kGridWords);  // 50,176
constexpr size_t kMiniMapWords = 4325;
constexpr size_t kMiniMapBytes = 2 * kMiniMapWords;  // 8,650

enum class SlotFile { CityMap, FieldMap, MiniMap, Record };

// "QVLA" n ".SAV", "QVLB" n ".SAV", "QVMA" n ".SAV", "QVSTA" n ".SAV" in the directory.
std::filesystem::path slotFilePath(const std::filesystem::path& directory, SlotFile file, int slot);
// The name a save writes the file under before it is complete; nothing ever reads it.
std::filesystem::path temporaryPath(const std::filesystem::path& finalPath);

// Everything a slot holds.
struct SlotContents {
  Grid cityMap;
  Grid fieldMap;
  std::array<uint16_t, kMiniMapWords> miniMap{};
  SaveRecord record;
};

// Writes the city, its view and the captured mini-map into the slot. Each file goes under its
// temporary name and is flushed; only when all four are complete are they renamed into place,
// the record last. On any failure the temporaries are removed, files already renamed get their
// old contents back, and FatalError with the error number is thrown: the slot is as it was.
void saveSlot(const std::filesystem::path& directory, int slot, const City& city,
              const ViewState& view, std::span<const uint16_t> miniMap);

// Replaces the slot's four files with the bytes of the same slot's files in `source` (a slot
// brought from another machine), once they have passed every check a load makes; committed as
// a save is. FatalError as readSlot and saveSlot give it; on any failure the slot is as it was.
void importSlot(const std::filesystem::path& directory, int slot,
                const std::filesystem::path& source);

// Reads all four files and checks every length, field and range (tile types 0..33 with sea on
// the border, the mini-map image 112 x 112, view and frame positions, the date). FatalError with
// the error number when the slot cannot be loaded; nothing outside the result is touched.
std::unique_ptr<SlotContents> readSlot(const std::filesystem::path& directory, int slot);

// Puts a checked slot into the game: maps, mini-map buffer and every value of the record but
// the marker. The tick counter, tools, highlight, hover and random source stay as they are.
void applySlot(const SlotContents& contents, City& city, ViewState& view,
               std::span<uint16_t> miniMap);

// What the slot list shows: the record's name and marker, or, when the record file is missing
// or cannot be read, the empty-slot text and marker 0.
SlotSummary listedSlot(const std::filesystem::path& directory, int slot);

// "（空き）" centred in the 18 columns of a slot button, in Shift-JIS.
const std::string& emptySlotName();

}  // namespace qv
