// The four files of a save slot: a save that replaces all of them or none, a load that reads and
// checks all of them before anything changes, and the slot list's view of a record.
#pragma once

#include <array>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "model/city.h"
#include "model/history.h"
#include "model/images.h"
#include "storage/save_record.h"

namespace qv {

constexpr int kSlotCount = 3;
constexpr size_t kGridBytes = 2 * static_cast<size_t>(kGridWords);  // 50,176
constexpr size_t kMiniMapBytes = 2 * kMiniMapWords;                 // 8,650
// The longest file a slot may hold: a block file with the largest length. Longer files are no
// slot files of the game's; they are read no further.
constexpr size_t kLongestSlotFile = 7 + 0xFFFF;

enum class SlotFile { CityMap, FieldMap, MiniMap, History, Record };

// The four files of a slot in the order a save writes them and renames them into place: the
// record last, so that a slot list without the manifest still sees the old save until the end.
// The history (beside the city's four files since they were first written) is the one a slot
// may lack: a save from before it, or an import of the four alone.
inline constexpr std::array<SlotFile, 5> kSlotFiles = {
    SlotFile::CityMap, SlotFile::FieldMap, SlotFile::MiniMap, SlotFile::History, SlotFile::Record};

// "QVLA", "QVLB", "QVMA", "QVHIS" or "QVSTA": what the file's name starts with.
std::string_view slotFilePrefix(SlotFile file);
// "QVLA" n ".SAV", "QVLB" n ".SAV", "QVMA" n ".SAV", "QVHIS" n ".SAV", "QVSTA" n ".SAV" in the
// directory.
std::filesystem::path slotFilePath(const std::filesystem::path& directory, SlotFile file, int slot);
// The name a save writes the file under before it is complete; nothing ever reads it.
std::filesystem::path temporaryPath(const std::filesystem::path& finalPath);

// Everything a slot holds.
struct SlotContents {
  Grid cityMap;
  Grid fieldMap;
  std::array<uint16_t, kMiniMapWords> miniMap{};
  SaveRecord record;
  // The city's months, when the slot keeps them in a history file that reads back as one.
  std::optional<History> history;
};

// Writes the city, its view and the captured mini-map into the slot as one transaction (see
// slot_commit.h): after a crash at any moment the slot holds the previous save or this one,
// whole. A failure throws FatalError with the error number and leaves the slot as it was.
// With a history, its file is written in the same transaction; without, the slot keeps none.
void saveSlot(const std::filesystem::path& directory, int slot, const City& city,
              const ViewState& view, std::span<const uint16_t> miniMap,
              const History* history = nullptr);

// Replaces the slot's four files with the bytes of the same slot's files in `source` (a slot
// brought from another machine), once they have passed every check a load makes; committed as
// a save is. FatalError as readSlot and saveSlot give it; on any failure the slot is as it was.
void importSlot(const std::filesystem::path& directory, int slot,
                const std::filesystem::path& source);

// Repairs the slot after a crash, then reads all four files and checks every length, field and
// range (tile types 0..33 with sea on the border, land value, transport and jobs within what
// play can leave there, the mini-map image 112 x 112, view and frame positions, the date) and,
// for a slot with a manifest, that the files are byte for byte the ones it describes (error 72
// naming the first that differs). A slot listed as damaged gives error 72 naming its record.
// FatalError with the error number when the slot cannot be loaded; nothing outside the result
// is touched.
std::unique_ptr<SlotContents> readSlot(const std::filesystem::path& directory, int slot);

// Puts a checked slot into the game: maps, mini-map buffer and every value of the record but
// the marker. The tick counter, tools, highlight, hover and random source stay as they are.
void applySlot(const SlotContents& contents, City& city, ViewState& view,
               std::span<uint16_t> miniMap);

// A slot as the slot list shows it.
struct ListedSlot : SlotSummary {
  // Files of a save are there (another slot file or the manifest) but the record is missing,
  // cannot be read, or says the slot holds no save. Such a slot loads as damage (error 72);
  // a save over it is an ordinary save.
  bool damaged = false;
};

// What the slot list shows, once the slot is repaired: the record's name and marker, or, when
// the record file is missing or cannot be read, the empty-slot text and marker 0; damaged as
// above (the name then is the record's, or empty).
ListedSlot listedSlot(const std::filesystem::path& directory, int slot);

// The Japanese empty slot's text fitted to a slot button, in Shift-JIS.
const std::string& emptySlotName();

}  // namespace qv
