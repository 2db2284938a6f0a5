// The texts of the chosen language in Shift-JIS, converted once when the game object is made;
// everything else handles them as raw bytes.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/screen.h"
#include "texts/text_set.h"

namespace qv {

struct Texts {
  explicit Texts(const TextSet& set);

  const TextSet& set;  // the UTF-8 originals

  // Status panel and warning line.
  std::string fundsLabel;                  // "資金："
  std::string populationLabel;             // "人口："
  std::string yearSuffix;                  // "年  "
  std::string monthSuffix;                 // "月"
  std::string daySuffix;                   // "日  "
  std::string dayOnlySuffix;               // "日" (the first status print of a new city)
  std::array<std::string, 12> monthNames;  // all empty: the month shows as its number
  std::string noFunds;                     // "資金がありません       " (23 bytes)
  std::string needPowerPlant;              // "発電所が必要です       "
  std::string needPump;                    // "ポンプが必要です       "

  // Start-up, title and naming.
  std::string menuBand;       // "ＭＥＮＵ"
  std::string functionsBand;  // "機能"
  std::string statusBand;     // "ＳＴＡＴＵＳ"
  std::string titleLine;      // "ＱＵＥＬＶＡＲＩＯＮ Version 2.1 Ｂｙ ぺるもん"
  std::string titleVersion;   // "QUELVARION Ver 2.2"
  std::string startNewCity;   // "新しい都市を始める"
  std::string continueCity;   // "  都市を続きから  "
  std::string quitButton;     // "       終了       "
  std::string namePrompt1;    // "都市の名前を決めて"
  std::string namePrompt2;    // "下さい（９文字）  "
  // The same in every language: the name is saved with the city.
  std::string defaultCityName;  // " ＮＥＷ　ＣＩＴＹ"
  std::string blank24;          // 13 half-width blanks, 3 full-width blanks, 5 half-width blanks

  // Tool palette and inspection.
  std::string costLabel;   // "費用："
  std::string taxLabel;    // "税  ："
  std::string waterLabel;  // "水　："
  std::string powerLabel;  // "電気："
  // Empty where the built-in table's own name or caption is shown.
  std::array<std::string, 34> typeNames;
  std::array<std::string, 10> categoryLabels;
  std::array<std::string, 6> commandLabels;

  // Speed entry.
  std::string waitOpen;   // "ＷＡＩＴ("
  std::string waitClose;  // ")"

  // Slot dialogs.
  std::string savePrompt;   // "セーブする場所決定"
  std::string loadPrompt;   // "ロードする場所決定"
  std::string emptySlot;    // "     （空き）     ", how a slot without a save is listed
  std::string damagedSlot;  // "     （破損）     ", a slot whose record cannot be read
};

// The month of the status panel's date, without a line end: its name, or its number and
// monthSuffix ("1 月" is " 1 月").
void printMonth(Screen& screen, const Texts& texts, int month);

}  // namespace qv
