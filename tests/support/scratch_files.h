// A scratch directory of one's own and whole-file byte access, for the tests and the fuzz
// targets that work on files. Plain system calls: a fuzz run writes files millions of times.
#pragma once

#ifdef _WIN32
#include "support/scratch_files_windows.h"
#else

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>

namespace qv::test {

// A fresh directory, removed with everything in it when the object goes. `Memory` puts it on
// /dev/shm when the system has one that can be written, else where `Temporary` does.
class ScratchDirectory {
 public:
  enum class Place { Temporary, Memory };

  explicit ScratchDirectory(std::string_view prefix = "qv-test", Place place = Place::Temporary) {
    std::error_code ignored;
    std::filesystem::path base = std::filesystem::temp_directory_path();
    const std::filesystem::path memory = "/dev/shm";
    if (place == Place::Memory && std::filesystem::is_directory(memory, ignored) &&
        ::access(memory.c_str(), W_OK) == 0) {
      base = memory;
    }
    std::string pattern = (base / (std::string(prefix) + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

// Creates or replaces the file with exactly these bytes.
inline void putFile(const std::filesystem::path& path, std::string_view bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) throw std::runtime_error("cannot write " + path.string());
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ::close(fd);
      throw std::runtime_error("cannot write " + path.string());
    }
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

inline std::string fileBytes(const std::filesystem::path& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) throw std::runtime_error("cannot read " + path.string());
  std::string bytes;
  char buffer[8192];
  for (;;) {
    const ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      throw std::runtime_error("cannot read " + path.string());
    }
    if (n == 0) break;
    bytes.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  return bytes;
}

}  // namespace qv::test

#endif  // _WIN32
