// The Shift-JIS (CP932) tables, generated at build time from glibc's iconv by
// tools/sjis_table_maker, so that every platform reads and writes the same bytes.
#pragma once

#include <cstddef>
#include <cstdint>

#include "platform/sjis.h"

namespace qv::sjis_table {

// Marks a code that is no character. U+FFFF is none itself, so the tables never need it.
constexpr uint16_t kNone = 0xFFFF;

// Two-byte codes: the lead bytes 81..9F and E0..FC, each with the second bytes 40..FC.
constexpr int kLeadCount = 0x9F - 0x81 + 1 + 0xFC - 0xE0 + 1;
constexpr int kTrailFirst = 0x40;
constexpr int kTrailCount = 0xFC - kTrailFirst + 1;
constexpr int kPairCount = kLeadCount * kTrailCount;

// The place of a two-byte code in kPairs, or -1 when it cannot be one.
constexpr int pairIndex(uint16_t code) {
  const uint8_t lead = static_cast<uint8_t>(code >> 8);
  const int trail = (code & 0xFF) - kTrailFirst;
  if (!isLeadByte(lead) || trail < 0 || trail >= kTrailCount) return -1;
  const int leadIndex = lead <= 0x9F ? lead - 0x81 : lead - 0xE0 + (0x9F - 0x81 + 1);
  return leadIndex * kTrailCount + trail;
}

// The character (U+0000..U+FFFE) of each byte that stands alone, kNone for lead bytes and for
// bytes that are no character.
extern const uint16_t kSingle[256];
// The character of each two-byte code, by pairIndex; kNone where the pair is no character.
extern const uint16_t kPairs[kPairCount];
// Every character that can be written, ascending, and its Shift-JIS code (one byte below
// 0x100), or kNone for the characters that are written as nothing (the tag characters).
// Several codes can read as one character; this holds the one a conversion writes.
extern const uint32_t kWritable[];
extern const uint16_t kWrittenAs[];
extern const size_t kWritableCount;

}  // namespace qv::sjis_table
