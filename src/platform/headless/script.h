// Replay scripts: one command a line (at, down, up, wait, type, key, shot, dump), read and
// checked as a whole before a run starts.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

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

struct Script {
  std::string name;  // as given on the command line; errors name it
  std::vector<ScriptCommand> commands;
  std::vector<ScriptError> errors;  // bad lines; a script with errors is not run
};

Script parseScript(std::string_view text, std::string name);
// Reads and parses a file; an unreadable file gives one error with line 0.
Script readScript(const std::string& path);

// "script FILE:LINE: message" (without LINE for line 0).
std::string describe(const Script& script, const ScriptError& error);

// The text of one command as the recorder writes it and the parser reads it back.
std::string commandText(const ScriptCommand& command);

}  // namespace qv
