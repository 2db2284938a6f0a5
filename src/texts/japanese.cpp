// The game's own texts, in Japanese: the set every other language stands in for, cell for cell.
#include "texts/text_set.h"

namespace qv {

namespace {

// The middle dots of 52 and 70 are the half-width katakana dot.
constexpr ErrorText kErrorMessages[] = {
    {5, "引数が許される範囲ではありません(ERR=5)"},
    {6, "計算結果がオーバーフローしました(ERR=6)"},
    {7, "メモリが足りません(ERR=7)"},
    {9, "配列の添字が許される範囲にありません(ERR=9)"},
    {11, "0 で除算しました(ERR=11)"},
    {14, "文字領域が足りません(ERR=14)"},
    {52, "ファイル名\uFF65ファイル番号が不適切です(ERR=52)"},
    {53, "ファイルが見つかりません(ERR=53)"},
    {54, "ファイルモードが不適切です(ERR=54)"},
    {57, "I/O デバイス に異常があります(ERR=57)"},
    {61, "ディスクに書き込むスペースがありません(ERR=61)"},
    {62, "ファイルの終わりに達しました(ERR=62)"},
    {64, "ファイル名が不適切です(ERR=64)"},
    {67, "ファイルが多すぎます(ERR=67)"},
    {68, "デバイスが準備されていません(ERR=68)"},
    {70, "ファイル\uFF65ディスクが書き込み禁止です(ERR=70)"},
    {71, "ディスクが準備されていません(ERR=71)"},
    {72, "ディスクが異常です(ERR=72)"},
    {75, "パス名が不適切です(ERR=75)"},
    {76, "パス名が見つかりません(ERR=76)"},
};

// Names and captions are left out: the built-in table's are the Japanese ones.
constexpr TextSet kJapanese = {
    .code = "ja",
    .name = "日本語",
    .breaksAtBlanks = false,

    .fundsLabel = "資金：",
    .populationLabel = "人口：",
    .yearSuffix = "年  ",
    .monthSuffix = "月",
    .daySuffix = "日  ",
    .dayOnlySuffix = "日",
    .monthNames = {},
    .noFunds = "資金がありません       ",
    .needPowerPlant = "発電所が必要です       ",
    .needPump = "ポンプが必要です       ",

    .menuBand = "ＭＥＮＵ",
    .functionsBand = "機能",
    .statusBand = "ＳＴＡＴＵＳ",
    .titleLine = "ＱＵＥＬＶＡＲＩＯＮ Version 2.1 Ｂｙ ぺるもん",
    .titleVersion = "QUELVARION Ver 2.2",
    .startNewCity = "新しい都市を始める",
    .continueCity = "  都市を続きから  ",
    .quitButton = "       終了       ",
    .namePrompt1 = "都市の名前を決めて",
    .namePrompt2 = "下さい（９文字）  ",

    .costLabel = "費用：",
    .taxLabel = "税  ：",
    .waterLabel = "水　：",
    .powerLabel = "電気：",

    .typeNames = {},
    .categoryLabels = {},
    .commandLabels = {},

    .waitOpen = "ＷＡＩＴ(",
    .waitClose = ")",

    .savePrompt = "セーブする場所決定",
    .loadPrompt = "ロードする場所決定",
    .emptySlot = "     （空き）     ",

    .enterAgain = "再入力してください",
    .errorMessages = kErrorMessages,
    .undefinedError = "未定義のエラーが発生しました(ERR=\?\?)",
    .pressAnyKey = "何かキーを押してください",
};

}  // namespace

const TextSet& japaneseTexts() {
  return kJapanese;
}

}  // namespace qv
