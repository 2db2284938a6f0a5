// The main cycle: the order of a pass, the calendar and its day length, the monthly income, the
// status panel and the warning line.
#include "simulation/main_cycle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/errors.h"
#include "sim_city.h"
#include "simulation/growth.h"

namespace qv {
namespace {

using test::SimCity;

void noDispatch(Game&) {}

class MainCycle : public ::testing::Test {
 protected:
  SimCity s;
  Game& game = s.game;
  City& city = s.city;

  void passes(int n) { s.passes(n); }
  // Text row `row` from column `column` on, `bytes` long.
  std::string textAt(int row, int column, size_t bytes) const {
    return game.screen.rowText(row).substr(column - 1, bytes);
  }
};

TEST_F(MainCycle, DayLengthForEveryKindOfWaitFactor) {
  struct Case {
    int16_t waitFactor;
    int passesPerDay;
  };
  const Case cases[] = {
      {20, 101},  {1, 6},        {0, 1},
      {-3, 1},    {6553, 32766},  // the largest product that still fits: 32765
      {6554, 1},                  // 5 x 6554 wraps to a negative day length
      {13107, 1},                 // still negative
      {13108, 5},                 // positive again: 65540 wraps to 4
  };
  for (const Case& c : cases) {
    city.waitFactor = c.waitFactor;
    city.tickCounter = 0;
    city.day = 1;
    for (int day = 2; day <= 3; ++day) {
      for (int pass = 1; pass < c.passesPerDay; ++pass) advanceCalendar(game);
      EXPECT_EQ(city.day, day - 1) << "waitFactor " << c.waitFactor;
      advanceCalendar(game);
      EXPECT_EQ(city.day, day) << "waitFactor " << c.waitFactor;
      EXPECT_EQ(city.tickCounter, 0);
    }
  }
}

TEST_F(MainCycle, NewCityReachesDayTwoOnItsHundredAndFirstPass) {
  passes(100);
  EXPECT_EQ(city.day, 1);
  EXPECT_EQ(city.tickCounter, 100);
  passes(1);
  EXPECT_EQ(city.day, 2);
  EXPECT_EQ(city.tickCounter, 0);
  EXPECT_EQ(game.passes, 101);
}

TEST_F(MainCycle, YearRollsOverAndIncomeIsCreditedBeforeThePanelShowsIt) {
  city.year = 2000;
  city.month = 12;
  city.day = 30;
  city.tickCounter = 5 * 20;
  city.funds = 1000;
  city.monthlyIncome = 250;
  passes(1);
  EXPECT_EQ(city.year, 2001);
  EXPECT_EQ(city.month, 1);
  EXPECT_EQ(city.day, 1);
  EXPECT_EQ(city.funds, 1250);
  EXPECT_EQ(textAt(21, 65, 14), toSjis("資金： 1250   "));
  EXPECT_EQ(textAt(23, 65, 10), toSjis(" 2001 年  "));
  EXPECT_EQ(textAt(24, 65, 12), toSjis(" 1 月 1 日  "));
}

TEST_F(MainCycle, IncomeIsCreditedOncePerMonthChange) {
  city.waitFactor = 1;  // 6 passes a day, 180 a month
  city.funds = 100;
  city.monthlyIncome = -40;
  std::vector<int64_t> credited;
  for (int pass = 1; pass <= 3 * 180 + 10; ++pass) {
    const float before = city.funds;
    passes(1);
    if (city.funds != before) {
      EXPECT_EQ(city.funds - before, -40);
      credited.push_back(game.passes);
    }
  }
  EXPECT_EQ(credited, (std::vector<int64_t>{180, 360, 540}));
  EXPECT_EQ(city.funds, -20);
  EXPECT_EQ(city.month, 4);
}

TEST_F(MainCycle, MonthAndYearBoundaries) {
  struct Case {
    int16_t year, month, day;
    int16_t nextYear, nextMonth, nextDay;
    bool monthChanged;
  };
  const Case cases[] = {{2000, 1, 1, 2000, 1, 2, false},
                        {2000, 1, 29, 2000, 1, 30, false},
                        {2000, 1, 30, 2000, 2, 1, true},
                        {2000, 11, 30, 2000, 12, 1, true},
                        {2000, 12, 30, 2001, 1, 1, true}};
  city.waitFactor = 0;  // a day on every pass
  for (const Case& c : cases) {
    city.year = c.year;
    city.month = c.month;
    city.day = c.day;
    EXPECT_EQ(advanceCalendar(game), c.monthChanged);
    EXPECT_EQ(city.year, c.nextYear);
    EXPECT_EQ(city.month, c.nextMonth);
    EXPECT_EQ(city.day, c.nextDay);
  }
}

TEST_F(MainCycle, StatusPanelRows) {
  city.population = 12;
  city.year = 2013;
  city.month = 11;
  city.day = 28;
  city.tickCounter = 0;
  passes(1);
  EXPECT_EQ(textAt(21, 65, 14), toSjis("資金： 3000   "));
  EXPECT_EQ(textAt(22, 65, 11), toSjis("人口： 12  "));
  EXPECT_EQ(textAt(23, 65, 10), toSjis(" 2013 年  "));
  EXPECT_EQ(textAt(24, 65, 14), toSjis(" 11 月 28 日  "));
  // Nothing else of the rows was written.
  EXPECT_EQ(textAt(21, 1, 64), std::string(64, ' '));
  EXPECT_EQ(game.screen.cursorRow(), 25);
  EXPECT_EQ(game.screen.cursorColumn(), 32);

  // A shorter number is wiped by the blanks after it.
  city.funds = 5;
  city.population = -7;
  passes(1);
  EXPECT_EQ(textAt(21, 65, 16), toSjis("資金： 5        "));
  EXPECT_EQ(textAt(22, 65, 16), toSjis("人口：-7        "));
}

TEST_F(MainCycle, WarningLinePrecedence) {
  struct Case {
    float funds, power, water;
    const char* text;
  };
  const Case cases[] = {
      {0, 0, 0, "ポンプが必要です       "},    {0, 5, 5, "資金がありません       "},
      {1, 1, 1, "                       "},    {0, 0, 1, "発電所が必要です       "},
      {0.5f, 9, 9, "資金がありません       "}, {100, 0.5f, 2, "発電所が必要です       "},
      {100, 2, -4, "ポンプが必要です       "}, {-3, 2, 2, "資金がありません       "},
  };
  for (const Case& c : cases) {
    city.funds = c.funds;
    city.powerBalance = c.power;
    city.waterBalance = c.water;
    printWarningLine(game);
    EXPECT_EQ(textAt(25, 9, 23), toSjis(c.text)) << c.funds << " " << c.power << " " << c.water;
    EXPECT_EQ(textAt(25, 1, 8), std::string(8, ' '));
  }
}

TEST_F(MainCycle, UnchangedPassesLeaveTheScreenUnchanged) {
  city.waitFactor = 6553;  // no new day for 32766 passes
  city.powerBalance = 10;
  passes(1);
  const uint64_t changes = game.screen.changeCount();
  const std::string row21 = game.screen.rowText(21);
  const std::string row25 = game.screen.rowText(25);
  passes(1000);
  EXPECT_EQ(game.screen.changeCount(), changes);
  EXPECT_EQ(game.screen.rowText(21), row21);
  EXPECT_EQ(game.screen.rowText(25), row25);
}

// A pass in which nothing else changed prints nothing; each shown value changed on its own, with
// nothing else on the screen touched, still shows on the very next pass.
TEST_F(MainCycle, EachShownValueChangedAloneShowsOnTheNextPass) {
  struct Case {
    const char* what;
    void (*change)(City&);
    int row, column;
    const char* text;
  };
  const Case cases[] = {
      {"funds", [](City& c) { c.funds = 2500; }, 21, 65, "資金： 2500   "},
      {"population", [](City& c) { c.population = 77; }, 22, 65, "人口： 77  "},
      {"year", [](City& c) { c.year = 2005; }, 23, 65, " 2005 年  "},
      {"month", [](City& c) { c.month = 7; }, 24, 65, " 7 月 1 日  "},
      {"day", [](City& c) { c.day = 9; }, 24, 65, " 1 月 9 日  "},
      {"funds to nothing", [](City& c) { c.funds = 0; }, 25, 9, "資金がありません       "},
      {"power", [](City& c) { c.powerBalance = 0.5f; }, 25, 9, "発電所が必要です       "},
      {"water", [](City& c) { c.waterBalance = -2; }, 25, 9, "ポンプが必要です       "},
  };
  city.waitFactor = 6553;  // no new day on these passes
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    city.funds = 3000;
    city.population = 0;
    city.powerBalance = 10;
    city.waterBalance = 10;
    city.year = 2000;
    city.month = 1;
    city.day = 1;
    passes(2);
    ASSERT_EQ(textAt(25, 9, 23), std::string(23, ' '));
    c.change(city);
    passes(1);
    EXPECT_EQ(textAt(c.row, c.column, toSjis(c.text).size()), toSjis(c.text));
    EXPECT_EQ(game.screen.cursorRow(), 25);
    EXPECT_EQ(game.screen.cursorColumn(), 32);
  }
}

TEST_F(MainCycle, TheCursorIsPutBackWhereThePrintingLeavesItEvenWhenNothingChanged) {
  city.waitFactor = 6553;
  passes(2);
  const uint64_t changes = game.screen.changeCount();
  game.screen.moveCursor(3, 40);
  passes(1);
  EXPECT_EQ(game.screen.cursorRow(), 25);
  EXPECT_EQ(game.screen.cursorColumn(), 32);
  EXPECT_EQ(game.screen.changeCount(), changes);
}

// Printed on their own (as a handler may), the panel and the warning line leave the next pass to
// show what the city holds.
TEST_F(MainCycle, APanelOrWarningPrintedAloneIsFollowedByTheRightPicture) {
  city.waitFactor = 6553;
  city.powerBalance = 10;
  city.waterBalance = 10;
  passes(2);
  city.funds = 0;
  printWarningLine(game);
  city.funds = 40;
  printStatusPanel(game);
  passes(1);
  EXPECT_EQ(textAt(21, 65, 12), toSjis("資金： 40   "));
  EXPECT_EQ(textAt(25, 9, 23), std::string(23, ' '));
  EXPECT_EQ(game.screen.cursorRow(), 25);
  EXPECT_EQ(game.screen.cursorColumn(), 32);
}

TEST_F(MainCycle, PrintsAgainOverWhatElseWasPrintedThere) {
  passes(1);
  const std::string rows[] = {game.screen.rowText(21), game.screen.rowText(22),
                              game.screen.rowText(23), game.screen.rowText(24),
                              game.screen.rowText(25)};
  for (int row = 21; row <= 25; ++row) {
    game.screen.moveCursor(row, 1);
    game.screen.printText(std::string(79, 'X'), false);
  }
  passes(1);
  // What the panel prints on each row from column 65: the rest of each row stays overwritten.
  const size_t printed[] = {14, 10, 10, 12};
  for (int row = 21; row <= 24; ++row) {
    const std::string shown = game.screen.rowText(row);
    EXPECT_EQ(shown.substr(64, printed[row - 21]), rows[row - 21].substr(64, printed[row - 21]))
        << "row " << row;
    EXPECT_EQ(shown.substr(0, 64), std::string(64, 'X')) << "row " << row;
  }
  EXPECT_EQ(game.screen.rowText(25).substr(8, 23), rows[4].substr(8, 23));
}

// A host that promises its idle sample ahead, as often as `promised` says.
class RepeatingHost : public test::FakeHost {
 public:
  int64_t promised = 0;
  int64_t skipped = 0;
  int64_t repeatedSamples() override { return samples.empty() ? promised : 0; }
  void skipRepeatedSamples(int64_t count) override {
    promised -= count;
    skipped += count;
  }
};

// A new city on a host that repeats its sample; when `zoned`, its view, away from the sea, is all
// residential zones that grow at the first chance.
struct RepeatingCity : test::SimCityOn<RepeatingHost> {
  RepeatingCity(int16_t waitFactor, int16_t tickCounter, bool zoned) {
    city.waitFactor = waitFactor;
    city.tickCounter = tickCounter;
    city.powerBalance = 1e6f;
    city.waterBalance = 1e6f;
    for (int y = 10; y < (zoned ? 33 : 10); ++y) {
      for (int x = 10; x < 37; ++x) {
        place(x, y, 4);
        city.cityMap.at(x, y, 1) = 50;
        city.fieldMap.at(x, y, 0) = 50;
        city.fieldMap.at(x, y, 1) = 50;
      }
    }
    setView(10, 10);
    host.idle = {300, 200, false, false};
    host.endWhenEmpty = false;
  }
};

// The passes run on a repeated sample are the passes run one by one: cells growing in them, a
// new day among them, a day every pass, and a 16-bit overflow that stops them halfway, after
// which the host has given exactly the samples the passes took.
TEST(RepeatedPasses, EndInTheSameGameAsPassesOneByOne) {
  struct Case {
    const char* what;
    int16_t waitFactor;
    int16_t tickCounter;
    int64_t repeats;
    int64_t run;  // passes run on repeated samples
    bool zoned;
    bool overflows;
  };
  const Case cases[] = {
      {"cells growing, no new day", 1, 0, 4, 4, true, false},
      {"cells growing over days", 1, 0, 50, 50, true, false},
      {"nothing growing, over days", 1, 0, 50, 50, false, false},
      {"a day every pass", 0, 0, 12, 12, false, false},
      {"fewer samples than asked for", 1, 0, 3, 3, true, false},
      {"the tick counter overflowing", -19661, 32765, 5, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RepeatingCity repeated(c.waitFactor, c.tickCounter, c.zoned);
    RepeatingCity oneByOne(c.waitFactor, c.tickCounter, c.zoned);
    repeated.host.promised = c.repeats;
    const float population = repeated.city.population;

    runPass(repeated.game, noDispatch);
    int64_t ran = -1;
    try {
      ran = runRepeatedPasses(repeated.game, c.overflows ? c.repeats : c.run + 5);
    } catch (const FatalError& error) {
      EXPECT_EQ(error.number, 6);
    }
    EXPECT_EQ(ran, c.overflows ? -1 : c.run);
    EXPECT_EQ(repeated.host.skipped, c.run);
    EXPECT_EQ(repeated.host.samplesTaken, 1);

    try {
      for (int64_t pass = 0; pass <= c.run + (c.overflows ? 1 : 0); ++pass) {
        runPass(oneByOne.game, noDispatch);
      }
    } catch (const FatalError& error) {
      EXPECT_EQ(error.number, 6);
    }
    EXPECT_EQ(oneByOne.host.samplesTaken, c.run + 1);

    if (c.zoned && !c.overflows) {
      EXPECT_NE(repeated.city.population, population);  // the view did grow
    }
    EXPECT_EQ(repeated.game.passes, oneByOne.game.passes);
    EXPECT_EQ(repeated.city.randomState, oneByOne.city.randomState);
    EXPECT_EQ(repeated.city.cityMap.words, oneByOne.city.cityMap.words);
    EXPECT_EQ(repeated.city.fieldMap.words, oneByOne.city.fieldMap.words);
    EXPECT_EQ(repeated.city.population, oneByOne.city.population);
    EXPECT_EQ(repeated.city.day, oneByOne.city.day);
    EXPECT_EQ(repeated.city.tickCounter, oneByOne.city.tickCounter);
    for (int row = 1; row <= kTextRows; ++row) {
      EXPECT_EQ(repeated.game.screen.rowText(row), oneByOne.game.screen.rowText(row)) << row;
    }
    EXPECT_EQ(repeated.game.screen.cursorRow(), oneByOne.game.screen.cursorRow());
    EXPECT_EQ(repeated.game.screen.cursorColumn(), oneByOne.game.screen.cursorColumn());
    const auto a = repeated.game.screen.page(0), b = oneByOne.game.screen.page(0);
    EXPECT_TRUE(std::equal(a.begin(), a.end(), b.begin()));
    EXPECT_EQ(repeated.game.screen.changeCount(), oneByOne.game.screen.changeCount());
  }
}

// Records, from inside the pass, what the later steps see.
struct PassProbe {
  MouseSample mouse;
  uint32_t randomState = 0;
  int64_t passes = 0;
  int calls = 0;
};
PassProbe probe;

void probeDispatch(Game& game) {
  probe.mouse = game.mouse;
  probe.randomState = game.city.randomState;
  probe.passes = game.passes;
  ++probe.calls;
}

TEST_F(MainCycle, OnePassInOrderThenTheDispatch) {
  probe = {};
  s.host.leftDown(300, 200);
  s.host.idle = {10, 20, false, true};
  City shadow;
  shadow.randomState = city.randomState;

  runPass(game, probeDispatch);
  nextRandom(shadow);
  nextRandom(shadow);  // the two draws of the picked cell, on cleared land
  EXPECT_EQ(probe.calls, 1);
  EXPECT_EQ(probe.mouse.x, 300);
  EXPECT_EQ(probe.mouse.y, 200);
  EXPECT_TRUE(probe.mouse.left);
  EXPECT_EQ(probe.randomState, shadow.randomState);  // the cell was simulated before dispatch
  EXPECT_EQ(probe.passes, 1);
  EXPECT_EQ(s.host.samplesTaken, 1);

  // A pass without any button still simulates one cell.
  s.host.restForPass();
  runPass(game, probeDispatch);
  nextRandom(shadow);
  nextRandom(shadow);
  EXPECT_FALSE(probe.mouse.left);
  EXPECT_TRUE(probe.mouse.right);
  EXPECT_EQ(probe.randomState, shadow.randomState);
  EXPECT_EQ(probe.passes, 2);
}

// A host that looks at the screen when the pass takes its mouse sample.
class PeekingHost : public test::FakeHost {
 public:
  std::string fundsRow;
  MouseSample sampleMouse() override {
    fundsRow = screen->rowText(21);
    return FakeHost::sampleMouse();
  }
};

TEST(MainCyclePass, PrintsBeforeItTakesTheMouseSample) {
  PeekingHost host;
  Platform platform(host, ".");
  auto game = std::make_unique<Game>(platform);
  attachCityDisplay(*game);
  prepareStartMap(game->city);
  applyNewCityValues(game->city, game->view);
  game->city.waitFactor = 20;
  host.restForPass();
  runPass(*game, noDispatch);
  EXPECT_EQ(host.fundsRow.substr(64, 12), toSjis("資金： 3000 "));
}

}  // namespace
}  // namespace qv
