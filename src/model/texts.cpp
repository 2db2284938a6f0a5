// The chosen language's texts in Shift-JIS.
#include "model/texts.h"

#include "platform/numbers.h"
#include "platform/sjis.h"

namespace qv {

namespace {

template <size_t N>
std::array<std::string, N> converted(const std::array<std::string_view, N>& utf8) {
  std::array<std::string, N> sjis;
  for (size_t i = 0; i < N; ++i) sjis[i] = toSjis(utf8[i]);
  return sjis;
}

}  // namespace

Texts::Texts(const TextSet& set)
    : set(set),
      fundsLabel(toSjis(set.fundsLabel)),
      populationLabel(toSjis(set.populationLabel)),
      yearSuffix(toSjis(set.yearSuffix)),
      monthSuffix(toSjis(set.monthSuffix)),
      daySuffix(toSjis(set.daySuffix)),
      dayOnlySuffix(toSjis(set.dayOnlySuffix)),
      monthNames(converted(set.monthNames)),
      noFunds(toSjis(set.noFunds)),
      needPowerPlant(toSjis(set.needPowerPlant)),
      needPump(toSjis(set.needPump)),
      menuBand(toSjis(set.menuBand)),
      functionsBand(toSjis(set.functionsBand)),
      statusBand(toSjis(set.statusBand)),
      titleLine(toSjis(set.titleLine)),
      titleVersion(toSjis(set.titleVersion)),
      startNewCity(toSjis(set.startNewCity)),
      continueCity(toSjis(set.continueCity)),
      quitButton(toSjis(set.quitButton)),
      namePrompt1(toSjis(set.namePrompt1)),
      namePrompt2(toSjis(set.namePrompt2)),
      defaultCityName(toSjis(" ＮＥＷ　ＣＩＴＹ")),
      blank24(std::string(13, ' ') + toSjis("　　　") + std::string(5, ' ')),
      costLabel(toSjis(set.costLabel)),
      taxLabel(toSjis(set.taxLabel)),
      waterLabel(toSjis(set.waterLabel)),
      powerLabel(toSjis(set.powerLabel)),
      typeNames(converted(set.typeNames)),
      categoryLabels(converted(set.categoryLabels)),
      commandLabels(converted(set.commandLabels)),
      waitOpen(toSjis(set.waitOpen)),
      waitClose(toSjis(set.waitClose)),
      savePrompt(toSjis(set.savePrompt)),
      loadPrompt(toSjis(set.loadPrompt)),
      emptySlot(toSjis(set.emptySlot)),
      damagedSlot(toSjis(set.damagedSlot)) {}

void printMonth(Screen& screen, const Texts& texts, int month) {
  if (month >= 1 && month <= 12 && !texts.monthNames[month - 1].empty()) {
    screen.printText(texts.monthNames[month - 1], false);
    return;
  }
  printInteger(screen, static_cast<int16_t>(month), false);
  screen.printText(texts.monthSuffix, false);
}

}  // namespace qv
