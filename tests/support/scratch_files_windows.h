// The scratch directory and whole-file byte access of scratch_files.h, for the tests built for
// Windows: the same names and behaviour on the standard library's files.
#pragma once

#include <atomic>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/os/system.h"

namespace qv::test {

// Makes a uniquely named directory on construction and deletes it with its contents on
// destruction; the two free functions write and read whole files in binary, so line ends stay as
// given.
class ScratchDirectory {
 public:
  enum class Place { Temporary, Memory };

  // The place is ignored: Memory also lands in the temporary directory.
  explicit ScratchDirectory(std::string_view prefix = "qv-test", Place = Place::Temporary) {
    static std::atomic<int> made{0};
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (int attempt = 0; attempt < 100; ++attempt) {
      path_ = base / (std::string(prefix) + "-" + std::to_string(processId()) + "-" +
                      std::to_string(made++));
      // False means the directory already exists, so the next number is tried: after
      // qv-test-1234-0 comes qv-test-1234-1.
      if (std::filesystem::create_directory(path_)) return;
    }
    throw std::runtime_error("no scratch directory can be made");
  }
  ScratchDirectory(const ScratchDirectory&) = delete;
  ScratchDirectory& operator=(const ScratchDirectory&) = delete;
  ~ScratchDirectory() {
    // With an error code, a failed removal does not throw out of the destructor.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }

  const std::filesystem::path& path() const { return path_; }
  std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

 private:
  std::filesystem::path path_;
};

inline void putFile(const std::filesystem::path& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A failed open or write leaves the stream failed, so this one check after flushing covers them
  // too.
  if (!out.flush()) throw std::runtime_error("cannot write " + path.string());
}

inline std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  // Without this, a missing file would read as an empty one.
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

}  // namespace qv::test
