// The manifest of a slot, the save that commits through it and the repair after a crash. No
// step needs a second name for a file (hard links), which not every file system gives.
#include "storage/slot_commit.h"

#include <algorithm>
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

bool absent(const FileEntry& entry) {
  return entry.size == 0;
}

// Whether the file holds what the entry describes, byte for byte as it lies on the disk; for an
// entry of a file the slot does not have, whether nothing stands at the name.
bool holds(const std::filesystem::path& path, const FileEntry& entry) {
  if (absent(entry)) return !kindAt(path).has_value();
  std::vector<std::byte> bytes;
  try {
    bytes = readFileStart(path, kLongestSlotFile + 1);
  } catch (const FatalError&) {
    return false;
  }
  return entryOf(bytes) == entry;
}

// The one step of a roll forward for a file: its temporary renamed into place, or, for a file the
// slot does not have, what stands at its name removed.
void putInPlace(const std::filesystem::path& temp, const std::filesystem::path& final,
                const FileEntry& entry) {
  if (!absent(entry)) {
    renameFile(temp, final);
    return;
  }
  removeFileQuietly(final);
  if (kindAt(final).has_value()) throw FatalError{fileErrorNumber(EACCES, true), final.string()};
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

// What a slot held before a save: each file's bytes (nothing for a file it did not have, or one
// that is no plain file the game could have written) and its manifest's bytes.
struct PreviousSlot {
  std::array<std::optional<std::vector<std::byte>>, kSlotFiles.size()> files;
  std::optional<std::vector<std::byte>> manifest;
};

std::optional<std::vector<std::byte>> bytesAt(const std::filesystem::path& path, size_t longest) {
  if (kindAt(path) != FileKind::Plain) return std::nullopt;
  try {
    std::vector<std::byte> bytes = readFileStart(path, longest + 1);
    if (bytes.size() > longest || bytes.empty()) return std::nullopt;
    return bytes;
  } catch (const FatalError&) {
    return std::nullopt;
  }
}

PreviousSlot previousSlotOf(const SlotPaths& paths) {
  PreviousSlot previous;
  for (size_t i = 0; i < kSlotFiles.size(); ++i) {
    previous.files[i] = bytesAt(paths.finals[i], kLongestSlotFile);
  }
  previous.manifest = bytesAt(paths.manifest, kLongestManifest);
  return previous;
}

// Takes a slot whose renames after the commit stopped back to the previous save, as one more
// transaction: the previous files that were already replaced are written to their temporaries,
// a manifest of the previous files is committed, and the repair puts them back (removing new
// files where the slot had none, and every temporary); then the previous manifest itself comes
// back, or goes when there was none. A crash on the way leaves what the repair takes to the
// previous save. When the way back fails before its commit the new save still stands. Never
// throws.
void goBack(const std::filesystem::path& directory, int slot, const SlotPaths& paths,
            const PreviousSlot& previous) {
  SlotManifest manifest;
  std::string text;
  try {
    for (size_t i = 0; i < kSlotFiles.size(); ++i) {
      const auto& bytes = previous.files[i];
      manifest[i] = bytes ? entryOf(*bytes) : FileEntry{};
      // A temporary gone is one renamed into place: the file there now is the new one.
      if (bytes && !kindAt(paths.temps[i]).has_value()) writeFileFlushed(paths.temps[i], *bytes);
    }
    text = formatManifest(manifest);
    writeFileFlushed(paths.manifestTemp, std::as_bytes(std::span(text.data(), text.size())));
    flushDirectory(directory);
    renameFile(paths.manifestTemp, paths.manifest);
  } catch (const FatalError&) {
    removeFileQuietly(paths.manifestTemp);
    return;
  }
  flushDirectory(directory);
  try {
    checkSlot(directory, slot);
    const auto written = std::as_bytes(std::span(text.data(), text.size()));
    if (!previous.manifest) {
      removeFileQuietly(paths.manifest);
      flushDirectory(directory);
    } else if (!std::equal(previous.manifest->begin(), previous.manifest->end(), written.begin(),
                           written.end())) {
      writeFileFlushed(paths.manifestTemp, *previous.manifest);
      flushDirectory(directory);
      renameFile(paths.manifestTemp, paths.manifest);
      flushDirectory(directory);
    }
  } catch (const FatalError&) {
    // Left for the next listing or load: the manifest committed leads every repair back.
    removeFileQuietly(paths.manifestTemp);
  }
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
    // A slot without a history has the manifest it had before there were histories.
    if (kSlotFiles[i] == SlotFile::History && absent(manifest[i])) continue;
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
    if (kSlotFiles[i] == SlotFile::History && !text.starts_with(std::string(prefix) + ' ')) {
      manifest[i] = FileEntry{};  // a slot without one: the manifest lists the four
      continue;
    }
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
  bool everyExplained = true;
  for (size_t i = 0; i < kSlotFiles.size(); ++i) {
    finalHolds[i] = holds(paths.finals[i], (*manifest)[i]);
    everyFinal = everyFinal && finalHolds[i];
    if (finalHolds[i]) continue;
    tempHolds[i] = holds(paths.temps[i], (*manifest)[i]);
    everyExplained = everyExplained && tempHolds[i];
  }
  if (everyFinal) {
    removeLeftovers(paths);
    return {SlotState::Whole, {}};
  }
  if (everyExplained) {
    // A committed save that a crash stopped between its renames: finished in the same order.
    for (size_t i = 0; i < kSlotFiles.size(); ++i) {
      if (!finalHolds[i]) putInPlace(paths.temps[i], paths.finals[i], (*manifest)[i]);
    }
    flushDirectory(directory);
    removeLeftovers(paths);
    return {SlotState::Whole, {}};
  }
  // Files that differ and that no crash explains: damage, or files copied over the slot by hand
  // without their manifest. Either way the manifest cannot vouch for them.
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
  PreviousSlot previous;
  SlotManifest manifest;
  try {
    for (size_t i = 0; i < kSlotFiles.size(); ++i) {
      // No image: a file this save does not have (the history of an import without one).
      manifest[i] = files[i].empty() ? FileEntry{} : entryOf(files[i]);
      if (!files[i].empty()) writeFileFlushed(paths.temps[i], files[i]);
    }
    const std::string text = formatManifest(manifest);
    writeFileFlushed(paths.manifestTemp, std::as_bytes(std::span(text.data(), text.size())));
    // Kept in memory in case the save must go back to it (reading only, nothing on the disk).
    previous = previousSlotOf(paths);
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
    for (size_t i = 0; i < kSlotFiles.size(); ++i) {
      putInPlace(paths.temps[i], paths.finals[i], manifest[i]);
    }
    flushDirectory(directory);
  } catch (const FatalError&) {
    // A rename that failed once may go through at once: the repair finishes the save, done.
    try {
      if (checkSlot(directory, slot).state == SlotState::Whole) return;
    } catch (const FatalError&) {
    }
    // Told as failed, the save must never come back: the slot goes back to what it held. Only
    // when even that cannot be committed does the new save stay committed for a later repair.
    goBack(directory, slot, paths, previous);
    throw;
  }
}

}  // namespace qv
