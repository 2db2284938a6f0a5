// What the fuzz targets share: a hard check that stops the run with the input kept, a scratch
// directory for the readers that work on files, and the framing of a whole slot in one input.
#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A broken promise of the code under test: libFuzzer keeps the input that led here.
#define QV_FUZZ_CHECK(condition)                                                         \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)

namespace qv::fuzz {

// One directory for the whole process, on memory when the system has one, since every run
// writes files. Parallel jobs each get their own.
class ScratchDirectory {
 public:
  ScratchDirectory() {
    std::error_code ignored;
    std::filesystem::path base = "/dev/shm";
    if (!std::filesystem::is_directory(base, ignored) || ::access(base.c_str(), W_OK) != 0) {
      base = std::filesystem::temp_directory_path();
    }
    std::string pattern = (base / "qv-fuzz-XXXXXX").string();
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

 private:
  std::filesystem::path path_;
};

inline const ScratchDirectory& scratch() {
  static const ScratchDirectory directory;
  return directory;
}

// Replaces the file with exactly these bytes; plain system calls, as this runs millions of times.
inline void putFile(const std::filesystem::path& path, std::string_view bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  QV_FUZZ_CHECK(fd >= 0);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    QV_FUZZ_CHECK(n > 0);
    done += static_cast<size_t>(n);
  }
  ::close(fd);
}

inline std::string fileBytes(const std::filesystem::path& path) {
  std::string bytes;
  std::FILE* file = std::fopen(path.c_str(), "rb");
  QV_FUZZ_CHECK(file != nullptr);
  char buffer[8192];
  size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) bytes.append(buffer, n);
  std::fclose(file);
  return bytes;
}

inline std::string_view asText(const uint8_t* data, size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

// A slot's files in one input: the parts in the order of the save (city map, field map,
// mini-map, record), separated by this line. A part the input does not reach is a file that is
// not there; a separator at the very end gives an empty file.
constexpr std::string_view kPartEnd = "\n=== qv next file ===\n";

inline std::vector<std::string_view> splitParts(std::string_view input) {
  std::vector<std::string_view> parts;
  if (input.empty()) return parts;
  while (true) {
    size_t end = input.find(kPartEnd);
    parts.push_back(input.substr(0, end));
    if (end == std::string_view::npos) return parts;
    input.remove_prefix(end + kPartEnd.size());
  }
}

inline std::string joinParts(const std::vector<std::string>& parts) {
  std::string input;
  for (size_t i = 0; i < parts.size(); ++i) {
    input += parts[i];
    if (i + 1 < parts.size()) input += kPartEnd;
  }
  return input;
}

}  // namespace qv::fuzz
