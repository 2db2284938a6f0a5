// A slot's save as one transaction. Beside the four files lies the slot's manifest
// ("QVCRC" n ".SAV"): the size and CRC-32 of each file of the save the slot holds. A save puts
// the four files down under temporary names and flushes them, then renames its manifest into
// place: that rename is the commit. The four renames into place follow, the record last. A crash
// before the commit leaves the previous save whole; after it, the new save is whole in its
// temporaries, and the repair finishes its renames. A rename after the commit that fails takes
// the slot back to the previous save the same way: its files into temporaries, a manifest of
// them committed, and the repair.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "storage/slot_files.h"

namespace qv {

// What the manifest knows of one file. Size 0 is a file the slot does not have: the game never
// writes an empty slot file, and only a save going back to a slot that lacked a file lists one.
struct FileEntry {
  uint64_t size = 0;
  uint32_t crc = 0;
  bool operator==(const FileEntry&) const = default;
};

// One entry for each file, in the order of kSlotFiles.
using SlotManifest = std::array<FileEntry, kSlotFiles.size()>;

FileEntry entryOf(std::span<const std::byte> bytes);

// "QVCRC 1" and one line for each file ("QVLA 50183 1C291CA3"), each line ended by CR LF.
std::string formatManifest(const SlotManifest& manifest);
// Nothing for a text that is not exactly such a manifest.
std::optional<SlotManifest> parseManifest(std::string_view text);

// "QVCRC" n ".SAV" in the directory.
std::filesystem::path manifestPath(const std::filesystem::path& directory, int slot);

// What a slot holds once the repair has done what it can.
enum class SlotState {
  Unlisted,  // no manifest: a slot saved before manifests, copied in by hand, or never saved
  Whole,     // every file byte for byte as its manifest says
  Damaged,   // a file that differs from the manifest, or a manifest that cannot be read
};

struct SlotCheck {
  SlotState state = SlotState::Unlisted;
  std::filesystem::path firstDifferent;  // Damaged: the first file that differs, or the manifest
};

// Brings the slot back to one whole save after a crash and tells what it then holds: a
// committed save whose temporaries are still there is finished (rolled forward); the
// temporaries of a save that never reached its commit are removed (the previous save stays). A
// slot that no repair explains is left as it is. FatalError when a rename of the repair fails.
SlotCheck checkSlot(const std::filesystem::path& directory, int slot);

// The same for a slot where a crash left temporaries; nothing is read for one without.
void repairSlot(const std::filesystem::path& directory, int slot);

// The repair of every slot, as the game starts; a slot that cannot be repaired now is left to
// its next listing or load.
void repairSlots(const std::filesystem::path& directory);

// Saves the file images (in the order of kSlotFiles; an empty one for a file the save does not
// have, the history of an import without one, whose old file then goes) into the slot as one
// transaction.
// A failure before the commit removes what the save wrote and leaves the slot as it was. A
// rename after the commit that fails is made once more (the save is then done); failing again,
// the slot goes back to what it held, its manifest included, and the failure is told: a save
// told as failed never comes back at a later repair. Only when even the way back cannot be
// committed (its own writes or renames failing) does the new save stay for the next repair.
void commitSlot(const std::filesystem::path& directory, int slot,
                const std::array<std::vector<std::byte>, kSlotFiles.size()>& files);

}  // namespace qv
