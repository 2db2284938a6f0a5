// The languages the game can show. A new one is a file like english.cpp, whose function giving
// its set is declared and listed here; the command line, the settings and the page take their
// languages from this list.
#include "texts/text_set.h"

#include <array>

namespace qv {

std::span<const TextSet* const> textSets() {
  static const std::array<const TextSet*, 2> sets = {&japaneseTexts(), &englishTexts()};
  return sets;
}

const TextSet* findTextSet(std::string_view code) {
  for (const TextSet* set : textSets())
    if (set->code == code) return set;
  return nullptr;
}

std::string_view TextSet::operator[](TextId id) const {
  const size_t i = indexOf(id);
  return texts.japanese[i] ? japaneseTexts().texts.words[i] : texts.words[i];
}

}  // namespace qv
