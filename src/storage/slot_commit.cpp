// The manifest of a slot, the save that commits through it and the repair after a crash. No
// step needs a second name for a file (hard links), which not every file system gives.
#include "storage/slot_commit.h"

#include <cerrno>
#include <charconv>
#include <cstdio>

#include "platform/checksum.h"
#include "platform/errors.h"
#include "storage/disk_files.h"
#include "storage/save_record.h"

namespace qv {

namespace {

constexpr std::string_view kManifestHeader = "QVCRC 1";
constexpr std::string_view kLineEnd = "\r\n";
// The longest file a slot holds: a block file with the largest length; more is read no further.
constexpr size_t kLongestSlotFile = 7 + 0xFFFF;
constexpr size_t kLongestManifest = 256;

struct SlotPaths {
  std::array<std::filesystem::path, kSlotFiles.size()> finals;
  std::array<std::filesystem::path, kSlotFiles.size()> temps;
  std::filesystem::path manifest;
  std::filesystem::path manifestTemp;
};

SlotPaths pathsOf(const std::filesystem::path& directory, int slot) {
  SlotPaths paths;
  for (size_t i = 0; i < kSlotFiles.size(); ++i) {
    paths.finals[i] = slotFilePath(directory, kSlotFiles[i], slot);
    paths.temps[i] = temporaryPath(paths.finals[i]);
  }
  paths.manifest = manifestPath(directory, slot);
  paths.manifestTemp = temporaryPath(paths.manifest);
  return paths;
}

// Whether the file holds what the entry describes. A record is read tolerantly, so one that
// reads back to the same values (a line end cut short, say) is the same save.
bool holds(const std::filesystem::path& path, SlotFile file, const FileEntry& entry) {
  std::vector<std::byte> bytes;
  try {
    bytes = readFileStart(path, kLongestSlotFile + 1);
  } catch (const FatalError&) {
    return false;
  }
  if (entryOf(bytes) == entry) return true;
  if (file != SlotFile::Record) return false;
  try {
    const std::string line = formatSaveRecord(parseSaveRecord(
        std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size())));
    return entryOf(std::as_bytes(std::span(line.data(), line.size()))) == entry;
  } catch (const FatalError&) {
    return false;
  }
}

// Temporaries of a save that did not reach its commit, or that a finished one left: plain files
// only, so that nothing else that stands at such a name is touched.
void removeLeftovers(const SlotPaths& paths) {
  auto remove = [](const std::filesystem::path& path) {
    if (kindAt(path) == FileKind::Plain) removeFileQuietly(path);
  };
  for (const auto& temp : paths.temps) remove(temp);
  remove(paths.manifestTemp);
}

bool anyLeftover(const SlotPaths& paths) {
  for (const auto& temp : paths.temps) {
    if (fileExists(temp)) return true;
  }
  return fileExists(paths.manifestTemp);
}

void removeTemporaries(const SlotPaths& paths) {
  for (const auto& temp : paths.temps) removeFileQuietly(temp);
  removeFileQuietly(paths.manifestTemp);
}

// A directory where a file is to be renamed would stop the save after its commit: it is found
// before anything is written.
void requireRenameable(const SlotPaths& paths) {
  for (const auto& path : paths.finals) {
    if (kindAt(path) == FileKind::Directory) {
      throw FatalError{fileErrorNumber(EISDIR, true), path.string()};
    }
  }
}

}  // namespace

FileEntry entryOf(std::span<const std::byte> bytes) {
  return FileEntry{bytes.size(), crc32Of(bytes)};
}

std::string formatManifest(const SlotManifest& manifest) {
  std::string text(kManifestHeader);
  text += kLineEnd;
  for (size_t i = 0; i < kSlotFiles.size(); ++i) {
    char crc[9];
    std::snprintf(crc, sizeof crc, "%08X", static_cast<unsigned>(manifest[i].crc));
    text += slotFilePrefix(kSlotFiles[i]);
    text += ' ';
    text += std::to_string(manifest[i].size);
    text += ' ';
    text += crc;
    text += kLineEnd;
  }
  return text;
}

std::optional<SlotManifest> parseManifest(std::string_view text) {
  auto takeLine = [&](std::string_view& line) {
    const size_t end = text.find(kLineEnd);
    if (end == std::string_view::npos) return false;
    line = text.substr(0, end);
    text.remove_prefix(end + kLineEnd.size());
    return true;
  };
  std::string_view line;
  if (!takeLine(line) || line != kManifestHeader) return std::nullopt;
  SlotManifest manifest;
  for (size_t i = 0; i < kSlotFiles.size(); ++i) {
    const std::string_view prefix = slotFilePrefix(kSlotFiles[i]);
    if (!takeLine(line) || !line.starts_with(prefix) || line.size() < prefix.size() + 1 ||
        line[prefix.size()] != ' ') {
      return std::nullopt;
    }
    line.remove_prefix(prefix.size() + 1);
    const size_t blank = line.find(' ');
    if (blank == std::string_view::npos || line.size() - blank - 1 != 8) return std::nullopt;
    const char* sizeEnd = line.data() + blank;
    const char* crcEnd = line.data() + line.size();
    auto [sizeAt, sizeError] = std::from_chars(line.data(), sizeEnd, manifest[i].size);
    auto [crcAt, crcError] = std::from_chars(sizeEnd + 1, crcEnd, manifest[i].crc, 16);
    if (sizeError != std::errc{} || sizeAt != sizeEnd || crcError != std::errc{} ||
        crcAt != crcEnd) {
      return std::nullopt;
    }
  }
  if (!text.empty()) return std::nullopt;
  return manifest;
}

std::filesystem::path manifestPath(const std::filesystem::path& directory, int slot) {
  if (slot < 1 || slot > kSlotCount) throw FatalError{kBadFileNumber};
  return directory / ("QVCRC" + std::to_string(slot) + ".SAV");
}

SlotCheck checkSlot(const std::filesystem::path& directory, int slot) {
  const SlotPaths paths = pathsOf(directory, slot);
  std::vector<std::byte> manifestBytes;
  try {
    manifestBytes = readFileStart(paths.manifest, kLongestManifest);
  } catch (const FatalError& error) {
    if (error.number != kFileNotFound) return {SlotState::Damaged, paths.manifest};
    // Nothing was ever committed here: what a save left is only half a save.
    removeLeftovers(paths);
    return {SlotState::Unlisted, {}};
  }
  const std::optional<SlotManifest> manifest = parseManifest(
      std::string_view(reinterpret_cast<const char*>(manifestBytes.data()), manifestBytes.size()));
  if (!manifest) return {SlotState::Damaged, paths.manifest};

  std::array<bool, kSlotFiles.size()> finalHolds{};
  std::array<bool, kSlotFiles.size()> tempHolds{};
  bool everyFinal = true;
  bool anyFinal = false;
  bool everyExplained = true;
  bool anyTemp = false;
  for (size_t i = 0; i < kSlotFiles.size(); ++i) {
    finalHolds[i] = holds(paths.finals[i], kSlotFiles[i], (*manifest)[i]);
    everyFinal = everyFinal && finalHolds[i];
    anyFinal = anyFinal || finalHolds[i];
    if (finalHolds[i]) continue;
    tempHolds[i] = holds(paths.temps[i], kSlotFiles[i], (*manifest)[i]);
    everyExplained = everyExplained && tempHolds[i];
    anyTemp = anyTemp || tempHolds[i];
  }
  if (everyFinal) {
    removeLeftovers(paths);
    return {SlotState::Whole, {}};
  }
  if (everyExplained) {
    // A committed save that a crash stopped between its renames: finished in the same order.
    for (size_t i = 0; i < kSlotFiles.size(); ++i) {
      if (!finalHolds[i]) renameFile(paths.temps[i], paths.finals[i]);
    }
    flushDirectory(directory);
    removeLeftovers(paths);
    return {SlotState::Whole, {}};
  }
  if (!anyFinal && !anyTemp) return {SlotState::Foreign, {}};
  for (size_t i = 0; i < kSlotFiles.size(); ++i) {
    if (!finalHolds[i]) return {SlotState::Damaged, paths.finals[i]};
  }
  return {SlotState::Damaged, paths.manifest};
}

void repairSlot(const std::filesystem::path& directory, int slot) {
  // Only a crash leaves temporaries, and only with them is there anything to finish or undo.
  if (anyLeftover(pathsOf(directory, slot))) checkSlot(directory, slot);
}

void repairSlots(const std::filesystem::path& directory) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    try {
      repairSlot(directory, slot);
    } catch (const FatalError&) {
    }
  }
}

void commitSlot(const std::filesystem::path& directory, int slot,
                const std::array<std::vector<std::byte>, kSlotFiles.size()>& files) {
  const SlotPaths paths = pathsOf(directory, slot);
  // What a crash left is finished or undone first: the temporaries are about to be rewritten.
  repairSlot(directory, slot);
  requireRenameable(paths);
  SlotManifest manifest;
  try {
    for (size_t i = 0; i < kSlotFiles.size(); ++i) {
      writeFileFlushed(paths.temps[i], files[i]);
      manifest[i] = entryOf(files[i]);
    }
    const std::string text = formatManifest(manifest);
    writeFileFlushed(paths.manifestTemp, std::as_bytes(std::span(text.data(), text.size())));
    // The temporaries' names must be on the disk before the commit that counts on them.
    flushDirectory(directory);
    renameFile(paths.manifestTemp, paths.manifest);
  } catch (const FatalError&) {
    removeTemporaries(paths);
    throw;
  }
  // The commit reaches the disk before any rename that it explains.
  flushDirectory(directory);
  try {
    for (size_t i = 0; i < kSlotFiles.size(); ++i) renameFile(paths.temps[i], paths.finals[i]);
    flushDirectory(directory);
  } catch (const FatalError&) {
    // The new save is committed and whole in the temporaries left: the repair puts it in place.
    try {
      if (checkSlot(directory, slot).state == SlotState::Whole) return;
    } catch (const FatalError&) {
    }
    throw;
  }
}

}  // namespace qv
