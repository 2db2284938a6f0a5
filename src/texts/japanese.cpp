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

using enum HelpKind;

// The strings with bars are split by position, so the number and order of their parts must stay as
// in the English help. Removal's second string has nine: the lead-in, the closing mark, the
// pattern for one leftover, then six words for {need} in the order land value, jobs, power, water,
// people, tax; transport is not among them. Growth has seven column headings and four patterns.
// Effects has seven headings and two patterns, one with {radius} and one without. The bars are
// half-width, while the brackets inside the patterns are full-width. Warning terms and quoted
// button texts repeat entries of kJapanese and must be changed together with them.
constexpr HelpItem kHelp[] = {
    {Page, "はじめの一歩"},
    {Text, "新しい都市の資金 3000 で、育つ最初の都市を作る："},
    {Term, "1. 都市を作る", "タイトルで「新しい都市を始める」を押し、名前を入力して Enter。"},
    {Term, "2. 道路",
     "交通を押し、マップに{name:2}を一列ドラッグする（1マス {cost:2}）。もう一度交通を押して"
     "道具を置く（以下の各手順でも同じ）。"},
    {Term, "3. 用地",
     "用地を押し、道路のすぐ横に{name:4}を一列ドラッグする（1マス {cost:4}）。家には交通 1 が"
     "要り、道路は 3 マス以内に交通を与える。"},
    {Term, "4. 地価",
     "更地の地価は 0 で、家には 5 が要る。風景を押し、用地の横に{name:28}（{cost:28}）を1～2"
     "マスおきに置く。1本で 2 マス以内の地価が +8。用地の横の{name:24}や{name:19}でも上がる。"},
    {Term, "5. 電力と水",
     "発電所を押して{name:25}（{cost:25}）をマップのどこかに置き、ポンプを押して{name:33}"
     "（{cost:33}）を置く。"},
    {Term, "6. 速さ", "WAIT を押し、5 を入力して Enter。日が速く進み、用地は5回に1回育つ。"},
    {Text,
     "1分ほどで用地に最初の家が建ち、人口が 0 を超える。N で各用地に足りないものが見える。"
     "次に商業地と工業地、学校や公園を足して、用地が育っていくのを見よう。"},
    {Page, "画面と建て方"},
    {Term, "左の列",
     "ＭＥＮＵ：建物の10の種類。機能：マスの中身を見る「調べる」と、インフ・セーブ・ロード・"
     "WAIT（速さ）・終了（セーブはしない）の各コマンド。"},
    {Term, "マップ", "112 x 112 の島のうちの 27 x 23 マス。ここに建て、ここを調べる。"},
    {Term, "ミニマップ",
     "島の全体。色を反転した枠（海の上では黄、陸の上では赤紫）の中がマップに見えている所。"
     "指すと移る先の枠が出て、押すとそこへ移る。"},
    {Term, "右の欄",
     "都市の名前。選んだ種類の絵・名前・費用（または調べた結果）。資金・人口・日付。"},
    {Term, "下の行", "警告（後述）と WAIT の入力。"},
    {Heading, "建て方"},
    {Term, "1.", "建物の種類のボタンを左クリックすると、最初の種類が費用とともに右に出る。"},
    {Term, "2.", "右クリック（どこでもよい）で、その種類の次のものに替わる。"},
    {Term, "3.",
     "マップの整地のマスを左クリックするか、ボタンを押したままなぞると建つ。1マスごとに表示の"
     "費用がかかり、資金が足りないとビープが鳴って何も建たない。"},
    {Term, "4.",
     "同じボタンをもう一度左クリックすると道具を置く。道具を持っている間は、ほかの種類と「調べ"
     "る」は効かない（その下のコマンドは効く）。"},
    {Removal,
     "破壊は1マス {cost:1} で、建物・用地・道路などを{name:1}に戻し、それが与えていたものを"
     "すべて取り去る",
     "。ただし次のものは残る：|。|{name}の{need}{value}|地価|仕事|電気|水|人口|税"},

    {Page, "用地の育ち方"},
    {Text,
     "用地はひとりでに1段ずつ育つ。ただしマップに見えている間だけで、毎回の処理（ゲームの1歩、"
     "ウィンドウでは毎秒60回）でマップの中の1マスがでたらめに選ばれる。そのマスの地価・仕事・"
     "交通が次の段の必要量以上で、都市の電気と水の余りも必要量以上なら1段育つ。それでも育つの"
     "は WAIT 回に1回の割合である。育った段は右の列のものを与え、必要だった電気と水を使う。"},
    {Growth, "育つ先|地価|仕事|交通|電気|水|与えるもの",
     "地価{land}（{radius}）|仕事{jobs}（{radius}）|人口{pop}|税{tax}"},

    {Page, "何が何を与えるか、衰退"},
    {Heading, "それぞれを上げるもの（（ ）の中は、四方に何マスまで与えるか）"},
    {Effects, "地価|仕事|交通|電気|水|人口|毎月の税", "{name}{value}（{radius}）|{name}{value}"},
    {Text, "育った段もその表のとおりこれに加わる。電気と水は都市全体で数える。"},
    {Heading, "衰退"},
    {Text,
     "育った建物は、そのマスの地価・仕事・交通が自分の段の必要量より少ないとき、または都市の"
     "電気か水が0より少ないとき、同じく WAIT 回に1回の割合で1段下がり、与えていたものを"
     "取り戻す。用地そのものは消えない。消すには破壊する。"},

    {Page, "警告と速さ"},
    {Term, "資金がありません",
     "資金が1より少ない。月末の税を待つか、毎月お金のかかる建物を破壊する。"},
    {Term, "発電所が必要です", "電気の余りが1より少なく、何も育たない。発電所を建てる。"},
    {Term, "ポンプが必要です", "水の余りが1より少なく、何も育たない。ポンプを建てる。"},
    {Text,
     "警告は1つだけ出る。水が電気より、電気が資金より先。電気か水が0より少ないと、育った建物"
     "が衰退する。"},
    {Heading, "速さ（WAIT）"},
    {Text,
     "WAIT を押して整数を入力し、Enter を押す。1日は 5 x WAIT + 1 回の処理で、用地は WAIT "
     "回に1回の割合で育つので、小さいほど速い。都市は20で始まる。0 にすると毎回の処理が1日に"
     "なり、育てるマスは必ず育つ。負の数でも毎回が1日になるが、成長も衰退もほとんど止まる。"},
    {Page, "コマンドとキー"},
    {Heading, "コマンド"},
    {Text,
     "調べる：選んでからマスをクリックすると、その種類の税・人口・水・電気が出る。インフは"
     "インフの箱を出し、もう一度インフを押すまで都市は止まる。セーブとロードは3つの場所を出す。"
     "1つをクリックするか、同じボタンをもう一度押して取り消す。セーブは確かめずに上書きする。"
     "ロードできるのは都市の入った場所だけ。タイトルの「都市を続きから」でもロードできる。終了"
     "はすぐにゲームを終え、セーブはしない。"},
    {Heading, "ウィンドウのキー"},
    {Text,
     "F1：このヘルプ（F1・Esc・クリックで閉じ、矢印キーでページを替える）。F3：都市の歴史。"
     "N：必要なものの表示の入・切。Tab：早送りの入・切（速さの 8 倍、設定 fast_forward で"
     " 2～64 倍。32000 年に自然に止まる）。P か Pause：一時停止。M：音を消す・戻す。"
     "Alt+Enter か F11：全画面。F12：画面を PNG でゲームのディレクトリに保存。M と F12 の"
     "結果は画面の上に短く知らせる。最後のセーブかロードから都市が変わっているときにウィンドウ"
     "を閉じると、先に確かめる（Y で終了、N か Esc で戻る）。ページでも Alt+Enter のほかは"
     "同じキーが使える。F11 と F12 はページ自身の全画面と画面写真（PNG のダウンロード）。"},
    {Heading, "必要なものの表示（N）"},
    {Text,
     "マップの用地と建物が、次の段階にまず足りないもので枠と色に染まる（成長が調べる順）：緑は"
     "地価、橙は仕事、黄は交通、赤は電力、青は水。紫は最高の段階まで育ったもの、白は足りない"
     "ものがなく、順番が来れば育つもの。凡例はマップの最下行にある。その上に、ポインタの下の"
     "マスの地価・仕事・交通をそれぞれ次の段階に要る値と並べ、都市の電力と水の余りも並べる。"
     "表示は見るだけで、ゲームはその下で進み、画面写真には入らない。"},
    {Heading, "タッチ画面（ページ）"},
    {Text,
     "タップはクリック。指で地図をなぞると左ボタンでのドラッグになる。種類を替える（右ボタン）"
     "には、指を動かさずに押さえ、まわりの輪が満ちるまで（約0.5秒）待つか、そばを別の指で"
     "タップする。"},
};

// Names and captions are left out: the built-in table's are the Japanese ones.
constexpr TextSet kJapanese = {
    .code = "ja",
    .name = "日本語",
    .breaksAtBlanks = false,

    .texts = languageTexts({
        // The status panel and the warning line.
        {TextId::fundsLabel, "資金："},
        {TextId::populationLabel, "人口："},
        {TextId::yearSuffix, "年"},
        {TextId::monthSuffix, "月"},
        {TextId::daySuffix, "日  "},
        {TextId::dayOnlySuffix, "日"},
        {TextId::noFunds, "資金がありません"},
        {TextId::needPowerPlant, "発電所が必要です"},
        {TextId::needPump, "ポンプが必要です"},
        // Start-up, the title menu and the naming dialog.
        {TextId::menuBand, "ＭＥＮＵ"},
        {TextId::functionsBand, "機能"},
        {TextId::statusBand, "ＳＴＡＴＵＳ"},
        {TextId::titleName, "ＱＵＥＬＶＡＲＩＯＮ"},
        {TextId::titleCredit, " Version 2.1 Ｂｙ ぺるもん"},
        {TextId::titleVersion, "QUELVARION Ver 2.2"},
        {TextId::startNewCity, "新しい都市を始める"},
        {TextId::continueCity, "都市を続きから"},
        {TextId::quitButton, "終了"},
        {TextId::namePrompt1, "都市の名前を決めて"},
        {TextId::namePrompt2, "下さい（９文字）"},
        // The tool palette and the inspect tool.
        {TextId::costLabel, "費用："},
        {TextId::taxLabel, "税  ："},
        {TextId::waterLabel, "水　："},
        {TextId::powerLabel, "電気："},
        // The speed entry, the slot dialogs, line entry and the error report.
        {TextId::waitOpen, "ＷＡＩＴ("},
        {TextId::waitClose, ")"},
        {TextId::savePrompt, "セーブする場所決定"},
        {TextId::loadPrompt, "ロードする場所決定"},
        {TextId::emptySlot, "（空き）"},
        {TextId::damagedSlot, "（破損）"},
        {TextId::enterAgain, "再入力してください"},
        {TextId::undefinedError, "未定義のエラーが発生しました(ERR=\?\?)"},
        {TextId::pressAnyKey, "何かキーを押してください"},
        {TextId::directoryInUse, "ゲームのディレクトリは別のゲームが使用中です"},
        {TextId::processNumber, "プロセス"},
        // The window's notices.
        {TextId::screenshotSaved, "保存しました："},
        {TextId::screenshotFailed, "保存できません："},
        {TextId::directoryNotWritable, "ゲームのディレクトリに書き込めません"},
        {TextId::diskFull, "ディスクがいっぱいです"},
        {TextId::fileNotWritable, "ファイルを書き込めません"},
        {TextId::soundOff, "音を消しました"},
        {TextId::soundOn, "音を戻しました"},
        {TextId::fastForwardStopped, "暦の終わりが近いので早送りを止めました"},
        {TextId::quitWithoutSaving, "セーブせずに終了しますか？ Y / N"},
        {TextId::needLandValue, "地価"},
        {TextId::needJobs, "仕事"},
        {TextId::needTransport, "交通"},
        {TextId::needPower, "電力"},
        {TextId::needWater, "水"},
        {TextId::needTopLevel, "最高"},
        {TextId::needReady, "成長待ち"},
        {TextId::needsCellLine, "地価 {0}/{1}　仕事 {2}/{3}　交通 {4}/{5}"},
        {TextId::needsCityLine, "電力の余り {0}/{1}　水の余り {2}/{3}"},
        // The resume question, the history page and the help pages.
        {TextId::resumeQuestion, "前回の街は保存されないまま終わりました。"},
        {TextId::resumeQuestionMore, "止まったところから再開しますか？"},
        {TextId::resumeKeys, "Ｙ：再開する　　Ｎ：いつも通り始める"},
        {TextId::resumeReplaying, "前回の続きを再生しています…"},
        {TextId::resumeRefused, "前回の記録は再開できません"},
        {TextId::historyTitle, "街の歴史"},
        {TextId::historyPopulation, "人口"},
        {TextId::historyFunds, "資金"},
        {TextId::historyPower, "電力の収支"},
        {TextId::historyWater, "水の収支"},
        {TextId::historyEmpty, "この街ではまだ一か月も過ぎていません。"},
        {TextId::historyKeys, "Ｆ３かＥｓｃ：戻る　ＰｇＵｐ　ＰｇＤｎ：ページ"},
        {TextId::helpTitle, "ＱＵＥＬＶＡＲＩＯＮ ヘルプ："},
        {TextId::helpFooter, "F1・Esc・クリック：閉じる      矢印キー・PgUp・PgDn：ページを替える"},
        {TextId::helpHeading, "■ "},
        {TextId::listSeparator, "、"},
    }),

    .monthNames = {},
    .typeNames = {},
    .categoryLabels = {},
    .commandLabels = {},
    .errorMessages = kErrorMessages,
    .help = kHelp,
};

}  // namespace

// Gives the Japanese set, which is complete in its texts, error messages and help but not in its
// names: monthNames, typeNames, categoryLabels and commandLabels are empty here. Code that reads a
// type name or a button caption through this reference must therefore be ready for an empty entry
// and turn to the built-in table, whereas the English set fills these same fields. Dates need no
// month name in Japanese, since the number is followed by the month suffix.
const TextSet& japaneseTexts() {
  // As with the English set, this is one constant object that lives as long as the program, so the
  // reference may be kept and does not depend on the order in which source files initialise their
  // globals.
  return kJapanese;
}

// This name stands outside the TextSet, so it has no English counterpart and does not change with
// the language. The view refers to a string literal and stays valid for the whole run; a caller
// that wants to edit the name has to copy it first.
std::string_view newCityName() {
  // One half-width blank, then eight full-width characters, the blank between the two words among
  // them: 9 characters, and 1 + 8 x 2 = 17 columns. That keeps it within the 9 full-width
  // characters, or 18 letters, that the naming prompts allow. The byte count is different again:
  // as UTF-8 it is 1 + 8 x 3 = 25 bytes, so size() must not be taken for the width on the screen.
  return " ＮＥＷ　ＣＩＴＹ";
}

// 13 half-width blanks, 3 full-width blanks, 5 half-width blanks.
std::string_view dialogRowBlank() {
  // The row is 13 + 3 x 2 + 5 = 24 columns wide but has 21 characters, and as UTF-8 it takes 13 +
  // 3 x 3 + 5 = 27 bytes, so width, length and size() all differ. The full-width blanks look like
  // ordinary ones in an editor. Replacing the three with three half-width blanks would make the
  // row 3 columns too short; six would keep the width but no longer give the same characters. Take
  // care that a formatter or a search and replace does not touch this literal.
  return "             　　　     ";
}

}  // namespace qv
