// The save and load dialogs: the three slots listed in the dialog box, a slot chosen or the
// dialog cancelled with the mouse, and a failed save or load told in the box.
#include "screen/slot_dialogs.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "model/game.h"
#include "model/layout.h"
#include "platform/errors.h"
#include "platform/mouse.h"
#include "platform/sjis.h"
#include "platform/text_wrap.h"
#include "screen/commands.h"
#include "screen/dispatch.h"
#include "screen/map_view.h"
#include "screen/widgets.h"
#include "storage/slot_files.h"

namespace qv {

namespace {

// As much of a Shift-JIS text as fits the columns, never half a character; control bytes show
// as blanks. A name read from a file may hold any bytes and be of any length.
std::string fitColumns(std::string_view sjis, int columns) {
  std::string out;
  int used = 0;
  for (size_t i = 0; i < sjis.size();) {
    const auto byte = static_cast<uint8_t>(sjis[i]);
    if (isLeadByte(byte) && i + 1 < sjis.size()) {
      if (used + 2 > columns) break;
      out += sjis.substr(i, 2);
      used += 2;
      i += 2;
    } else {
      if (used + 1 > columns) break;
      out += byte < 0x20 || byte == 0x7F ? ' ' : static_cast<char>(byte);
      used += 1;
      i += 1;
    }
  }
  return out;
}

void openDialog(Game& game, const std::string& prompt) {
  drawDialogButtons(game);
  game.screen.moveCursor(kDialogTextRows[0], kDialogColumn);
  game.screen.printText(prompt, true);
  listSlots(game);
}

// Polls until a slot is pressed (in the load dialog only one that holds a save) or the menu
// button that opened the dialog is pressed again; 0 for the latter. Taken as the button goes
// down, without waiting for its release.
int chooseSlot(Game& game, bool loading) {
  for (;;) {
    game.mouse = readMouse(game.platform);
    const int row = game.mouse.y / kCellPixels;
    const int col16 = game.mouse.x / kCellPixels;
    const int col8 = game.mouse.x / 8;
    if (!game.mouse.left) continue;
    if (inButtonColumn(col8) && row == game.commandRow) return 0;
    if (!inDialogButtonColumns(col16)) continue;
    for (int slot = 1; slot <= kSlotCount; ++slot) {
      if (row != kDialogButtonRows[slot - 1]) continue;
      // A damaged slot is taken too, to say why it cannot be loaded.
      if (!loading || game.slotMarker[slot - 1] == 1 || game.slotDamaged[slot - 1]) return slot;
    }
  }
}

}  // namespace

std::vector<std::string> failureLines(int errorNumber, const TextSet& texts) {
  return wrapText(errorMessage(errorNumber, texts), kDialogColumns,
                  texts.breaksAtBlanks ? LineBreaks::BetweenWords : LineBreaks::AnyCharacter);
}

namespace {

// The error's own message in the dialog box, over its four text rows, until the player clicks;
// on the row after it the name of the file at fault, when there is one and room for it. The
// dialog area was already given back to the map, so the box is drawn again first.
void showFailure(Game& game, int errorNumber, const std::string& fileName = {}) {
  hidePointer(game.platform);
  drawDialogBox(game.screen);
  showPointer(game.platform);
  clearDialogTexts(game);
  const std::vector<std::string> lines = failureLines(errorNumber, game.platform.texts);
  for (size_t i = 0; i < lines.size() && i < kDialogTextRows.size(); ++i) {
    game.screen.moveCursor(kDialogTextRows[i], kDialogColumn);
    game.screen.printText(lines[i], false);
  }
  if (!fileName.empty() && lines.size() < kDialogTextRows.size()) {
    game.screen.moveCursor(kDialogTextRows[lines.size()], kDialogColumn);
    game.screen.printText(fitColumns(fileName, kDialogColumns), false);
  }
  // The press that chose the slot may still be held: only a press after it has come up closes
  // the message, or the player would never see it.
  waitForRelease(game);
  do {
    game.mouse = readMouse(game.platform);
  } while (!game.mouse.left && !game.mouse.right);
  // The click only closes the message; it must not reach the map or the buttons beneath.
  waitForRelease(game);
}

// Both dialogs open the same way. A chosen slot gives the map back its dialog area, the texts
// staying until the dialog ends; a cancel ends the dialog at once and gives 0.
int openAndChooseSlot(Game& game, const std::string& prompt, bool loading) {
  openDialog(game, prompt);
  const int slot = chooseSlot(game, loading);
  if (slot == 0) {
    clearDialogTexts(game);
    return 0;
  }
  hidePointer(game.platform);
  redrawDialogArea(game);
  showPointer(game.platform);
  return slot;
}

void printNameBand(Game& game) {
  Screen& s = game.screen;
  s.moveCursor(kNameBandRow, kNameBandColumn);
  s.printBlanks(kDialogColumns);
  s.moveCursor(kNameBandRow, kNameBandColumn);
  s.printText(fitColumns(game.city.cityName, kDialogColumns), false);
}

}  // namespace

void listSlots(Game& game) {
  for (int slot = 1; slot <= kSlotCount; ++slot) {
    const ListedSlot listed = listedSlot(game.platform.gameDirectory, slot);
    game.slotMarker[slot - 1] = listed.marker;
    game.slotDamaged[slot - 1] = listed.damaged;
    game.screen.moveCursor(textRowOf(kDialogButtonRows[slot - 1]), kDialogColumn);
    // A slot without a save is listed in the shown language; its record keeps its own bytes.
    const bool empty = listed.marker != 1 && listed.name == emptySlotName();
    game.screen.printText(listed.damaged ? game.texts[TextId::damagedSlot]
                          : empty        ? game.texts[TextId::emptySlot]
                                         : fitColumns(listed.name, kDialogColumns),
                          true);
  }
}

void saveDialog(Game& game) {
  const int slot = openAndChooseSlot(game, game.texts[TextId::savePrompt], false);
  if (slot == 0) return;
  game.screen.captureImage(kMiniMapCorner, kMiniMapFarCorner, game.images.miniMap, 0);
  try {
    saveSlot(game.platform.gameDirectory, slot, game.city, game.view, game.images.miniMap,
             &game.history);
    if (game.slotDone) game.slotDone(slot, true);
  } catch (const FatalError& error) {
    // The slot keeps what it held and the city goes on; the player is told why.
    showFailure(game, error.number);
  }
  clearDialogTexts(game);
}

void loadDialog(Game& game) {
  const int slot = openAndChooseSlot(game, game.texts[TextId::loadPrompt], true);
  if (slot == 0) return;
  std::unique_ptr<SlotContents> contents;
  try {
    contents = readSlot(game.platform.gameDirectory, slot);
  } catch (const FatalError& error) {
    // Nothing of the slot was taken: the running city goes on as it was.
    showFailure(game, error.number, std::filesystem::path(error.path).filename().string());
    clearDialogTexts(game);
    return;
  }
  applySlot(*contents, game.city, game.view, game.images.miniMap);
  if (contents->history) {
    game.history = std::move(*contents->history);
  } else {
    game.history.restart(game.city);
  }
  hidePointer(game.platform);
  game.screen.drawImage(kMiniMapCorner, game.images.miniMap, 0, DrawMode::Opaque);
  showPointer(game.platform);
  drawView(game);
  game.newCityPending = 0;
  printNameBand(game);
  clearDialogTexts(game);
  if (game.slotDone) game.slotDone(slot, false);
}

}  // namespace qv
