// The save record reader on any bytes: it reads a record or stops with ERR=62 or ERR=6, the
// slot list agrees with it and never stops, and whatever it read is written and read back whole.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "fuzz_support.h"
#include "platform/errors.h"
#include "record_checks.h"
#include "storage/save_record.h"
#include "storage/slot_files.h"

namespace {

using namespace qv;
using namespace qv::fuzz;

// The record file is read no further than this.
constexpr size_t kLongestRecord = 64 * 1024;

bool expectedError(int number) {
  return number == 62 || number == 6;
}

template <typename Result, typename Parse>
std::optional<Result> attempt(Parse parse, int& error) {
  try {
    return parse();
  } catch (const FatalError& e) {
    error = e.number;
    return std::nullopt;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = asText(data, size);

  int recordError = 0;
  const std::optional<SaveRecord> record =
      attempt<SaveRecord>([&] { return parseSaveRecord(text); }, recordError);
  int summaryError = 0;
  const std::optional<SlotSummary> summary =
      attempt<SlotSummary>([&] { return parseSlotSummary(text); }, summaryError);

  if (!record) QV_FUZZ_CHECK(expectedError(recordError));
  if (!summary) QV_FUZZ_CHECK(expectedError(summaryError));

  // The summary reads the first two fields exactly as the full reader does.
  if (record) {
    QV_FUZZ_CHECK(summary.has_value());
    QV_FUZZ_CHECK(summary->name == record->cityName);
    QV_FUZZ_CHECK(summary->marker == record->savedMarker);
  }
  if (!summary) QV_FUZZ_CHECK(!record && recordError == summaryError);

  if (record) {
    const std::string line = formatSaveRecord(*record);
    QV_FUZZ_CHECK(line.size() >= 2 && line.front() == '"' && line.ends_with("\r\n"));
    QV_FUZZ_CHECK(line.find('\r') == line.size() - 2 ||
                  record->cityName.find('\r') != std::string::npos);
    int error = 0;
    const std::optional<SaveRecord> back =
        attempt<SaveRecord>([&] { return parseSaveRecord(line); }, error);
    QV_FUZZ_CHECK(back.has_value());
    checkReadBack(*record, *back);
    // The line end closes the record: whatever follows it is never read.
    const std::optional<SaveRecord> followed =
        attempt<SaveRecord>([&] { return parseSaveRecord(line + std::string(text)); }, error);
    QV_FUZZ_CHECK(followed.has_value() && *followed == *back);
  }

  // The slot list on the same bytes as a record file: the record's summary, or an empty slot
  // when it cannot be read; it never stops the program.
  putFile(slotFilePath(scratch().path(), SlotFile::Record, 1), text);
  const SlotSummary listed = listedSlot(scratch().path(), 1);
  int prefixError = 0;
  const std::optional<SlotSummary> prefix = attempt<SlotSummary>(
      [&] { return parseSlotSummary(text.substr(0, kLongestRecord)); }, prefixError);
  if (prefix) {
    QV_FUZZ_CHECK(listed.name == prefix->name && listed.marker == prefix->marker);
  } else {
    QV_FUZZ_CHECK(listed.name == emptySlotName() && listed.marker == 0);
  }
  return 0;
}
