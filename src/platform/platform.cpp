// The platform of one run, the error messages with the fatal error report, the normal end and
// the beep.
#include "platform/platform.h"

#include <cstdio>
#include <utility>

#include "platform/errors.h"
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
};

constexpr ErrorText kErrorMessages[] = {
    {kArgumentOutOfRange, "引数が許される範囲ではありません(ERR=5)"},
    {kOverflow, "計算結果がオーバーフローしました(ERR=6)"},
    {kOutOfMemory, "メモリが足りません(ERR=7)"},
    {kSubscriptOutOfRange, "配列の添字が許される範囲にありません(ERR=9)"},
    {kDivisionByZero, "0 で除算しました(ERR=11)"},
    {kOutOfStringSpace, "文字領域が足りません(ERR=14)"},
    {kBadFileNumber, "ファイル名\uFF65ファイル番号が不適切です(ERR=52)"},
    {kFileNotFound, "ファイルが見つかりません(ERR=53)"},
    {kBadFileMode, "ファイルモードが不適切です(ERR=54)"},
    {kDeviceIoError, "I/O デバイス に異常があります(ERR=57)"},
    {kDiskFull, "ディスクに書き込むスペースがありません(ERR=61)"},
    {kInputPastEnd, "ファイルの終わりに達しました(ERR=62)"},
    {kBadFileName, "ファイル名が不適切です(ERR=64)"},
    {kTooManyFiles, "ファイルが多すぎます(ERR=67)"},
    {kDeviceUnavailable, "デバイスが準備されていません(ERR=68)"},
    {kWriteProtected, "ファイル\uFF65ディスクが書き込み禁止です(ERR=70)"},
    {kDiskNotReady, "ディスクが準備されていません(ERR=71)"},
    {kDiskMediaError, "ディスクが異常です(ERR=72)"},
    {kBadPathName, "パス名が不適切です(ERR=75)"},
    {kPathNotFound, "パス名が見つかりません(ERR=76)"},
};

constexpr const char* kUndefinedError = "未定義のエラーが発生しました(ERR=\?\?)";
constexpr const char* kPressAnyKey = "何かキーを押してください";

}  // namespace

std::string errorMessage(int number) {
  for (const ErrorText& e : kErrorMessages)
    if (e.number == number) return toSjis(e.text);
  return toSjis(kUndefinedError);
}

void reportFatalError(Platform& platform, int number) {
  Screen& screen = platform.screen;
  const std::string message = errorMessage(number);
  std::fprintf(stderr, "quelvarion: %s\n", sjisToUtf8(message).c_str());
  std::fflush(stderr);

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
