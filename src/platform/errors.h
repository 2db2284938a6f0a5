// How the program stops: a fatal error or a normal end unwinds to main(), never exit() from deep
// inside. Also the game's error numbers, each named once; their messages are in platform.cpp.
#pragma once

#include <string>

namespace qv {

constexpr int kArgumentOutOfRange = 5;
constexpr int kOverflow = 6;
constexpr int kOutOfMemory = 7;
constexpr int kSubscriptOutOfRange = 9;
constexpr int kDivisionByZero = 11;
constexpr int kOutOfStringSpace = 14;
constexpr int kBadFileNumber = 52;
constexpr int kFileNotFound = 53;
constexpr int kBadFileMode = 54;  // also a file whose contents are not what the game wrote
constexpr int kDeviceIoError = 57;
constexpr int kDiskFull = 61;
constexpr int kInputPastEnd = 62;
constexpr int kBadFileName = 64;
constexpr int kTooManyFiles = 67;
constexpr int kDeviceUnavailable = 68;
constexpr int kWriteProtected = 70;
constexpr int kDiskNotReady = 71;
constexpr int kDiskMediaError = 72;
constexpr int kBadPathName = 75;
constexpr int kPathNotFound = 76;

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
