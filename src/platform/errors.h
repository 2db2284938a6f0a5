// How the program stops: a fatal error or a normal end unwinds to main(), never exit() from deep inside.
#pragma once

namespace qv {

// Thrown by any layer that cannot go on; the runner prints the report for `number` and
// the process exits with `number` as its status.
struct FatalError {
  int number;
};

// Thrown by endProgram (quit) and by a host whose input has run out; `status` is the exit status.
struct ProgramEnd {
  int status;
};

}  // namespace qv
