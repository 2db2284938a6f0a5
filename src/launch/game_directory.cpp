// The installed data is found from the program's own place, so that an installed tree can be
// moved (or unpacked) whole; the game directory is prepared from it through the os layer.
#include "launch/game_directory.h"

#include <cerrno>
#include <system_error>

#include "platform/os/whole_files.h"
#include "storage/block_file.h"
#include "storage/slot_files.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

// The largest file copied into a game directory: the tile file is some 60 KiB.
constexpr size_t kLongestCopiedFile = 1 << 20;

[[noreturn]] void failOn(const fs::path& path, int error) {
  throw fs::filesystem_error("cannot prepare", path,
                             std::error_code(error, std::generic_category()));
}

// Copies `from` to `to` only if that name is still free, durably: a copy is complete and on the
// disk before it takes its name, and it never replaces what another start may just have put
// there.
void copyIfMissing(const fs::path& from, const fs::path& to) {
  // Whatever stands there stays, a dangling link too.
  if (FileKind kind{}; fileCalls().kindAt(to.string().c_str(), kind) == 0) return;
  const FileRead source = readFileBounded(from, kLongestCopiedFile + 1);
  if (source.error != 0) failOn(from, source.error);
  if (!source.read() || source.bytes.size() > kLongestCopiedFile) failOn(from, EINVAL);
  const int error = replaceFile(to, source.bytes, Replacing::OnlyIfFree);
  if (error != 0 && error != EEXIST) failOn(to, error);
}

}  // namespace

fs::path settingsFile(const UserDirectories& user) {
  return user.config / "settings.ini";
}

std::optional<fs::path> installedData(const fs::path& program, const fs::path& fromProgram) {
  std::error_code error;
  const fs::path data = fs::weakly_canonical(program.parent_path() / fromProgram, error);
  if (error || !fs::is_regular_file(data / kTilePatternFileName, error)) return std::nullopt;
  return data;
}

void prepareGameDirectory(const fs::path& data, const fs::path& directory) {
  if (int error = makeDirectories(directory); error != 0) failOn(directory, error);
  copyIfMissing(data / kTilePatternFileName, directory / kTilePatternFileName);
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const fs::path record = slotFilePath(data, SlotFile::Record, slot);
    copyIfMissing(record, directory / record.filename());
  }
}

fs::path chooseGameDirectory(const GameDirectoryChoice& choice) {
  if (!choice.given.empty()) return choice.given;
  if (choice.installedData) {
    prepareGameDirectory(*choice.installedData, choice.userData);
    return choice.userData;
  }
  std::error_code ignored;
  return fs::current_path(ignored);
}

}  // namespace qv
