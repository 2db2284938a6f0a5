// Helpers for the storage tests: the scratch directory and file access they share with the fuzz
// targets, a guard against a blocking open, and the words of a file's bytes.
#pragma once

#ifndef _WIN32
#include <unistd.h>
#endif

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

#include "platform/errors.h"
#include "support/scratch_files.h"

namespace qv::test {

// A blocking open of a FIFO would wait for ever: while one of these lives, an alarm ends the
// test process after half a minute instead.
class NoHang {
 public:
#ifdef _WIN32
  // No FIFOs on Windows: nothing can block an opening.
  NoHang() = default;
  ~NoHang() = default;
#else
  NoHang() { ::alarm(30); }
  ~NoHang() { ::alarm(0); }
#endif
  NoHang(const NoHang&) = delete;
  NoHang& operator=(const NoHang&) = delete;
};

// The FatalError the operation throws, or one numbered 0 when it throws none.
inline FatalError errorThrownBy(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const FatalError& error) {
    return error;
  }
  return FatalError{0};
}

// The little-endian 16-bit word at a byte offset of a file's bytes.
inline int wordAt(const std::string& bytes, size_t offset) {
  auto lo = static_cast<unsigned char>(bytes.at(offset));
  auto hi = static_cast<unsigned char>(bytes.at(offset + 1));
  return static_cast<int16_t>(lo | (hi << 8));
}

}  // namespace qv::test
