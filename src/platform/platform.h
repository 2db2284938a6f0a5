// What the game has of its machine: the host, the screen, the mouse module's state, the game
// directory. One Platform for the run, passed by reference.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/errors.h"
#include "platform/host.h"
#include "platform/mouse.h"
#include "platform/screen.h"
#include "texts/text_set.h"

namespace qv {

struct Platform {
  Platform(Host& host, std::filesystem::path gameDirectory, const TextSet& texts = japaneseTexts());

  Host& host;
  const TextSet& texts;  // the language shown; the error report and line entry use its words
  Screen screen;
  MouseState mouse;
  std::filesystem::path gameDirectory;  // where QVCHR.DAT and the slot files live
  long beeps = 0;                       // beeps so far
};

// The Shift-JIS text of an error number in a language ("未定義のエラーが発生しました(ERR=??)"
// if it has none).
std::string errorMessage(int number, const TextSet& texts = japaneseTexts());

// What an error number means, in a few English words ("file not found"; "undefined error" for
// a number without a message).
std::string_view errorName(int number);

// The one English line a fatal error leaves on standard error, without its line end:
// "quelvarion: error 53, file not found: /the/game/dir/QVCHR.DAT" (no ": path" when none).
std::string errorLine(const FatalError& error);

// The error report: message and location line on the text layer, errorLine on stderr, and,
// when the host has a screen, "何かキーを押してください" (in the platform's language) and a key
// wait. The caller then exits with error.number.
void reportFatalError(Platform& platform, const FatalError& error);

// Ends the program normally: throws ProgramEnd{0}.
[[noreturn]] void endProgram();

// One short beep through the host, counted.
void beep(Platform& platform);

}  // namespace qv
