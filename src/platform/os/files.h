// The operating system's file calls, gathered in one table: the disk layer reaches the system
// only through it. An edition for another system gives its own implementation file, and a test
// may put in a table of its own, one that fails or stops at a chosen call.
#pragma once

#include <cstddef>

namespace qv {

enum class FileKind { Plain, Directory, CharacterDevice, Other };

// Each call returns 0, or the system's error code in the values of <cerrno> (ENOENT, ENOSPC,
// ...). A handle is what the opening call gave.
struct FileCalls {
  // Opening never waits: not for a writer of a FIFO, nor for a reader.
  int (*openForReading)(const char* path, int& handle);
  // Creates or truncates, following a link: only for a file the player names (a recording, a
  // script's dump or shot), never for a file of the game directory.
  int (*openForWriting)(const char* path, int& handle);
  // Creates the file only where nothing stands at the name (EEXIST otherwise, a link or a
  // dangling link included), and never through a link.
  int (*createNew)(const char* path, int& handle);
  int (*openDirectory)(const char* path, int& handle);
  int (*kindOf)(int handle, FileKind& kind);
  // What stands at the name itself (a symbolic link there is Other); ENOENT when nothing does.
  int (*kindAt)(const char* path, FileKind& kind);
  // At most `size` bytes; `done` 0 at the end of the file, or when a disk takes nothing more.
  int (*read)(int handle, void* into, size_t size, size_t& done);
  int (*write)(int handle, const void* from, size_t size, size_t& done);
  int (*flushToDisk)(int handle);  // a handle that cannot be flushed counts as flushed
  int (*close)(int handle);
  int (*rename)(const char* from, const char* to);        // replaces the target
  int (*renameIfFree)(const char* from, const char* to);  // EEXIST when the target is taken
  int (*remove)(const char* path);                        // a file or a link, never a directory
  int (*makeDirectory)(const char* path);  // one level; EEXIST when anything stands there
  // Gives the open file the permissions of the file at `model`; 0 when that is not there.
  int (*copyAccess)(int handle, const char* model);
  bool (*exists)(const char* path);
};

// The calls in use: the system's own unless a test has put in others.
const FileCalls& fileCalls();
const FileCalls& systemFileCalls();

// What the system's own file (os/posix.cpp, os/windows.cpp) defines: one function for each call.
namespace system_files {
int openForReading(const char* path, int& handle);
int openForWriting(const char* path, int& handle);
int createNew(const char* path, int& handle);
int openDirectory(const char* path, int& handle);
int kindOf(int handle, FileKind& kind);
int kindAt(const char* path, FileKind& kind);
int readSome(int handle, void* into, size_t size, size_t& done);
int writeSome(int handle, const void* from, size_t size, size_t& done);
int flushToDisk(int handle);
int closeHandle(int handle);
int renameFile(const char* from, const char* to);
int renameIfFree(const char* from, const char* to);
int removeFile(const char* path);
int makeDirectory(const char* path);
int copyAccess(int handle, const char* model);
bool exists(const char* path);
}  // namespace system_files

// Puts in other calls until the object goes (tests only; one at a time).
class ReplacedFileCalls {
 public:
  explicit ReplacedFileCalls(const FileCalls& calls);
  ReplacedFileCalls(const ReplacedFileCalls&) = delete;
  ReplacedFileCalls& operator=(const ReplacedFileCalls&) = delete;
  ~ReplacedFileCalls();

 private:
  const FileCalls* previous_;
};

}  // namespace qv
