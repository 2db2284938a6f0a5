// How the program stops: a fatal error or a normal end unwinds to main(), never exit() from deep
// inside.
#pragma once

#include <string>

namespace qv {

// Thrown by any layer that cannot go on; the runner prints the report for `number` and
// the process exits with `number` as its status. `path` names the file when the error was
// met on one, so that the line on standard error can say which.
struct FatalError {
  int number;
  std::string path = {};
};

// Thrown by endProgram (quit) and by a host whose input has run out; `status` is the exit status.
struct ProgramEnd {
  int status;
};

}  // namespace qv
