// Helpers for the storage tests: a scratch game directory and whole-file byte access.
#pragma once

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace qv::test {

// A fresh directory under the system's temporary directory, removed with everything in it.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::string pattern = (std::filesystem::temp_directory_path() / "qv-storage-XXXXXX").string();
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

// A blocking open of a FIFO would wait for ever: while one of these lives, an alarm ends the
// test process after half a minute instead.
class NoHang {
 public:
  NoHang() { ::alarm(30); }
  NoHang(const NoHang&) = delete;
  NoHang& operator=(const NoHang&) = delete;
  ~NoHang() { ::alarm(0); }
};

inline std::string fileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path.string());
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void putFile(const std::filesystem::path& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path.string());
}

// The little-endian 16-bit word at a byte offset of a file's bytes.
inline int wordAt(const std::string& bytes, size_t offset) {
  auto lo = static_cast<unsigned char>(bytes.at(offset));
  auto hi = static_cast<unsigned char>(bytes.at(offset + 1));
  return static_cast<int16_t>(lo | (hi << 8));
}

}  // namespace qv::test
