// Every text the game shows by one name, and the field each is printed into: a language gives
// its words for each name (texts/<language>.cpp) and the game fits them to the field, so that
// a text printed over another always covers it.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace qv {

enum class TextId : uint8_t {
  // The status panel (right panel, rows 21 to 24 from column 65) and the warning line.
  fundsLabel,
  populationLabel,  // also the inspect tool's second line
  yearSuffix,       // its blanks wipe a longer year
  monthSuffix,      // after the month's number, when there are no month names
  daySuffix,        // its blanks wipe a longer date
  dayOnlySuffix,    // the day's suffix in the first print of a new city
  noFunds,
  needPowerPlant,
  needPump,

  // Start-up, the title menu and the naming dialog.
  menuBand,
  functionsBand,
  statusBand,
  titleName,  // the top bar: the game's name, then the credit
  titleCredit,
  titleVersion,
  startNewCity,  // the three title buttons
  continueCity,
  quitButton,
  namePrompt1,
  namePrompt2,

  // The tool palette and the inspect tool's labels (right panel, from column 65).
  costLabel,
  taxLabel,
  waterLabel,
  powerLabel,

  // The speed entry on the bottom line.
  waitOpen,
  waitClose,

  // The save and load dialogs.
  savePrompt,
  loadPrompt,
  emptySlot,    // how a slot without a save is listed
  damagedSlot,  // how a slot whose files are damaged is listed

  // Line entry and the error report.
  enterAgain,
  undefinedError,
  pressAnyKey,
  // A second game started on a game directory that a running one holds: the one line it shows
  // before it ends, followed by processNumber and the holder's number in brackets when known.
  directoryInUse,
  processNumber,

  // What the window tells briefly over the picture after its own keys, on one line.
  screenshotSaved,   // followed by the file's name
  screenshotFailed,  // followed by one of the three reasons
  directoryNotWritable,
  diskFull,
  fileNotWritable,
  soundOff,
  soundOn,
  fastForwardStopped,  // by itself, near the calendar's end
  // Asked over the picture when the window is closed with the city changed since its last save
  // or load; Y quits, N or Esc goes back to the game.
  quitWithoutSaving,
  // The needs view (N): the legend's names of what a level lacks first, and the two lines
  // about the cell under the pointer ({0}..{5}: its land value, jobs and transport each beside
  // the next level's need; {0}..{3}: the city's power and water to spare, each beside it).
  needLandValue,
  needJobs,
  needTransport,
  needPower,
  needWater,
  needTopLevel,
  needReady,
  needsCellLine,
  needsCityLine,

  // The resume of a session left unsaved, asked before the title: two lines and the keys.
  resumeQuestion,
  resumeQuestionMore,
  resumeKeys,
  resumeReplaying,  // over the progress bar
  resumeRefused,    // a notice; the reason goes to standard error
  // The city's history (F3 and --chart): the title, the lines' names, and a history still empty.
  historyTitle,
  historyPopulation,
  historyFunds,
  historyPower,
  historyWater,
  historyEmpty,
  historyKeys,

  // The help pages (F1) and, in English, the player's guide.
  helpTitle,      // in front of each page's own title
  helpFooter,     // the last row of every page, left of the page number
  helpHeading,    // in front of a heading on a page
  listSeparator,  // between the entries of a list

  count  // not a text: how many there are
};

constexpr size_t kTextCount = static_cast<size_t>(TextId::count);

constexpr size_t indexOf(TextId id) {
  return static_cast<size_t>(id);
}

// A field on the screen: its width in text columns and where a shorter text stands in it.
struct TextField {
  enum class Align : uint8_t { Left, Centred };  // centred: the odd blank goes to the right
  int columns;
  Align align;
};

// The fields texts are printed into, as the screen's layout has them.
constexpr TextField kDialogLine{18, TextField::Align::Left};       // the dialog box's rows
constexpr TextField kDialogButton{18, TextField::Align::Centred};  // its buttons and slots
constexpr TextField kWarningField{23, TextField::Align::Left};     // the bottom line's warning
constexpr TextField kPanelLabel{6, TextField::Align::Left};        // a label its number follows
constexpr TextField kYearSuffixField{4, TextField::Align::Left};   // after the year's number

// The texts printed into a field. The others are printed as they are: once on a blank place
// (the bands, the top bar), joined to others (the date's suffixes, the notices), or laid out by
// their own page (help, history, the resume question).
struct FieldOfText {
  TextId text;
  TextField field;
};
constexpr FieldOfText kTextFields[] = {
    {TextId::fundsLabel, kPanelLabel},       {TextId::populationLabel, kPanelLabel},
    {TextId::costLabel, kPanelLabel},        {TextId::taxLabel, kPanelLabel},
    {TextId::waterLabel, kPanelLabel},       {TextId::powerLabel, kPanelLabel},
    {TextId::yearSuffix, kYearSuffixField},  {TextId::noFunds, kWarningField},
    {TextId::needPowerPlant, kWarningField}, {TextId::needPump, kWarningField},
    {TextId::titleVersion, kDialogLine},     {TextId::namePrompt1, kDialogLine},
    {TextId::namePrompt2, kDialogLine},      {TextId::savePrompt, kDialogLine},
    {TextId::loadPrompt, kDialogLine},       {TextId::enterAgain, kDialogLine},
    {TextId::startNewCity, kDialogButton},   {TextId::continueCity, kDialogButton},
    {TextId::quitButton, kDialogButton},     {TextId::emptySlot, kDialogButton},
    {TextId::damagedSlot, kDialogButton},
};

static_assert(
    [] {
      for (size_t i = 0; i < std::size(kTextFields); ++i)
        for (size_t j = i + 1; j < std::size(kTextFields); ++j)
          if (kTextFields[i].text == kTextFields[j].text) return false;
      return true;
    }(),
    "a text has one field");

// The field of a text; none (0 columns) for a text printed as it is.
constexpr TextField fieldOf(TextId id) {
  for (const FieldOfText& f : kTextFields) {
    if (f.text == id) return f.field;
  }
  return {0, TextField::Align::Left};
}

// One language's words, by TextId.
using TextArray = std::array<std::string_view, kTextCount>;

// A language's entry for one text: its words, or the Japanese words kept as they are (the
// bands and the game's name, shown alike in every language).
struct TextEntry {
  TextId id;
  std::string_view text;
  bool asJapanese = false;
};
constexpr TextEntry asJapanese(TextId id) {
  return {id, {}, true};
}

// The words by id, checked while compiling: every text given exactly once. A text kept as the
// Japanese one is left empty here and marked in `japanese`.
struct LanguageTexts {
  TextArray words{};
  std::array<bool, kTextCount> japanese{};
};
consteval LanguageTexts languageTexts(std::initializer_list<TextEntry> entries) {
  LanguageTexts out;
  std::array<bool, kTextCount> given{};
  for (const TextEntry& e : entries) {
    if (given[indexOf(e.id)]) throw "a text is given twice";
    given[indexOf(e.id)] = true;
    out.words[indexOf(e.id)] = e.text;
    out.japanese[indexOf(e.id)] = e.asJapanese;
  }
  for (bool g : given) {
    if (!g) throw "a text is missing: every TextId needs its words in every language";
  }
  return out;
}

}  // namespace qv
