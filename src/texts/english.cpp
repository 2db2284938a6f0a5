// The game's texts in English. Each stands where its Japanese text stands and is no wider than
// the field or button it belongs to (the game pads it to the field), so the screen keeps its
// look cell for cell.
#include "texts/text_set.h"

namespace qv {

namespace {

// No wider than the Japanese messages: the save and load dialogs show them over 18 x 4 cells.
constexpr ErrorText kErrorMessages[] = {
    {5, "Argument out of range (ERR=5)"},
    {6, "Overflow (ERR=6)"},
    {7, "Out of memory (ERR=7)"},
    {9, "Index out of range (ERR=9)"},
    {11, "Divided by zero (ERR=11)"},
    {14, "Out of text space (ERR=14)"},
    {52, "Bad file name or number (ERR=52)"},
    {53, "File not found (ERR=53)"},
    {54, "Bad file mode (ERR=54)"},
    {57, "Device I/O error (ERR=57)"},
    {61, "Disk full (ERR=61)"},
    {62, "Read past end of file (ERR=62)"},
    {64, "Bad file name (ERR=64)"},
    {67, "Too many files (ERR=67)"},
    {68, "Device unavailable (ERR=68)"},
    {70, "File or disk write-protected (ERR=70)"},
    {71, "Disk not ready (ERR=71)"},
    {72, "Disk media error (ERR=72)"},
    {75, "Path access error (ERR=75)"},
    {76, "Path not found (ERR=76)"},
};

using enum HelpKind;

// An item takes its meaning from its kind and its place: a Page item opens a page, and the items
// after it belong there until the next Page. A number in {name:N} or {cost:N} is a type number,
// counted from 0 as in typeNames below: {name:2} is Road, {name:28} Trees, {cost:33} the water
// pump's cost. Renumbering the types would make these sentences name the wrong thing. Other
// figures, such as 3000, land value 5 or +8 within 2 cells, are plain text, repeated in the
// Japanese help, so a change to those rules has to be made by hand in both.
constexpr HelpItem kHelp[] = {
    {Page, "First steps"},
    {Text, "A first city that grows, with the 3000 a new city starts with:"},
    {Term, "1. Found", "On the title, click Start a new city, type a name and press Enter."},
    {Term, "2. Road",
     "Click Roads and drag a line of {name:2} across the map view ({cost:2} a cell). Click "
     "Roads again to put the tool down, as after each step below."},
    {Term, "3. Zone",
     "Click Zones and drag a row of {name:4} right beside the road ({cost:4} a cell): a house "
     "needs transport 1, which a road gives within 3 cells."},
    {Term, "4. Land value",
     "Bare land has land value 0 and a house needs 5. Click Nature and put {name:28} "
     "({cost:28}) beside the zones, a cell or two apart: each gives land value +8 within 2 "
     "cells. A {name:24} or a {name:19} beside them raises it too."},
    {Term, "5. Power, water",
     "Click Power and put the {name:25} plant ({cost:25}) anywhere on the map; click Pump "
     "and put a {name:33} ({cost:33})."},
    {Term, "6. Speed",
     "Click WAIT, type 5 and press Enter: the days go faster, and a zone grows at one look in "
     "5."},
    {Text,
     "Within about a minute the first houses stand on the zones and the population rises "
     "above 0. Press N to see what each zone still lacks. Then add shops and industry, "
     "schools and parks, and watch the zones climb their levels."},
    {Page, "The screen and building"},
    {Term, "Left column",
     "MENU: the ten kinds of building. Tools: Check, which shows what a cell holds, and the "
     "commands Info, Save, Load, WAIT (the speed) and Quit (which does not save)."},
    {Term, "Map view", "27 x 23 cells of the 112 x 112 island: build and check here."},
    {Term, "Mini-map",
     "The whole island, the map view's part inside a frame of inverted colours: yellow over "
     "the sea, magenta over land. Point at it to see where the view would go; press to move it "
     "there."},
    {Term, "Right panel",
     "The city's name; the chosen type's picture, name and cost, or what Check found; the "
     "funds, the population and the date."},
    {Term, "Bottom line", "The warnings (see below) and the WAIT entry."},
    {Heading, "How to build"},
    {Term, "1.", "Left-click a kind of building: its first type and cost show on the right."},
    {Term, "2.", "Right-click, anywhere, to step to the next type of that kind."},
    {Term, "3.",
     "Left-click clear land on the map, or hold the button and drag, to build. Each cell costs "
     "the price shown; short of funds, the game beeps instead."},
    {Term, "4.",
     "Left-click the same button again to put the tool down; until then the other kinds and "
     "Check do not answer (the commands below them do)."},
    {Removal,
     "Remove clears a building, a zone, a road or anything else back to clear land, for "
     "{cost:1} a cell, and takes away all it gave",
     "; but |.|removing {name} leaves {need} {value} behind|land value|jobs|power|water|people|"
     "tax"},

    {Page, "How zones grow"},
    {Text,
     "Zones grow a level at a time, and only while the map view shows them: each pass (a game "
     "step, 60 a second in the window) looks at one random cell of the view. A zone grows when "
     "its cell has the land value, jobs and transport the next level needs and the city the "
     "power and water, and then by a chance of 1 in WAIT. A level gives what the last column "
     "says and uses the power and water it needs."},
    {Growth, "Grows into|Land|Jobs|Trans.|Power|Water|Gives",
     "land {land} ({radius})|jobs {jobs} ({radius})|people {pop}|tax {tax}"},

    {Page, "What gives what, and decline"},
    {Heading, "What raises each need (in brackets: over how many cells each way)"},
    {Effects, "Land value|Jobs|Transport|Power|Water|People|Tax a month",
     "{name} {value} ({radius})|{name} {value}"},
    {Text, "Grown levels add to these as their table says; power and water count city-wide."},
    {Heading, "Decline"},
    {Text,
     "A grown building falls back a level, with the same chance of 1 in WAIT, when its cell has "
     "less land value, jobs or transport than its own level needs, or when the city's power or "
     "water has gone below 0; it takes back what it gave. A zone itself never goes: Remove "
     "clears it."},

    {Page, "Warnings and speed"},
    {Term, "Out of funds",
     "The funds are below 1. Wait for the month's taxes, or remove buildings that cost money "
     "each month."},
    {Term, "A power plant is needed",
     "Less than 1 power to spare: nothing grows. Build a power plant (Power)."},
    {Term, "A water pump is needed",
     "Less than 1 water to spare: nothing grows. Build a pump (Pump)."},
    {Text,
     "Only one warning shows: water before power, power before funds. With power or water below "
     "0, grown buildings decline."},
    {Heading, "Speed (WAIT)"},
    {Text,
     "Click WAIT, type a whole number and press Enter. A day lasts 5 x WAIT + 1 passes and a "
     "zone grows at one look in WAIT, so lower is faster; a city starts at 20. 0 makes every "
     "pass a day, and every look that can grow a zone does. A negative number also makes every "
     "pass a day, but growth and decline all but stop."},
    {Page, "The commands and keys"},
    {Heading, "The commands"},
    {Text,
     "Check: pick it, then click cells to see a type's tax, people, water and power. Info shows "
     "the info box, and the city stands still until Info is clicked again. Save and Load show "
     "the three slots: click one, or the same button again to cancel. A save replaces what the "
     "slot held without asking; only a slot that holds a city can be loaded. On the title, "
     "Continue a city opens the load dialog. Quit ends the game at once, without saving."},
    {Heading, "Keys in the window"},
    {Text,
     "F1: this help (F1, Esc or a click closes it, the arrow keys turn the pages). F3: the "
     "city's history. N: the needs view on and off. Tab: fast forward on and off (8 times the "
     "pace, or the setting fast_forward, 2 to 64); in the year 32000 it stops by itself, before "
     "the calendar's end. P or Pause: pause. M: sound off and on. Alt+Enter or F11: full "
     "screen. F12: a screenshot (PNG) into the game directory. A short notice over the picture "
     "tells what M and F12 did. Closing the window with the city changed since its last save "
     "or load asks first: Y quits, N or Esc goes back. The page takes the same keys but "
     "Alt+Enter; there F11 and F12 are the page's own fullscreen and screenshot (a PNG "
     "download)."},
    {Heading, "The needs view (N)"},
    {Text,
     "Each zone or building on the map view is framed and tinted by what its next level lacks "
     "first, in the order growth checks them: green land value, orange jobs, yellow transport, "
     "red power, blue water. Violet: grown to its top level. White: it lacks nothing and grows "
     "when its chance comes. A legend stands on the view's last row. Above it, the cell under "
     "the pointer shows its land value, jobs and transport, each beside what the next level "
     "needs, and the city's power and water to spare beside the next level's need. The view "
     "only looks: the game goes on beneath it, and it is never in a screenshot."},
    {Heading, "On a touch screen (the page)"},
    {Text,
     "A tap is a click. A finger drawn across the map drags as the left button does. To step "
     "through a tool's types (the right button), hold a finger still on it until the ring round "
     "it has filled, about half a second, or tap beside it with a second finger."},
};

// Designated initialisers must keep the order in which TextSet declares its members. In typeNames
// the position is the type number, 0 Sea to 33 Water pump, so a name inserted in the middle shifts
// the ones after it; names also repeat (7 and 8 are both House), so a name does not identify a
// type. Numbered placeholders must mean the same as in the Japanese line: {0}/{1} is the cell's
// land value beside the need, so 3 against a need of 5 reads "Land value 3/5". The \?\? spells two
// question marks; unescaped, they would form the old trigraph for ] with the bracket after them.
constexpr TextSet kEnglish = {
    .code = "en",
    .name = "English",
    .breaksAtBlanks = true,

    .texts = languageTexts({
        // The status panel and the warning line. The labels are as wide as the Japanese ones,
        // so that the numbers stand in the same columns.
        {TextId::fundsLabel, "Funds:"},
        {TextId::populationLabel, "Pop. :"},
        {TextId::yearSuffix, ""},
        {TextId::monthSuffix, ""},
        {TextId::daySuffix, "  "},
        {TextId::dayOnlySuffix, ""},
        {TextId::noFunds, "Out of funds"},
        {TextId::needPowerPlant, "A power plant is needed"},
        {TextId::needPump, "A water pump is needed"},
        // Start-up, the title menu and the naming dialog.
        asJapanese(TextId::menuBand),
        {TextId::functionsBand, "Tools"},
        asJapanese(TextId::statusBand),
        asJapanese(TextId::titleName),
        {TextId::titleCredit, " Version 2.1 By Perumon"},
        {TextId::titleVersion, "QUELVARION Ver 2.2"},
        {TextId::startNewCity, "Start a new city"},
        {TextId::continueCity, "Continue a city"},
        {TextId::quitButton, "Quit"},
        {TextId::namePrompt1, "Name your new city"},
        {TextId::namePrompt2, "(up to 18 letters)"},
        // The tool palette and the inspect tool.
        {TextId::costLabel, "Cost :"},
        {TextId::taxLabel, "Tax  :"},
        {TextId::waterLabel, "Water:"},
        {TextId::powerLabel, "Power:"},
        // The speed entry, the slot dialogs, line entry and the error report.
        asJapanese(TextId::waitOpen),
        {TextId::waitClose, ")"},
        {TextId::savePrompt, "Save to which slot"},
        {TextId::loadPrompt, "Load which slot"},
        {TextId::emptySlot, "(empty)"},
        {TextId::damagedSlot, "(damaged)"},
        {TextId::enterAgain, "Please type again"},
        {TextId::undefinedError, "Undefined error (ERR=\?\?)"},
        {TextId::pressAnyKey, "Press any key"},
        {TextId::directoryInUse, "The game directory is in use by another game"},
        {TextId::processNumber, "process"},
        // The window's notices.
        {TextId::screenshotSaved, "Screenshot saved: "},
        {TextId::screenshotFailed, "No screenshot: "},
        {TextId::directoryNotWritable, "the game directory cannot be written"},
        {TextId::diskFull, "the disk is full"},
        {TextId::fileNotWritable, "the file cannot be written"},
        {TextId::soundOff, "Sound off"},
        {TextId::soundOn, "Sound on"},
        {TextId::fastForwardStopped, "Fast-forward stopped: the calendar's end is near"},
        {TextId::quitWithoutSaving, "quit without saving? Y / N"},
        {TextId::needLandValue, "Land"},
        {TextId::needJobs, "Jobs"},
        {TextId::needTransport, "Transport"},
        {TextId::needPower, "Power"},
        {TextId::needWater, "Water"},
        {TextId::needTopLevel, "Top"},
        {TextId::needReady, "Ready"},
        {TextId::needsCellLine, "Land value {0}/{1}  Jobs {2}/{3}  Transport {4}/{5}"},
        {TextId::needsCityLine, "Power to spare {0}/{1}  Water to spare {2}/{3}"},
        // The resume question, the history page and the help pages.
        {TextId::resumeQuestion, "The last city was not saved when the game ended."},
        {TextId::resumeQuestionMore, "Resume it from where it stopped?"},
        {TextId::resumeKeys, "Y: resume      N: start as usual"},
        {TextId::resumeReplaying, "Replaying the last session..."},
        {TextId::resumeRefused, "The last session cannot be resumed"},
        {TextId::historyTitle, "CITY HISTORY"},
        {TextId::historyPopulation, "Population"},
        {TextId::historyFunds, "Funds"},
        {TextId::historyPower, "Power balance"},
        {TextId::historyWater, "Water balance"},
        {TextId::historyEmpty, "No month of this city has passed yet."},
        {TextId::historyKeys, "F3 or Esc: back   PgUp PgDn: page"},
        {TextId::helpTitle, "QUELVARION HELP: "},
        {TextId::helpFooter,
         "F1, Esc or a click: close      Arrow keys, PgUp, PgDn: turn the page"},
        asJapanese(TextId::helpHeading),
        {TextId::listSeparator, ", "},
    }),

    .monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov",
                   "Dec"},
    // At most 10 columns, the width of the name well.
    .typeNames = {"Sea",        "Clear land", "Road",       "Railway",    "Res. zone",
                  "Com. zone",  "Ind. zone",  "House",      "House",      "Apartments",
                  "High-rise",  "Vending",    "Mini-mart",  "Mini-mart",  "Dept.store",
                  "Factory(S)", "Factory(S)", "Factory(M)", "Factory(L)", "School",
                  "University", "Hospital",   "Police",     "Fire dept.", "Park",
                  "Solar",      "Thermal",    "Fusion",     "Trees",      "Pond",
                  "Station",    "Bus stop",   "Arcology",   "Water pump"},
    // At most 6 columns, the face of a menu button.
    .categoryLabels = {"Remove", " Roads", " Zones", "School", "Public", " Parks", " Power",
                       " Pump", "Nature", " Arco"},
    .commandLabels = {" Check", " Info", " Save", " Load", " WAIT", " Quit"},
    .errorMessages = kErrorMessages,
    .help = kHelp,
};

}  // namespace

// The way to this set from other source files: kEnglish, kHelp and kErrorMessages sit in an
// unnamed namespace, so the Japanese file can use the same names for its own tables without a
// clash at link time. The function takes no part in choosing a language; it hands out the English
// set whatever the player's setting is.
const TextSet& englishTexts() {
  // The reference is to a constexpr object with static storage. It is ready before any dynamic
  // initialisation runs, so other globals may call this while they are being set up, and it stays
  // valid until the program ends. Each call gives the same object, so a caller can keep the
  // reference, or compare addresses to tell which set it holds. The set is const: a text is
  // changed in the table above, not at run time.
  return kEnglish;
}

}  // namespace qv
