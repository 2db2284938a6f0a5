// The history file: what it writes reads back month for month, and bytes that are not such a
// file are not taken for one.
#include "storage/history_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>

namespace qv {
namespace {

// Records consecutive months from January 2000, with fractions, negative balances and values that
// vary by month, so that swapped or shifted fields show up.
History sampleHistory(size_t months) {
  History history;
  City city;
  city.year = 2000;
  city.month = 1;
  for (size_t i = 0; i < months; ++i) {
    city.funds = 20000.5f - 37.25f * static_cast<float>(i);
    city.population = static_cast<float>(i * i);
    city.powerBalance = -3.5f + static_cast<float>(i % 7);
    city.waterBalance = static_cast<float>(i % 5) - 2;
    city.monthlyIncome = 12.75f;
    history.record(city);
    // Month 12 gives 12 % 12 + 1 = 1, and that return to January moves the year on.
    city.month = static_cast<int16_t>(city.month % 12 + 1);
    if (city.month == 1) ++city.year;
  }
  return history;
}

// Compares the records bit for bit, so even a float that changes only in its last bit is caught.
// The size check comes first because it ends the helper before the loop could index past a shorter
// list.
void expectSame(const History& a, const History& b) {
  ASSERT_EQ(a.months.size(), b.months.size());
  for (size_t i = 0; i < a.months.size(); ++i) {
    EXPECT_EQ(std::memcmp(&a.months[i], &b.months[i], sizeof(HistoryMonth)), 0) << "month " << i;
  }
}

TEST(HistoryFile, ReadsBackWhatItWrites) {
  // Covers the empty history, which is the 8-byte head alone, and the fullest one that is kept.
  for (size_t months : {size_t{0}, size_t{1}, size_t{37}, kHistoryMonths}) {
    const History history = sampleHistory(months);
    const std::vector<std::byte> bytes = historyBytes(history);
    EXPECT_EQ(bytes.size(), 8 + 24 * months);
    const std::optional<History> read = parseHistory(bytes);
    ASSERT_TRUE(read) << months;
    expectSame(history, *read);
  }
}

TEST(HistoryFile, KeepsTheLastMonthsWhenTheCityIsOlder) {
  const History history = sampleHistory(kHistoryMonths + 30);
  ASSERT_EQ(history.months.size(), kHistoryMonths);
  // Month index 30 is two years and six months after January 2000, hence July 2002.
  EXPECT_EQ(history.months.front().year, 2002);  // 30 months dropped from the start
  EXPECT_EQ(history.months.front().month, 7);
}

TEST(HistoryFile, RefusesWhatIsNotAHistory) {
  // Three months make 8 + 3 * 24 = 80 bytes. Each case spoils a fresh copy in one place, so the
  // refusal can only come from that change.
  const std::vector<std::byte> good = historyBytes(sampleHistory(3));
  struct Case {
    const char* what;
    size_t at;  // the byte changed (or the length cut to, with cut)
    uint8_t value;
    bool cut;
  } cases[] = {
      {"head", 0, 'X', false},
      {"version", 5, 2, false},
      {"more months than there are", 6, 4, false},
      {"a month 13", 8 + 2, 13, false},
      {"a month 0", 8 + 24 + 2, 0, false},
      {"cut short", good.size() - 1, 0, true},
      {"nothing", 0, 0, true},
  };
  for (const Case& c : cases) {
    std::vector<std::byte> bytes = good;
    if (c.cut) {
      bytes.resize(c.at);
    } else {
      bytes[c.at] = std::byte(c.value);
    }
    EXPECT_FALSE(parseHistory(bytes)) << c.what;
  }
  // A funds value that is no number.
  std::vector<std::byte> bytes = good;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Byte 12 is the first month's funds, after the 8-byte head and that month's year and month.
  std::memcpy(bytes.data() + 8 + 4, &nan, 4);
  EXPECT_FALSE(parseHistory(bytes));
  std::vector<std::byte> longer = good;
  // One byte too many is refused as well: the size must match the month count exactly.
  longer.push_back(std::byte{0});
  EXPECT_FALSE(parseHistory(longer));
}

}  // namespace
}  // namespace qv
