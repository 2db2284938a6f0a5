// The platform of one run, the error messages with the fatal error report, the normal end and
// the beep.
#include "platform/platform.h"

#include <utility>

#include "platform/errors.h"
#include "platform/os/error_output.h"
#include "platform/sjis.h"

namespace qv {

Platform::Platform(Host& host, std::filesystem::path gameDirectory)
    : host(host), gameDirectory(std::move(gameDirectory)) {
  host.attach(screen);
}

namespace {

struct ErrorText {
  int number;
  const char* text;  // UTF-8; the middle dots of 52 and 70 are the half-width katakana dot
  const char* name;  // what it means, for the line on standard error
};

constexpr ErrorText kErrorMessages[] = {
    {kArgumentOutOfRange, "引数が許される範囲ではありません(ERR=5)", "argument out of range"},
    {kOverflow, "計算結果がオーバーフローしました(ERR=6)", "overflow"},
    {kOutOfMemory, "メモリが足りません(ERR=7)", "out of memory"},
    {kSubscriptOutOfRange, "配列の添字が許される範囲にありません(ERR=9)",
     "table index out of range"},
    {kDivisionByZero, "0 で除算しました(ERR=11)", "division by zero"},
    {kOutOfStringSpace, "文字領域が足りません(ERR=14)", "out of text space"},
    {kBadFileNumber, "ファイル名\uFF65ファイル番号が不適切です(ERR=52)", "bad file name or number"},
    {kFileNotFound, "ファイルが見つかりません(ERR=53)", "file not found"},
    {kBadFileMode, "ファイルモードが不適切です(ERR=54)", "bad file mode"},
    {kDeviceIoError, "I/O デバイス に異常があります(ERR=57)", "device input/output error"},
    {kDiskFull, "ディスクに書き込むスペースがありません(ERR=61)", "disk full"},
    {kInputPastEnd, "ファイルの終わりに達しました(ERR=62)", "read past the end of a file"},
    {kBadFileName, "ファイル名が不適切です(ERR=64)", "bad file name"},
    {kTooManyFiles, "ファイルが多すぎます(ERR=67)", "too many files"},
    {kDeviceUnavailable, "デバイスが準備されていません(ERR=68)", "device unavailable"},
    {kWriteProtected, "ファイル\uFF65ディスクが書き込み禁止です(ERR=70)",
     "file or disk write-protected"},
    {kDiskNotReady, "ディスクが準備されていません(ERR=71)", "disk not ready"},
    {kDiskMediaError, "ディスクが異常です(ERR=72)", "disk media error"},
    {kBadPathName, "パス名が不適切です(ERR=75)", "path or file access error"},
    {kPathNotFound, "パス名が見つかりません(ERR=76)", "path not found"},
};

constexpr const char* kUndefinedError = "未定義のエラーが発生しました(ERR=\?\?)";
constexpr const char* kUndefinedErrorName = "undefined error";
constexpr const char* kPressAnyKey = "何かキーを押してください";

}  // namespace

std::string errorMessage(int number) {
  for (const ErrorText& e : kErrorMessages)
    if (e.number == number) return toSjis(e.text);
  return toSjis(kUndefinedError);
}

std::string_view errorName(int number) {
  for (const ErrorText& e : kErrorMessages)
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
  const std::string message = errorMessage(error.number);
  writeErrorLine(errorLine(error));

  screen.lineEnd();
  screen.printText(message, true);
  // The location line stays empty: there is no module or address worth showing a player.
  screen.lineEnd();
  if (!platform.host.hasInteractiveScreen()) return;
  screen.lineEnd();
  screen.printText(toSjis(kPressAnyKey), false);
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
