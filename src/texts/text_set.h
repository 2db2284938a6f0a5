// The words the game shows, one set per language, as UTF-8; the game turns the chosen set into
// Shift-JIS once, when it starts. Each language is one file that fills a TextSet; the list of
// languages is in text_sets.cpp.
#pragma once

#include <array>
#include <span>
#include <string_view>

namespace qv {

struct ErrorText {
  int number;
  std::string_view text;  // as shown on the screen, "(ERR=n)" included
};

// The help pages and the player's guide are written as items that the game lays out, with
// figures taken from its own table. In their texts "{name:T}" stands for the shown name of tile
// type T and "{cost:T}" (or another column's name) for that value of T's row.
enum class HelpKind {
  Page,     // a new page; text: its title
  Heading,  // text: a heading
  Text,     // text: a paragraph
  Term,     // text: a term, detail: what it says; a run of terms is one list
  Growth,   // the table of the growth levels: what each needs and gives. text: the column
            // heads, '|' between; detail: the words for what a level gives, '|' between, with
            // {land}, {jobs}, {pop}, {tax} and {radius}
  Effects,  // what raises each need, a list of the buildings with their figures. text: the
            // labels of land value, jobs, transport, power, water, people and tax, '|' between;
            // detail: an entry with a radius and one without, '|' between, with {name},
            // {value} and {radius}
  Removal,  // a paragraph on what Remove takes back, followed by the buildings whose removal
            // leaves something behind (the table's totals differ from what they gave).
            // text: the paragraph without its last stop; detail, '|' between: the words
            // before the list, the stop, an entry with {name}, {need} and {value} (what stays),
            // and the words for land value, jobs, power, water, people and tax
};

struct HelpItem {
  HelpKind kind;
  std::string_view text;
  std::string_view detail = {};
};

struct TextSet {
  std::string_view code;  // what --lang takes: "ja", "en"
  std::string_view name;  // the language's own name
  // Whether a text too long for its place is broken at blanks (words) or between any two
  // characters.
  bool breaksAtBlanks;

  // The status panel (right panel, rows 21 to 24 from column 65) and the warning line (row
  // 25 from column 9, each warning 23 columns with its blanks).
  std::string_view fundsLabel;
  std::string_view populationLabel;  // also the inspect tool's second line
  std::string_view yearSuffix;
  std::string_view monthSuffix;  // after the month's number, when there are no month names
  std::string_view daySuffix;
  std::string_view dayOnlySuffix;               // the day's suffix in the first print of a new city
  std::array<std::string_view, 12> monthNames;  // none: the month shows as its number
  std::string_view noFunds;
  std::string_view needPowerPlant;
  std::string_view needPump;

  // Start-up, the title menu and the naming dialog.
  std::string_view menuBand;
  std::string_view functionsBand;
  std::string_view statusBand;
  std::string_view titleLine;
  std::string_view titleVersion;
  std::string_view startNewCity;  // the three title buttons, 18 columns each
  std::string_view continueCity;
  std::string_view quitButton;
  std::string_view namePrompt1;
  std::string_view namePrompt2;

  // The tool palette and the inspect tool's labels (right panel, from column 65).
  std::string_view costLabel;
  std::string_view taxLabel;
  std::string_view waterLabel;
  std::string_view powerLabel;

  // Names and captions; a set that leaves them out shows the built-in table's own.
  std::array<std::string_view, 34> typeNames;
  std::array<std::string_view, 10> categoryLabels;
  std::array<std::string_view, 6> commandLabels;

  // The speed entry on the bottom line.
  std::string_view waitOpen;
  std::string_view waitClose;

  // The save and load dialogs.
  std::string_view savePrompt;
  std::string_view loadPrompt;
  std::string_view emptySlot;  // how a slot without a save is listed
  std::string_view damagedSlot;  // how a slot is listed whose record cannot be read

  // Line entry and the error report.
  std::string_view enterAgain;
  std::span<const ErrorText> errorMessages;
  std::string_view undefinedError;
  std::string_view pressAnyKey;
  // A second game started on a game directory that a running one holds: the one line it shows
  // before it ends, followed by processNumber and the holder's number in brackets when known.
  std::string_view directoryInUse;
  std::string_view processNumber;

  // What the window tells briefly over the picture after its own keys, on one line.
  std::string_view screenshotSaved;   // followed by the file's name
  std::string_view screenshotFailed;  // followed by one of the three reasons
  std::string_view directoryNotWritable;
  std::string_view diskFull;
  std::string_view fileNotWritable;
  std::string_view soundOff;
  std::string_view soundOn;
  std::string_view fastForwardStopped;  // by itself, near the calendar's end

  // The resume of a session left unsaved, asked before the title: two lines and the keys.
  std::string_view resumeQuestion;
  std::string_view resumeQuestionMore;
  std::string_view resumeKeys;
  std::string_view resumeReplaying;  // over the progress bar
  std::string_view resumeRefused;    // a notice; the reason goes to standard error
  // The city's history (F3 and --chart): the title, the lines' names, and a history still empty.
  std::string_view historyTitle;
  std::string_view historyPopulation;
  std::string_view historyFunds;
  std::string_view historyPower;
  std::string_view historyWater;
  std::string_view historyEmpty;
  std::string_view historyKeys;

  // The help pages (F1) and, in English, the player's guide.
  std::string_view helpTitle;      // in front of each page's own title
  std::string_view helpFooter;     // the last row of every page, left of the page number
  std::string_view listSeparator;  // between the entries of a list
  std::span<const HelpItem> help;
};

// The sets, Japanese first.
std::span<const TextSet* const> textSets();
const TextSet& japaneseTexts();
const TextSet& englishTexts();
// The set of a --lang code, or nullptr.
const TextSet* findTextSet(std::string_view code);

}  // namespace qv
