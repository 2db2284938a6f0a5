// The game's texts in English. Each stands where its Japanese text stands and is no wider than
// the field or button it belongs to, so the screen keeps its look cell for cell.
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

constexpr TextSet kEnglish = {
    .code = "en",
    .name = "English",
    .breaksAtBlanks = true,

    // Labels as wide as the Japanese ones, so the numbers stand in the same columns.
    .fundsLabel = "Funds:",
    .populationLabel = "Pop. :",
    .yearSuffix = "    ",
    .monthSuffix = "",
    .daySuffix = "  ",
    .dayOnlySuffix = "",
    .monthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov",
                   "Dec"},
    .noFunds = "Out of funds           ",
    .needPowerPlant = "A power plant is needed",
    .needPump = "A water pump is needed ",

    .menuBand = "ＭＥＮＵ",
    .functionsBand = "Tools",
    .statusBand = "ＳＴＡＴＵＳ",
    .titleLine = "ＱＵＥＬＶＡＲＩＯＮ Version 2.1 By Perumon",
    .titleVersion = "QUELVARION Ver 2.2",
    .startNewCity = " Start a new city ",
    .continueCity = " Continue a city  ",
    .quitButton = "       Quit       ",
    .namePrompt1 = "Name your new city",
    .namePrompt2 = "(up to 18 letters)",

    .costLabel = "Cost :",
    .taxLabel = "Tax  :",
    .waterLabel = "Water:",
    .powerLabel = "Power:",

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

    .waitOpen = "ＷＡＩＴ(",
    .waitClose = ")",

    .savePrompt = "Save to which slot",
    .loadPrompt = "Load which slot?",
    .emptySlot = "     (empty)      ",

    .enterAgain = "Please type again",
    .errorMessages = kErrorMessages,
    .undefinedError = "Undefined error (ERR=\?\?)",
    .pressAnyKey = "Press any key",
};

}  // namespace

const TextSet& englishTexts() {
  return kEnglish;
}

}  // namespace qv
