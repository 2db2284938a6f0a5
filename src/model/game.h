// The game object: everything of the one run, owned in one place and passed by reference.
#pragma once

#include <array>
#include <cstdint>

#include "model/city.h"
#include "model/texts.h"
#include "model/type_table.h"
#include "platform/host.h"
#include "platform/platform.h"

namespace qv {

constexpr int kTileWords = 133;  // one TilePatterns slot: a 132-byte 16 x 16 image and spare

// Image buffers in the ScreenImage layout, zero-filled until start-up fills them.
struct Images {
  std::array<uint16_t, 34 * kTileWords> tilePatterns{};
  std::array<uint16_t, 133> cellHighlight{};
  std::array<uint16_t, 373> viewFrame{};
  std::array<uint16_t, 4325> miniMap{};
};

// What the status panel and the warning line last printed, so that a pass in which nothing
// changed prints nothing: the screen then counts no change, and the main cycle stays cheap.
struct StatusShown {
  uint64_t changeCount = 0;  // the screen's change count right after the last of these prints
  bool panelValid = false;   // false when anything else may have printed over them
  bool warningValid = false;
  int warning = 0;  // 0 none, 1 funds, 2 power plant, 3 pump
  // In the order of City's fields, so that comparing them whole takes few loads.
  uint32_t funds = 0;  // bit patterns of the reals printed
  uint32_t population = 0;
  // Of the last status step of a pass: the balances the warning came from, and the screen's
  // change count after it (kNoStep before the first one, or once either was printed alone).
  uint32_t powerBalance = 0;
  uint32_t waterBalance = 0;
  int16_t year = 0;
  int16_t month = 0;
  int16_t day = 0;
  static constexpr uint64_t kNoStep = UINT64_MAX;
  uint64_t statusChangeCount = kNoStep;
};

struct Game {
  explicit Game(Platform& platform)
      : platform(platform), screen(platform.screen), texts(platform.texts) {}

  Platform& platform;
  Screen& screen;
  Texts texts;

  TypeTable table;
  TypeNames typeNames;  // as the built-in table names them
  CategoryDefaults categoryDefaults{};

  City city;
  ViewState view;
  Images images;

  // The mouse sample of the current pass and the values the dispatch derives from it.
  MouseSample mouse;
  int16_t col16 = 0;
  int16_t row16 = 0;
  int16_t col8 = 0;
  // A sample for which the dispatch, with no tool, hover frame or highlight, found no handler,
  // while col16, row16 and col8 are still derived from it: the same sample is then passed over.
  struct {
    MouseSample sample;
    bool known = false;
  } resting;

  int16_t commandRow = 0;
  std::array<int16_t, 3> slotMarker{};
  // Slots listed as damaged: files of a save are there but the record cannot be read. The load
  // dialog takes them, to say why they cannot be loaded.
  std::array<bool, 3> slotDamaged{};
  int16_t newCityPending = 0;
  int64_t passes = 0;  // main-cycle passes so far
  StatusShown statusShown;

  // The name shown for a tile type: the language's own, or the table's.
  const std::string& shownTypeName(int type) const {
    const std::string& name = texts.typeNames[type];
    return name.empty() ? typeNames[type] : name;
  }
};

}  // namespace qv
