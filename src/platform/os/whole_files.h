// Whole files through the file calls: the one bounded read and the one durable write that the
// saves, the settings, the scripts and the game directory all use. Written once for every
// system; each error is the system's code in the values of <cerrno>, 0 when all went well.
#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <span>
#include <streambuf>
#include <string>
#include <string_view>

#include "platform/os/files.h"

namespace qv {

// A name given in UTF-8 (the command line, a script) as a path, on every system: Windows does
// not read a plain string as UTF-8.
inline std::filesystem::path pathFromUtf8(std::string_view utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// A file's name as the game holds it: a path, or UTF-8 text as the player gave it.
class FileName {
 public:
  FileName(const std::filesystem::path& path) : path_(path) {}
  FileName(const std::string& utf8) : path_(pathFromUtf8(utf8)) {}
  FileName(const char* utf8) : path_(pathFromUtf8(utf8)) {}
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// What a bounded read found: an error, or what stands at the name when it is not a plain file
// (nothing is then read), or at most `limit` bytes of it.
struct FileRead {
  int error = 0;
  FileKind kind = FileKind::Plain;
  std::string bytes;
  bool read() const { return error == 0 && kind == FileKind::Plain; }
};

// Reads at most `limit` bytes of a plain file; pass one more than the longest file wanted to
// tell a longer one. Opening never waits (a FIFO) and a device is refused before a byte.
FileRead readFileBounded(const FileName& name, size_t limit);

// Writes a new file: what stood at the name (a file, a link, a dangling link; never a
// directory) is removed first, the file is then made exclusively, never through a link, filled
// and flushed to the disk before it is closed. A disk that takes nothing more gives ENOSPC.
int writeNewFile(const std::filesystem::path& path, std::span<const std::byte> bytes);
int writeNewFile(const std::filesystem::path& path, std::string_view text);

enum class Replacing { Always, OnlyIfFree };

// Puts the bytes at `path` durably: written by writeNewFile beside it, then renamed over it
// (OnlyIfFree: only into a free name, EEXIST otherwise) and the directory flushed, so that a
// crash leaves the old file or the new, never a part. A replaced file's permissions are kept.
int replaceFile(const std::filesystem::path& path, std::string_view text, Replacing how);

// Flushes a directory's entries (new names, renames) to the disk.
int flushDirectoryToDisk(const std::filesystem::path& directory);

// Makes the directory and each missing one above it; a link to a directory counts as one.
int makeDirectories(const std::filesystem::path& directory);

// Writes a file the player named (created or truncated, through a link as any program would).
int writePlayersFile(const FileName& name, std::string_view text);

// A player's output file written as a stream: the first failing write is kept, and nothing
// more is written after it.
class FileOutput : public std::streambuf {
 public:
  FileOutput() = default;
  FileOutput(const FileOutput&) = delete;
  FileOutput& operator=(const FileOutput&) = delete;
  ~FileOutput() override;

  int open(const FileName& name);  // as writePlayersFile
  // A new file of the game directory, as writeNewFile makes it (flushed only when closed).
  int openNew(const std::filesystem::path& path);
  bool isOpen() const { return handle_ >= 0; }
  // Writes what is held, closes, and gives the first error of the file's whole life.
  int close();
  int error() const { return error_; }
  // Called once, with the error, when a write first fails.
  void whenFailing(std::function<void(int error)> told) { told_ = std::move(told); }

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* s, std::streamsize n) override;
  int sync() override;

 private:
  void writeOut(const char* from, size_t size);

  int handle_ = -1;
  int error_ = 0;
  std::string held_;
  std::function<void(int)> told_;
};

}  // namespace qv
