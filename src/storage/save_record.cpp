// Save records: the strict writer and the tolerant field reader.
#include "storage/save_record.h"

#include <cfloat>
#include <cmath>
#include <span>

#include "model/city.h"
#include "platform/errors.h"
#include "platform/numbers.h"
#include "storage/disk_files.h"
#include "storage/save_record_fields.h"

namespace qv {

namespace {

// A record is one short line; a file longer than this is read no further.
constexpr size_t kLongestRecord = 64 * 1024;

// Reads fields one after the other, as the record is meant to be read: a field runs to its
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

// One field of the line as the writer puts it down, and as the reader takes it.
void appendField(std::string& line, const std::string& name) {
  line += '"';
  for (char c : name) {
    if (c != '"') line += c;
  }
  line += '"';
}
void appendField(std::string& line, int16_t value) {
  line += ',';
  line += std::to_string(value);
}
void appendField(std::string& line, float value) {
  line += ',';
  line += recordRealText(value);
}

void readField(FieldReader& reader, std::string& name) {
  name = reader.text();
}
void readField(FieldReader& reader, int16_t& value) {
  value = reader.integer();
}
void readField(FieldReader& reader, float& value) {
  value = reader.real();
}

template <typename Value>
bool inRange(const SaveRecord& record, const RecordField<Value>& field) {
  if constexpr (std::is_same_v<Value, int16_t>) {
    const int base = field.range.from ? record.*field.range.from : 0;
    const int value = record.*field.member;
    return value >= base + field.range.lowest && value <= base + field.range.highest;
  } else {
    return true;
  }
}

}  // namespace

SaveRecord recordOfCity(const City& city, const ViewState& view) {
  SaveRecord record;
  record.savedMarker = kSavedMarker;
  forEachRecordField([&](const auto& field) {
    if (field.inCity) record.*field.member = city.*field.inCity;
    if (field.inView) record.*field.member = view.*field.inView;
  });
  return record;
}

void checkRecordRanges(const SaveRecord& record) {
  bool sound = true;
  forEachRecordField([&](const auto& field) { sound = sound && inRange(record, field); });
  if (!sound) throw FatalError{kBadFileMode};
}

void applyRecord(const SaveRecord& record, City& city, ViewState& view) {
  forEachRecordField([&](const auto& field) {
    if (field.inCity) city.*field.inCity = record.*field.member;
    if (field.inView) view.*field.inView = record.*field.member;
  });
}

std::string recordRealText(float value) {
  if (value == 0) return "0";  // also for a negative zero, which has no sign in the file
  std::string text = numberToText(value);
  if (!text.empty() && text.front() == ' ') text.erase(0, 1);
  return text;
}

std::string formatSaveRecord(const SaveRecord& record) {
  std::string line;
  forEachRecordField([&](const auto& field) { appendField(line, record.*field.member); });
  line += "\r\n";
  return line;
}

SaveRecord parseSaveRecord(std::string_view text) {
  FieldReader reader(text);
  SaveRecord record;
  forEachRecordField([&](const auto& field) { readField(reader, record.*field.member); });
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
