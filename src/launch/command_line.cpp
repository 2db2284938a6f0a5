// Reading the options. Values come after the option or attached with '=' (--scale=2).
#include "launch/command_line.h"

#include <exception>
#include <string_view>

#include "platform/os/system.h"
#include "platform/os/whole_files.h"

namespace qv {

namespace {

// The codes of the languages, '|' between: "ja|en".
std::string languageChoice() {
  std::string codes;
  // The bar goes in only once `codes` holds something, so none leads the list: "ja" first, then
  // "|en".
  for (const TextSet* set : textSets()) codes += (codes.empty() ? "" : "|") + std::string(set->code);
  return codes;
}

// Each code with the language's own name: "ja (日本語) or en (English)".
std::string languageNames() {
  std::string names;
  const auto sets = textSets();
  for (size_t i = 0; i < sets.size(); ++i) {
    // The joiner is chosen before the name is added. With three sets, i = 1 gives ", " and i = 2,
    // the last, gives " or "; with two sets, i = 1 is already the last.
    if (i > 0) names += i + 1 == sets.size() ? " or " : ", ";
    names += std::string(sets[i]->code) + " (" + std::string(sets[i]->name) + ")";
  }
  return names;
}

// In the GNU form ("Usage:", then "or:"), which man page makers read as the synopsis.
std::string usage() {
  // Both game forms take their codes from textSets(), so a language added there shows up here
  // without an edit.
  return "Usage: quelvarion [--dir DIR] [--scale N] [--fullscreen] [--aspect] [--pace N]"
         " [--lang " +
         languageChoice() +
         "] [--record FILE] [--script FILE] [--resume] [--verbose]\n"
         "  or:  quelvarion --headless [--resume] --script FILE [--dir DIR] [--lang " +
         languageChoice() +
         "]\n"
         "  or:  quelvarion --help | --version\n";
}

// Accepts the text only if all of it is one number within lowest..highest, both ends included.
// std::stoi stops at the first character it cannot use, and `used` tells how far it came: "2x"
// gives the value 2 but used 1 of 2 characters, so it is refused.
int parseCount(std::string_view option, const std::string& text, int lowest, int highest) {
  size_t used = 0;
  int value = 0;
  try {
    value = std::stoi(text, &used);
  } catch (const std::exception&) {
    // Text that does not start with a number and a number too large for an int both throw; the
    // zero sends them to the same refusal as a value out of range.
    used = 0;
  }
  // The test for zero is needed beside the one for the size: with "--pace=" the text is empty, so
  // `used` equals its size, and the value 0 lies within the range of --pace.
  if (used == 0 || used != text.size() || value < lowest || value > highest) {
    throw UsageError{std::string(option) + " needs a whole number from " + std::to_string(lowest) +
                     " to " + std::to_string(highest) + ", not '" + text + "'"};
  }
  return value;
}

}  // namespace

// Joined as in languageNames(), but without the names; the warnings about the settings file's
// language use it too.
std::string languageCodes() {
  std::string codes;
  const auto sets = textSets();
  for (size_t i = 0; i < sets.size(); ++i) {
    if (i > 0) codes += i + 1 == sets.size() ? " or " : ", ";
    codes += sets[i]->code;
  }
  return codes;
}

const char* usageText() {
  // Built on the first call and kept until the program ends, so the pointer returned stays good;
  // one into a temporary string would dangle.
  static const std::string text = usage();
  return text.c_str();
}

std::string helpText() {
  // Put together first because the padding below depends on its length: "--lang ja|en" has 12
  // characters, so 4 blanks bring its description to the same column as the others. From 16
  // characters on, a single blank still parts the two.
  const std::string lang = "--lang " + languageChoice();
  // The limits come from the same constants that parseCommandLine() checks against, so help and
  // check agree on them. The fallback language is read with front(), so textSets() must hold at
  // least one set.
  return usage() +
         "\n"
         "  --dir DIR       the game directory with QVCHR.DAT and the save slots\n"
         "  --scale N       window scale, 1.." +
         std::to_string(kLargestScale) +
         " (default: the window's last size, or the largest\n"
         "                  of 1..3 that fits the desktop)\n"
         "  --fullscreen    start in borderless fullscreen (Alt+Enter or F11 toggles it)\n"
         "  --aspect        show the picture at 4:3\n"
         "  --pace N        mouse samples a second, 0.." +
         std::to_string(kFastestPace) +
         ", default 60; 0 runs unpaced\n"
         "  " + lang + std::string(lang.size() < 16 ? 16 - lang.size() : 1, ' ') +
         "the language shown: " + languageNames() +
         ";\n"
         "                  without it the settings' language, else (in the window) the locale's\n"
         "                  (LANGUAGE, LC_ALL, LC_MESSAGES, LANG), else " +
         std::string(textSets().front()->code) + "\n"
         "  --record FILE   write the game played as a replay script\n"
         "  --script FILE   replay a script in the window\n"
         "  --headless      replay a script with no window, as fast as possible\n"
         "  --resume        replay the last session's journal (game directory, journal/),\n"
         "                  then play on (or run --script FILE) from where it stopped\n"
         "  --chart FILE    write the city's history as a 640 x 400 PNG at the end\n"
         "  --timelapse FILE  write the island as an animated GIF, a frame a game month\n"
         "  --timelapse-scale N  pixels a cell in the timelapse, 1..4 (default 4)\n"
         "  --verbose       say how the window draws (which renderer was chosen)\n"
         "  --help          show this help\n"
         "  --version       show the version\n"
         "\n"
         "Keys in the window (outside a line entry, where every key goes to the entry):\n"
         "  F1              the help pages: PageDown, Right or Space the next, PageUp or\n"
         "                  Left the previous; F1, Esc or a click closes them\n"
         "  F3              the city's history\n"
         "  N               the needs view on and off: what each zone lacks to grow\n"
         "  Tab             fast-forward on and off: 8 times the pace, or the setting\n"
         "                  fast_forward (2..64); it stops by itself in the year 32000\n"
         "  P, Pause        pause, and again to go on\n"
         "  M               the beep off or on\n"
         "  Alt+Enter, F11  fullscreen or back to the window\n"
         "  F12             a screenshot (PNG) into the game directory\n"
         "A short notice over the picture tells what M, F12 and a fast-forward that stopped did.\n"
         "Closing the window with the city changed since its last save or load asks first\n"
         "(Y quits, N or Esc goes back).\n"
         "Every session is kept in the game directory's journal/; when one ended with its\n"
         "city unsaved, the next start offers to resume it.\n"
         "\n"
         "Game directory: without --dir, an installed game uses " +
         userDirectoryNames().data +
         " and copies the tile file and the empty save\n"
         "slots there when they are missing, never over a save; a game started from its build\n"
         "directory uses the current directory.\n"
         "\n"
         "Settings: " +
         userDirectoryNames().settings +
         ", one \"name = value\" a line: scale, fullscreen,\n"
         "aspect, pace, fast_forward (2..64), volume (0..100), mute, language (" +
         languageCodes() +
         "), width\n"
         "and height (the window's last size). The command line overrides them. When the game ends "
         "it writes\n"
         "back fullscreen and mute as the keys left them, and the window's size. A headless\n"
         "run reads no settings.\n";
}

// Reads the arguments once from left to right, then checks how they go together. The first element
// is already taken as an option, so the caller must leave out the program's name. When an option
// with a value is repeated, the later one wins: "--scale 2 --scale 3" gives 3.
CommandLine parseCommandLine(const std::vector<std::string>& args) {
  CommandLine options;
  for (size_t i = 0; i < args.size(); ++i) {
    // A copy, because the attached value is cut off it below, while args[i] keeps the text as
    // typed.
    std::string option = args[i];
    std::optional<std::string> attached;
    // Only the first '=' splits, so "--record=a=b" gives the value "a=b". An argument without the
    // two dashes is never split, which leaves "-h=1" an unknown option.
    if (const size_t eq = option.find('='); option.starts_with("--") && eq != std::string::npos) {
      attached = option.substr(eq + 1);
      option.resize(eq);
    }
    // Steps `i` past the value it takes, so that the loop does not read it as an option; a branch
    // must therefore call it no more than once. The next argument is taken whatever it looks like,
    // even with leading dashes. An attached value comes first, and an empty one ("--script=")
    // still counts as given.
    auto value = [&]() -> std::string {
      if (attached) return *attached;
      if (i + 1 >= args.size()) throw UsageError{option + " needs a value"};
      return args[++i];
    };
    // Returns true so that a branch can assign it to a bool or an optional alike. A switch can
    // only be turned on here: "--fullscreen=false" is refused, not read as off.
    auto flag = [&]() {
      if (attached) throw UsageError{option + " takes no value"};
      return true;
    };
    if (option == "--dir") {
      options.dir = pathFromUtf8(value());
    } else if (option == "--scale") {
      options.scale = parseCount(option, value(), 1, kLargestScale);
    } else if (option == "--pace") {
      options.pace = parseCount(option, value(), 0, kFastestPace);
    } else if (option == "--lang") {
      // Held in a variable because the message needs it again, and a second value() would take
      // another argument.
      const std::string code = value();
      options.texts = findTextSet(code);
      if (!options.texts)
        throw UsageError{"--lang takes " + languageCodes() + ", not '" + code + "'"};
    } else if (option == "--record") {
      options.record = value();
      // An empty string in CommandLine means the option was not given, so an empty name let
      // through would drop the request silently. The other file name options follow the same rule.
      if (options.record.empty()) throw UsageError{"--record needs a file name"};
    } else if (option == "--script") {
      options.script = value();
      if (options.script.empty()) throw UsageError{"--script needs a file name"};
    } else if (option == "--resume") {
      options.resume = flag();
    } else if (option == "--chart") {
      options.chart = value();
      if (options.chart.empty()) throw UsageError{"--chart needs a file name"};
    } else if (option == "--timelapse") {
      options.timelapse = value();
      if (options.timelapse.empty()) throw UsageError{"--timelapse needs a file name"};
    } else if (option == "--timelapse-scale") {
      // Unlike the window's scale this is a plain int with its default in the struct, so nobody
      // can tell later whether it was given.
      options.timelapseScale = parseCount(option, value(), 1, kLargestTimelapseScale);
    } else if (option == "--fullscreen") {
      options.fullscreen = flag();
    } else if (option == "--aspect") {
      options.aspect = flag();
    } else if (option == "--headless") {
      options.headless = flag();
    } else if (option == "--verbose") {
      options.verbose = flag();
    } else if (option == "--help" || option == "-h") {
      options.help = flag();
    } else if (option == "--version") {
      options.version = flag();
    } else {
      // No branch has called value(), so `i` still points at the option, and the message shows it
      // whole, with any "=value".
      throw UsageError{"unknown option '" + args[i] + "'"};
    }
  }
  // Help and version skip the checks below, so "--headless --help" works without a script. A bad
  // option anywhere on the line has already thrown by now, even one after --help.
  if (options.help || options.version) return options;
  if (options.headless) {
    // Without a window there is no player, so the input must come from a script or from the last
    // session's journal.
    if (options.script.empty() && !options.resume) {
      throw UsageError{"--headless needs --script FILE"};
    }
    // Finds the first window option given, in this order, for the message to name. The optionals
    // are tested for being set, not for their value, so "--pace 0" is refused as well.
    const char* windowOnly = options.scale             ? "--scale"
                             : options.fullscreen      ? "--fullscreen"
                             : options.aspect          ? "--aspect"
                             : options.pace            ? "--pace"
                             : !options.record.empty() ? "--record"
                                                       : nullptr;
    if (windowOnly) throw UsageError{std::string(windowOnly) + " has no use with --headless"};
  }
  std::error_code error;
  if (!options.dir.empty()) {
    // The form with an error code does not throw: a path that cannot be examined gives false and
    // ends in the same UsageError, not in a filesystem_error that the caller does not expect from
    // here.
    if (!std::filesystem::is_directory(options.dir, error)) {
      throw UsageError{"--dir " + options.dir.string() + " is not a directory"};
    }
    // Whole paths, so that an error about a file names the one meant.
    options.dir = std::filesystem::absolute(options.dir, error).lexically_normal();
  }
  return options;
}

}  // namespace qv
