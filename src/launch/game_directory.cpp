// The per-user directories follow the XDG base directory rules; the installed data is found
// from the program's own place, so that an installed tree can be moved (or unpacked) whole.
#include "launch/game_directory.h"

#include <fcntl.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <system_error>

#include "storage/block_file.h"
#include "storage/slot_files.h"

namespace qv {

namespace fs = std::filesystem;

namespace {

constexpr const char* kGameName = "quelvarion";

fs::path homeDirectory(const Environment& environment) {
  if (auto home = environment("HOME"); home && !home->empty()) return *home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

fs::path baseDirectory(const Environment& environment, const char* variable,
                       const fs::path& fallbackUnderHome) {
  if (auto value = environment(variable); value && fs::path(*value).is_absolute()) return *value;
  return homeDirectory(environment) / fallbackUnderHome;
}

// So that a power cut never leaves a named but empty copy.
void flushFile(const fs::path& path) {
  if (const int fd = ::open(path.c_str(), O_RDONLY); fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

// Copies `from` to a temporary beside `to`, then gives it the final name only if that name is
// still free: a hard link fails rather than replace what another start may just have put there.
void copyIfMissing(const fs::path& from, const fs::path& to) {
  if (fs::exists(fs::symlink_status(to))) return;
  fs::path temporary = to;
  temporary += ".part-" + std::to_string(::getpid());
  fs::copy_file(from, temporary, fs::copy_options::overwrite_existing);
  flushFile(temporary);
  std::error_code linked;
  fs::create_hard_link(temporary, to, linked);
  if (linked && linked != std::errc::file_exists && !fs::exists(fs::symlink_status(to))) {
    fs::rename(temporary, to);  // a file system without hard links: still only into a free name
    return;
  }
  fs::remove(temporary);
}

}  // namespace

Environment processEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    const char* value = std::getenv(name);
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

UserDirectories userDirectories(const Environment& environment) {
  return {baseDirectory(environment, "XDG_DATA_HOME", ".local/share") / kGameName,
          baseDirectory(environment, "XDG_CONFIG_HOME", ".config") / kGameName};
}

fs::path settingsFile(const UserDirectories& user) {
  return user.config / "settings.ini";
}

fs::path programFile(const char* argv0) {
  std::error_code error;
  fs::path self = fs::read_symlink("/proc/self/exe", error);
  if (!error) return self;
  return fs::absolute(argv0 ? argv0 : "", error);
}

std::optional<fs::path> installedData(const fs::path& program, const fs::path& fromProgram) {
  std::error_code error;
  const fs::path data = fs::weakly_canonical(program.parent_path() / fromProgram, error);
  if (error || !fs::is_regular_file(data / kTilePatternFileName, error)) return std::nullopt;
  return data;
}

void prepareGameDirectory(const fs::path& data, const fs::path& directory) {
  fs::create_directories(directory);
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
