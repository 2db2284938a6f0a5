// A full disk for one file name: while a FullDiskFor lives, every write to a file whose name is
// the one given fails as a full disk fails (ENOSPC), through the file-call table, so that a test
// in the process sees the game's own answer to a full disk. For a run of the program itself,
// fullDiskCommand wraps its command in strace's fault injection on that one file.
#pragma once

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "platform/os/files.h"

namespace qv::test {

class FullDiskFor {
 public:
  explicit FullDiskFor(std::string fileName) : calls_(makeCalls()), replaced_(calls_) {
    name() = std::move(fileName);
    handles().clear();
  }
  FullDiskFor(const FullDiskFor&) = delete;
  FullDiskFor& operator=(const FullDiskFor&) = delete;
  ~FullDiskFor() { name().clear(); }

 private:
  static std::string& name() {
    static std::string full;
    return full;
  }
  static std::set<int>& handles() {
    static std::set<int> opened;
    return opened;
  }
  static bool isFull(const char* path) {
    return !name().empty() && std::filesystem::path(path).filename() == name();
  }
  static FileCalls makeCalls() {
    FileCalls calls = systemFileCalls();
    calls.createNew = [](const char* path, int& handle) {
      const int error = systemFileCalls().createNew(path, handle);
      if (error == 0 && isFull(path)) handles().insert(handle);
      return error;
    };
    calls.openForWriting = [](const char* path, int& handle) {
      const int error = systemFileCalls().openForWriting(path, handle);
      if (error == 0 && isFull(path)) handles().insert(handle);
      return error;
    };
    calls.write = [](int handle, const void* from, size_t size, size_t& done) {
      if (handles().count(handle) != 0) return ENOSPC;
      return systemFileCalls().write(handle, from, size, done);
    };
    calls.close = [](int handle) {
      handles().erase(handle);
      return systemFileCalls().close(handle);
    };
    return calls;
  }

  FileCalls calls_;
  ReplacedFileCalls replaced_;
};

// The command run under strace with every write to `file` failing as on a full disk. The
// sanitizers' leak check cannot run under a tracer and is left out of such a run.
inline std::string fullDiskCommand(const std::filesystem::path& file, const std::string& command) {
  return "ASAN_OPTIONS=detect_leaks=0 strace -f -qq -o /dev/null -P '" + file.string() +
         "' -e trace=write -e inject=write:error=ENOSPC " + command;
}

}  // namespace qv::test
