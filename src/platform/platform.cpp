// The platform of one run, the error messages with the fatal error report, the normal end and
// the beep.
#include "platform/platform.h"

#include <utility>

#include "platform/errors.h"
#include "platform/os/error_output.h"
#include "platform/sjis.h"

namespace qv {

Platform::Platform(Host& host, std::filesystem::path gameDirectory, const TextSet& texts)
    : host(host), texts(texts), gameDirectory(std::move(gameDirectory)) {
  host.attach(screen);
}

namespace {

// What each error means, for the line on standard error: always English, whatever the screen
// shows.
struct ErrorName {
  int number;
  const char* name;
};

constexpr ErrorName kErrorNames[] = {
    {kArgumentOutOfRange, "argument out of range"},
    {kOverflow, "overflow"},
    {kOutOfMemory, "out of memory"},
    {kSubscriptOutOfRange, "table index out of range"},
    {kDivisionByZero, "division by zero"},
    {kOutOfStringSpace, "out of text space"},
    {kBadFileNumber, "bad file name or number"},
    {kFileNotFound, "file not found"},
    {kBadFileMode, "bad file mode"},
    {kDeviceIoError, "device input/output error"},
    {kDiskFull, "disk full"},
    {kInputPastEnd, "read past the end of a file"},
    {kBadFileName, "bad file name"},
    {kTooManyFiles, "too many files"},
    {kDeviceUnavailable, "device unavailable"},
    {kWriteProtected, "file or disk write-protected"},
    {kDiskNotReady, "disk not ready"},
    {kDiskMediaError, "disk media error"},
    {kBadPathName, "path or file access error"},
    {kPathNotFound, "path not found"},
};

constexpr const char* kUndefinedErrorName = "undefined error";

}  // namespace

std::string errorMessage(int number, const TextSet& texts) {
  for (const ErrorText& e : texts.errorMessages)
    if (e.number == number) return toSjis(e.text);
  return toSjis(texts[TextId::undefinedError]);
}

std::string_view errorName(int number) {
  for (const ErrorName& e : kErrorNames)
    if (e.number == number) return e.name;
  return kUndefinedErrorName;
}

std::string errorLine(const FatalError& error) {
  std::string line = "quelvarion: error " + std::to_string(error.number) + ", ";
  line += errorName(error.number);
  if (!error.path.empty()) line += ": " + error.path;
  return line;
}

void reportFatalError(Platform& platform, const FatalError& error) {
  Screen& screen = platform.screen;
  const std::string message = errorMessage(error.number, platform.texts);
  writeErrorLine(errorLine(error));

  screen.lineEnd();
  screen.printText(message, true);
  // The location line stays empty: there is no module or address worth showing a player.
  screen.lineEnd();
  if (!platform.host.hasInteractiveScreen()) return;
  screen.lineEnd();
  screen.printText(toSjis(platform.texts[TextId::pressAnyKey]), false);
  try {
    platform.host.waitForKey();
  } catch (const ProgramEnd&) {
    return;  // the window closed or the script ran out: the report is done all the same
  }
  screen.lineEnd();
}

void endProgram() {
  throw ProgramEnd{0};
}

void beep(Platform& platform) {
  ++platform.beeps;
  platform.host.beep();
}

}  // namespace qv
