// What the fuzz targets share: a hard check that stops the run with the input kept, a scratch
// directory for the readers that work on files, and the framing of a whole slot in one input.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "support/scratch_files.h"

// A broken promise of the code under test: libFuzzer keeps the input that led here.
#define QV_FUZZ_CHECK(condition)                                                         \
  do {                                                                                   \
    if (!(condition)) {                                                                  \
      std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
      std::abort();                                                                      \
    }                                                                                    \
  } while (false)

namespace qv::fuzz {

using test::fileBytes;
using test::putFile;
using test::ScratchDirectory;

// One directory for the whole process, on memory when the system has one, since every run
// writes files. Parallel jobs each get their own.
inline const ScratchDirectory& scratch() {
  static const ScratchDirectory directory("qv-fuzz", ScratchDirectory::Place::Memory);
  return directory;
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
