// Whole files on the game directory's disk: reading a file's first bytes, writing a file and
// flushing it to the disk, renaming and removing. The system is reached through the file calls
// of platform/os/files.h. Failures throw FatalError with the game's error number for what the
// system reported.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <span>
#include <vector>

#include "platform/os/files.h"

namespace qv {

// The game's error number for a system error code met while reading or writing a file.
int fileErrorNumber(int systemError, bool writing);

// At most maxBytes from the start of the file. FatalError{kFileNotFound} when it does not exist.
std::vector<std::byte> readFileStart(const std::filesystem::path& path, size_t maxBytes);

// Writes a new file: whatever stood at the name (a file left by a crash, a link, a FIFO; never a
// directory) is removed first, and the file is made exclusively, never through a link, and
// flushed to the disk before it is closed. FatalError{kDiskFull} when the disk takes fewer bytes.
void writeFileFlushed(const std::filesystem::path& path, std::span<const std::byte> bytes);

// Renames within one directory, replacing the target.
void renameFile(const std::filesystem::path& from, const std::filesystem::path& to);

// Removes a plain file if it is there; never throws, never removes a directory.
void removeFileQuietly(const std::filesystem::path& path);

// Whether anything stands at the name; false also when the system cannot tell.
bool fileExists(const std::filesystem::path& path);

// What stands at the name itself, a symbolic link there being Other; nothing when no file does
// or the system cannot tell.
std::optional<FileKind> kindAt(const std::filesystem::path& path);

// Flushes a directory's entries (new names, renames) to the disk; errors are not reported, as
// the files themselves are already safe when this is called.
void flushDirectory(const std::filesystem::path& directory);

}  // namespace qv
