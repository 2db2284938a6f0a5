// Save records: the strict writer and the tolerant field reader.
#include "storage/save_record.h"

#include <cfloat>
#include <cmath>
#include <span>

#include "model/city.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "storage/disk_files.h"

namespace qv {

namespace {

// A record is one short line; a file longer than this is read no further.
constexpr size_t kLongestRecord = 64 * 1024;

// Reads fields one after the other, as the record's own reader always did: a field runs to its
// delimiter, and a line end is only one more delimiter.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : text_(text) {}

  std::string text() {
    startField();
    std::string value;
    if (text_[pos_] == '"') {
      size_t close = text_.find('"', pos_ + 1);
      if (close == std::string_view::npos) close = text_.size();
      value = text_.substr(pos_ + 1, close - pos_ - 1);
      pos_ = close < text_.size() ? close + 1 : close;
    } else {
      size_t end = text_.find_first_of(",\r", pos_);
      if (end == std::string_view::npos) end = text_.size();
      value = text_.substr(pos_, end - pos_);
      while (!value.empty() && value.back() == ' ') value.pop_back();
      pos_ = end;
    }
    endField();
    return value;
  }

  int16_t integer() {
    double value = number();
    if (!std::isfinite(value)) throw FatalError{kOverflow};
    return roundToInteger(value);
  }

  float real() {
    double value = number();
    // Anything beyond single precision would turn into an infinity in the city's totals.
    if (!std::isfinite(value) || std::fabs(value) > FLT_MAX) throw FatalError{kOverflow};
    return static_cast<float>(value);
  }

 private:
  double number() {
    startField();
    size_t end = text_.find_first_of(", \r", pos_);
    if (end == std::string_view::npos) end = text_.size();
    double value = textToNumber(text_.substr(pos_, end - pos_)).value;
    pos_ = end;
    endField();
    return value;
  }

  void skipBlanks() {
    while (pos_ < text_.size() && text_[pos_] == ' ') ++pos_;
  }

  void startField() {
    skipBlanks();
    if (pos_ >= text_.size()) throw FatalError{kInputPastEnd};
  }

  void endField() {
    skipBlanks();
    if (pos_ >= text_.size()) return;
    if (text_[pos_] == ',') {
      ++pos_;
    } else if (text_[pos_] == '\r') {
      ++pos_;
      if (pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
    }
  }

  std::string_view text_;
  size_t pos_ = 0;
};

std::string readRecordText(const std::filesystem::path& path) {
  std::vector<std::byte> bytes = readFileStart(path, kLongestRecord);
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Reads and parses the record file; an error in its text names the file as well.
template <typename Parse>
auto parseRecordFile(const std::filesystem::path& path, Parse parse) {
  const std::string text = readRecordText(path);
  try {
    return parse(text);
  } catch (FatalError& error) {
    error.path = path.string();
    throw;
  }
}

}  // namespace

SaveRecord recordOfCity(const City& city, const ViewState& view) {
  SaveRecord record;
  record.cityName = city.cityName;
  record.savedMarker = 1;
  record.funds = city.funds;
  record.population = city.population;
  record.waterBalance = city.waterBalance;
  record.powerBalance = city.powerBalance;
  record.monthlyIncome = city.monthlyIncome;
  record.viewX = view.viewX;
  record.viewY = view.viewY;
  record.frameX = view.frameX;
  record.frameY = view.frameY;
  record.waitFactor = city.waitFactor;
  record.year = city.year;
  record.month = city.month;
  record.day = city.day;
  return record;
}

std::string recordRealText(float value) {
  if (value == 0) return "0";  // also for a negative zero, which has no sign in the file
  std::string text = numberToText(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string formatSaveRecord(const SaveRecord& record) {
  std::string line = "\"";
  for (char c : record.cityName) {
    if (c != '"') line += c;
  }
  line += '"';
  auto integer = [&line](int16_t value) { line += ',' + std::to_string(value); };
  auto real = [&line](float value) { line += ',' + recordRealText(value); };
  integer(record.savedMarker);
  real(record.funds);
  real(record.population);
  real(record.waterBalance);
  real(record.powerBalance);
  real(record.monthlyIncome);
  integer(record.viewX);
  integer(record.viewY);
  integer(record.frameX);
  integer(record.frameY);
  integer(record.waitFactor);
  integer(record.year);
  integer(record.month);
  integer(record.day);
  line += "\r\n";
  return line;
}

SaveRecord parseSaveRecord(std::string_view text) {
  FieldReader reader(text);
  SaveRecord record;
  record.cityName = reader.text();
  record.savedMarker = reader.integer();
  record.funds = reader.real();
  record.population = reader.real();
  record.waterBalance = reader.real();
  record.powerBalance = reader.real();
  record.monthlyIncome = reader.real();
  record.viewX = reader.integer();
  record.viewY = reader.integer();
  record.frameX = reader.integer();
  record.frameY = reader.integer();
  record.waitFactor = reader.integer();
  record.year = reader.integer();
  record.month = reader.integer();
  record.day = reader.integer();
  return record;
}

SlotSummary parseSlotSummary(std::string_view text) {
  FieldReader reader(text);
  SlotSummary summary;
  summary.name = reader.text();
  summary.marker = reader.integer();
  return summary;
}

void writeSaveRecord(const std::filesystem::path& path, const SaveRecord& record) {
  std::string line = formatSaveRecord(record);
  writeFileFlushed(path, std::as_bytes(std::span(line.data(), line.size())));
}

SaveRecord readSaveRecord(const std::filesystem::path& path) {
  return parseRecordFile(path, parseSaveRecord);
}

SlotSummary readSlotSummary(const std::filesystem::path& path) {
  return parseRecordFile(path, parseSlotSummary);
}

}  // namespace qv
