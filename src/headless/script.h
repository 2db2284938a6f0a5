// Replay scripts: one command a line (at, down, up, wait, type, key, shot, dump), read and
// checked as a whole before a run starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/printable_text.h"

namespace qv {

struct ScriptCommand {
  enum Kind { At, Down, Up, Wait, Type, Key, Shot, Dump };
  enum Button { Left, Right };

  Kind kind = Wait;
  int line = 0;          // 1-based line in the script file
  int x = 0, y = 0;      // At
  Button button = Left;  // Down, Up
  int64_t count = 0;     // Wait
  std::string text;      // Type: UTF-8 text; Shot, Dump: the path
};

struct ScriptError {
  int line = 0;  // 0: about the file as a whole
  std::string message;
};

// A script longer than this is refused unread: no replay comes near it, and reading a device
// such as /dev/zero would otherwise never end.
constexpr int64_t kLongestScriptBytes = 64 << 20;
// The longest wait one command may hold; a longer one is written as several.
constexpr int64_t kLongestWait = 1'000'000'000;
// Bad lines kept and reported; the rest are only counted, so that a file of garbage gives a
// screenful, not one line for each of its millions of lines.
constexpr size_t kReportedErrors = 20;

struct Script {
  std::string name;  // as given on the command line; errors name it
  std::vector<ScriptCommand> commands;
  std::vector<ScriptError> errors;  // the first bad lines; a script with errors is not run
  int64_t unreportedErrors = 0;     // bad lines after the kReportedErrors kept
};

Script parseScript(std::string_view text, std::string name);
// Reads and parses a file; a file that cannot be read, is not a regular file (a FIFO, a device,
// a directory) or is longer than kLongestScriptBytes gives one error with line 0.
Script readScript(const std::string& path);

// "script FILE:LINE: message" (without LINE for line 0); bytes that a terminal would act on or
// could not show are written as \xNN.
std::string describe(const Script& script, const ScriptError& error);
// Every line that reports the script's errors: each kept error, then how many more there are.
std::vector<std::string> errorReport(const Script& script);

// The text of one command as the recorder writes it and the parser reads it back.
std::string commandText(const ScriptCommand& command);

}  // namespace qv
