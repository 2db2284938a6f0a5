// Writing and reading the history file.
#include "storage/history_file.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace qv {

namespace {

// Turns a city's months into the bytes of a history file and back. historyBytes appends the head,
// the count and fixed-size month records through put16 and putReal; parseHistory checks the head
// and exact length before it reads the same offsets through get16 and getReal. A change to the
// layout on one side must be made on the other.
constexpr std::string_view kHead = "QVHIS\x01";
constexpr size_t kCountBytes = 2;
constexpr size_t kMonthBytes = 2 + 2 + 5 * 4;

void put16(std::vector<std::byte>& out, uint16_t value) {
  out.push_back(std::byte(value & 0xFF));
  out.push_back(std::byte(value >> 8));
}

// The bit pattern is copied, not converted to text, so a value comes back bit for bit; shifting
// puts the low byte first whatever the machine's own byte order.
void putReal(std::vector<std::byte>& out, float value) {
  uint32_t bits = 0;
  std::memcpy(&bits, &value, sizeof bits);
  for (int shift = 0; shift < 32; shift += 8) out.push_back(std::byte((bits >> shift) & 0xFF));
}

uint16_t get16(const std::byte* at) {
  return static_cast<uint16_t>(std::to_integer<uint16_t>(at[0]) | std::to_integer<uint16_t>(at[1])
                                                                      << 8);
}

float getReal(const std::byte* at) {
  uint32_t bits = 0;
  for (int i = 0; i < 4; ++i) bits |= std::to_integer<uint32_t>(at[i]) << (8 * i);
  float value = 0;
  std::memcpy(&value, &bits, sizeof value);
  return value;
}

}  // namespace

std::vector<std::byte> historyBytes(const History& history) {
  std::vector<std::byte> out;
  const size_t count = std::min(history.months.size(), kHistoryMonths);
  // Only the last kHistoryMonths entries are kept: with 5 months too many, first is 5 and the five
  // at the front are left out.
  const size_t first = history.months.size() - count;
  out.reserve(kHead.size() + kCountBytes + count * kMonthBytes);
  for (char c : kHead) out.push_back(std::byte(static_cast<unsigned char>(c)));
  put16(out, static_cast<uint16_t>(count));
  for (size_t i = first; i < history.months.size(); ++i) {
    const HistoryMonth& m = history.months[i];
    put16(out, static_cast<uint16_t>(m.year));
    put16(out, static_cast<uint16_t>(m.month));
    for (float value : {m.funds, m.population, m.powerBalance, m.waterBalance, m.monthlyIncome}) {
      putReal(out, value);
    }
  }
  return out;
}

std::optional<History> parseHistory(std::span<const std::byte> bytes) {
  const size_t headBytes = kHead.size() + kCountBytes;
  // The size test comes first, so neither memcmp nor the count's get16 reads past a short input.
  if (bytes.size() < headBytes || std::memcmp(bytes.data(), kHead.data(), kHead.size()) != 0) {
    return std::nullopt;
  }
  const size_t count = get16(bytes.data() + kHead.size());
  // The length must match exactly: 3 months need 8 + 3 * 24 = 80 bytes, so the loop below needs no
  // bounds checks.
  if (count > kHistoryMonths || bytes.size() != headBytes + count * kMonthBytes)
    return std::nullopt;
  History history;
  history.months.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const std::byte* at = bytes.data() + headBytes + i * kMonthBytes;
    HistoryMonth m;
    m.year = static_cast<int16_t>(get16(at));
    m.month = static_cast<int16_t>(get16(at + 2));
    m.funds = getReal(at + 4);
    m.population = getReal(at + 8);
    m.powerBalance = getReal(at + 12);
    m.waterBalance = getReal(at + 16);
    m.monthlyIncome = getReal(at + 20);
    // One bad month refuses the whole history; the year is not checked.
    if (m.month < 1 || m.month > 12) return std::nullopt;
    for (float value : {m.funds, m.population, m.powerBalance, m.waterBalance, m.monthlyIncome}) {
      if (!std::isfinite(value)) return std::nullopt;
    }
    history.months.push_back(m);
  }
  return history;
}

}  // namespace qv
