// The game's own texts in Shift-JIS.
#include "model/texts.h"

#include "platform/sjis.h"

namespace qv {

Texts::Texts()
    : fundsLabel(toSjis("資金：")),
      populationLabel(toSjis("人口：")),
      yearSuffix(toSjis("年  ")),
      monthSuffix(toSjis("月")),
      daySuffix(toSjis("日  ")),
      dayOnlySuffix(toSjis("日")),
      noFunds(toSjis("資金がありません       ")),
      needPowerPlant(toSjis("発電所が必要です       ")),
      needPump(toSjis("ポンプが必要です       ")),
      menuBand(toSjis("ＭＥＮＵ")),
      functionsBand(toSjis("機能")),
      statusBand(toSjis("ＳＴＡＴＵＳ")),
      titleLine(toSjis("ＱＵＥＬＶＡＲＩＯＮ Version 2.1 Ｂｙ ぺるもん")),
      titleVersion(toSjis("QUELVARION Ver 2.2")),
      startNewCity(toSjis("新しい都市を始める")),
      continueCity(toSjis("  都市を続きから  ")),
      quitButton(toSjis("       終了       ")),
      namePrompt1(toSjis("都市の名前を決めて")),
      namePrompt2(toSjis("下さい（９文字）  ")),
      defaultCityName(toSjis(" ＮＥＷ　ＣＩＴＹ")),
      blank24(std::string(13, ' ') + toSjis("　　　") + std::string(5, ' ')),
      costLabel(toSjis("費用：")),
      taxLabel(toSjis("税  ：")),
      waterLabel(toSjis("水　：")),
      powerLabel(toSjis("電気：")),
      waitOpen(toSjis("ＷＡＩＴ(")),
      waitClose(toSjis(")")),
      savePrompt(toSjis("セーブする場所決定")),
      loadPrompt(toSjis("ロードする場所決定")) {}

}  // namespace qv
