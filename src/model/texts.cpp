// The chosen language's texts in Shift-JIS.
#include "model/texts.h"

#include "platform/numbers.h"
#include "platform/sjis.h"
#include "platform/text_wrap.h"

namespace qv {

namespace {

// Entries are converted but not padded to a field, so an empty name stays recognisable to the
// callers that test for it.
template <size_t N>
std::array<std::string, N> converted(const std::array<std::string_view, N>& utf8) {
  std::array<std::string, N> sjis;
  for (size_t i = 0; i < N; ++i) sjis[i] = toSjis(utf8[i]);
  return sjis;
}

std::array<std::string, kTextCount> convertedTexts(const TextSet& set) {
  std::array<std::string, kTextCount> sjis;
  for (size_t i = 0; i < kTextCount; ++i) sjis[i] = shiftJisText(set, static_cast<TextId>(i));
  return sjis;
}

}  // namespace

std::string fittedToField(std::string sjis, TextField field) {
  const int room = field.columns - textColumns(sjis);
  // Returning here also keeps the blank counts below from going negative, which as string lengths
  // would become enormous.
  if (room <= 0) return sjis;
  // A 5-column text centred in 18 columns has room 13: 6 blanks before, 7 after. Left-aligned, all
  // 13 follow.
  const int before = field.align == TextField::Align::Centred ? room / 2 : 0;
  return std::string(before, ' ') + sjis + std::string(room - before, ' ');
}

std::string shiftJisText(const TextSet& set, TextId id) {
  return fittedToField(toSjis(set[id]), fieldOf(id));
}

// The set is held by reference, so it must outlive this object.
Texts::Texts(const TextSet& set)
    : set(set),
      monthNames(converted(set.monthNames)),
      typeNames(converted(set.typeNames)),
      categoryLabels(converted(set.categoryLabels)),
      commandLabels(converted(set.commandLabels)),
      defaultCityName(toSjis(newCityName())),
      blank24(toSjis(dialogRowBlank())),
      texts_(convertedTexts(set)) {}

void printMonth(Screen& screen, const Texts& texts, int month) {
  // The range test comes first because it guards the index; a month outside 1..12 prints as a
  // number.
  if (month >= 1 && month <= 12 && !texts.monthNames[month - 1].empty()) {
    screen.printText(texts.monthNames[month - 1], false);
    return;
  }
  printInteger(screen, static_cast<int16_t>(month), false);
  screen.printText(texts[TextId::monthSuffix], false);
}

}  // namespace qv
