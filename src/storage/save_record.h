// Save records: one text line with the city's name, the slot marker and thirteen values, written
// strictly and read tolerantly (quoted or bare text, blanks around commas, extra fields).
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

namespace qv {

struct City;
struct ViewState;

// The fields in the order of the line; save_record_fields.h says where each is kept in the game
// and what a load accepts.
struct SaveRecord {
  std::string cityName;  // Shift-JIS
  int16_t savedMarker = 0;
  float funds = 0;
  float population = 0;
  float waterBalance = 0;
  float powerBalance = 0;
  float monthlyIncome = 0;
  int16_t viewX = 0;
  int16_t viewY = 0;
  int16_t frameX = 0;
  int16_t frameY = 0;
  int16_t waitFactor = 0;
  int16_t year = 0;
  int16_t month = 0;
  int16_t day = 0;

  bool operator==(const SaveRecord&) const = default;
};

// Fields 1 and 2 only: what the slot list shows and whether the slot can be loaded.
struct SlotSummary {
  std::string name;
  int16_t marker = 0;
};

// The record of the city as it stands, with savedMarker 1.
SaveRecord recordOfCity(const City& city, const ViewState& view);
// The values the view, the frames and the calendar rely on, and the marker of a saved slot:
// FatalError{kBadFileMode} when any is out of its range.
void checkRecordRanges(const SaveRecord& record);
// Every value of the record but the marker, into the city and the view.
void applyRecord(const SaveRecord& record, City& city, ViewState& view);

// A real as the record holds it: the number text without a blank for the sign (3000, -.25,
// 1.234568E+07).
std::string recordRealText(float value);

// The whole line, CR LF included. A double quote in the name is left out: it would end the
// name early when the record is read back.
std::string formatSaveRecord(const SaveRecord& record);

// FatalError{kInputPastEnd} when the text ends before the last field, {kOverflow} for an integer
// outside 16 bits or a real beyond single precision.
SaveRecord parseSaveRecord(std::string_view text);
SlotSummary parseSlotSummary(std::string_view text);

// The same on a file; FatalError{kFileNotFound} when it is missing, or another file error number.
void writeSaveRecord(const std::filesystem::path& path, const SaveRecord& record);
SaveRecord readSaveRecord(const std::filesystem::path& path);
SlotSummary readSlotSummary(const std::filesystem::path& path);

}  // namespace qv
