// The texts of the chosen language in Shift-JIS, converted once when the game object is made and
// fitted to their fields; everything else handles them as raw bytes.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/screen.h"
#include "texts/text_set.h"

namespace qv {

// A language's text in Shift-JIS, with the blanks that fill its field (texts/text_ids.h).
std::string shiftJisText(const TextSet& set, TextId id);

// A Shift-JIS text fitted to a field: blanks after it (left) or around it (centred, the odd one
// to the right). A text as wide as its field or wider, or one without a field, stays as it is.
std::string fittedToField(std::string sjis, TextField field);

struct Texts {
  explicit Texts(const TextSet& set);

  const TextSet& set;  // the UTF-8 originals

  const std::string& operator[](TextId id) const { return texts_[indexOf(id)]; }

  std::array<std::string, 12> monthNames;  // all empty: the month shows as its number
  // Empty where the built-in table's own name or caption is shown.
  std::array<std::string, 34> typeNames;
  std::array<std::string, 10> categoryLabels;
  std::array<std::string, 6> commandLabels;
  // The same in every language: the name is saved with the city.
  std::string defaultCityName;
  std::string blank24;  // wipes a row of the dialog box

 private:
  std::array<std::string, kTextCount> texts_;
};

// The month of the status panel's date, without a line end: its name, or its number and
// the month suffix ("1 月" is " 1 月").
void printMonth(Screen& screen, const Texts& texts, int month);

}  // namespace qv
