// The game object: everything of the one run, owned in one place and passed by reference.
#pragma once

#include <array>
#include <cstdint>
#include <functional>

#include "model/city.h"
#include "model/history.h"
#include "model/images.h"
#include "model/texts.h"
#include "model/type_table.h"
#include "platform/host.h"
#include "platform/platform.h"

namespace qv {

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

struct Game;

// The cell the simulation picks on a pass: its place in the view and on the map.
struct PickedCell {
  int pickCol = 0;  // 0..26
  int pickRow = 0;  // 0..22
  int x = 0;        // viewX + pickCol
  int y = 0;        // viewY + pickRow
};

// How the screen shows what the simulation changes: the simulation says when, in the game's
// drawing order, and the screen draws. The screen sets these at start-up; until then a city
// changes with nothing shown.
struct CityDisplay {
  // Steps 3 and 4 of a pass, when the panel or the warning line no longer stands as printed.
  void (*showStatus)(Game&) = [](Game&) {};
  // A tile built on the highlighted cell (hx, hy): the cell's picture and its mini-map pixel.
  void (*showBuilt)(Game&, int hx, int hy, int type) = [](Game&, int, int, int) {};
  // Around a growth or decline of the picked cell: the overlays lifted and the new tile drawn
  // before its effects are added, its mini-map pixel and the overlays put back after.
  void (*beginLevelChange)(Game&, const PickedCell&, int newType) = [](Game&, const PickedCell&,
                                                                       int) {};
  void (*endLevelChange)(Game&, const PickedCell&, int newType) = [](Game&, const PickedCell&,
                                                                     int) {};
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
  // Told after a save (`saved` true) or a load of a slot went through; the journal marks them.
  std::function<void(int slot, bool saved)> slotDone;
  History history;
  // Told at the start of each game month, after the history has taken it (the timelapse).
  std::function<void(const Game&)> monthBegun;
  // The game ended by its own quit command (a choice, not a close, a kill or a crash).
  bool quitChosen = false;
  CityDisplay display;

  // The name shown for a tile type: the language's own, or the table's.
  const std::string& shownTypeName(int type) const {
    const std::string& name = texts.typeNames[type];
    return name.empty() ? typeNames[type] : name;
  }
};

}  // namespace qv
