// Where the game keeps its files: the per-user directories of the desktop (os/system.h), the
// data installed beside the program, and the game directory chosen from them.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>

#include "platform/os/system.h"

namespace qv {

std::filesystem::path settingsFile(const UserDirectories& user);

// The file in a game directory that the running game holds locked, its process number inside.
constexpr const char* kLockFileName = "quelvarion.lock";

// The data of an installed game, `fromProgram` away from the directory of `program`, when it
// holds the tile file; nothing for a program run where it was built.
std::optional<std::filesystem::path> installedData(const std::filesystem::path& program,
                                                   const std::filesystem::path& fromProgram);

// Makes `directory` and copies into it, from `data`, the tile file and each empty slot record
// that it lacks. A file already there is never replaced, so no save is ever overwritten; a
// copy is complete before it takes its name. Throws std::filesystem::filesystem_error.
void prepareGameDirectory(const std::filesystem::path& data,
                          const std::filesystem::path& directory);

// The game directory of a run: --dir when given; else an installed game's per-user directory,
// prepared from its data; else the current directory.
struct GameDirectoryChoice {
  std::filesystem::path given;                         // --dir, or empty
  std::optional<std::filesystem::path> installedData;  // from installedData()
  std::filesystem::path userData;                      // UserDirectories::data
};
std::filesystem::path chooseGameDirectory(const GameDirectoryChoice& choice);

}  // namespace qv
