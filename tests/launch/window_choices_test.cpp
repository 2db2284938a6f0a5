// The window's choices: the command line over the file over the defaults; what is written
// back: only what the keys changed, and the window's size.
#include "launch/window_choices.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "support/fake_environment.h"

namespace qv {
namespace {

// Checks how the window's starting state is settled and what is remembered at its end.
// chooseWindow and chooseTexts take the command line first, then the settings file, then a
// default; for the language, an environment can be asked before the default. settingsToKeep works
// the other way, comparing the final state with the opening choices and the file to list the
// settings to write. Text sets are compared by address.
TEST(WindowChoices, DefaultsWithNothingChosen) {
  const WindowChoices c = chooseWindow({}, {});
  EXPECT_EQ(c.scale, 0);
  EXPECT_FALSE(c.fullscreen);
  EXPECT_FALSE(c.aspect);
  EXPECT_EQ(c.pace, 60);
  EXPECT_EQ(c.volume, 100);
  EXPECT_FALSE(c.muted);
  EXPECT_EQ(c.width, 0);
  EXPECT_EQ(c.height, 0);
}

TEST(WindowChoices, TheFileFillsWhatTheCommandLineLeaves) {
  Settings file;
  file.scale = 2;
  file.fullscreen = true;
  file.aspect = true;
  file.pace = 30;
  file.volume = 25;
  file.mute = true;
  const WindowChoices fromFile = chooseWindow({}, file);
  EXPECT_EQ(fromFile.scale, 2);
  EXPECT_TRUE(fromFile.fullscreen);
  EXPECT_TRUE(fromFile.aspect);
  EXPECT_EQ(fromFile.pace, 30);
  EXPECT_EQ(fromFile.volume, 25);
  EXPECT_TRUE(fromFile.muted);

  CommandLine given;
  given.scale = 5;
  // Zero is a real pace, so the choice must be tested for presence and not for truth, or the
  // file's 30 would win.
  given.pace = 0;
  given.fullscreen = true;
  // Turned off in the file so that the true below can only come from the command line.
  file.fullscreen = false;
  const WindowChoices overridden = chooseWindow(given, file);
  EXPECT_EQ(overridden.scale, 5);
  EXPECT_EQ(overridden.pace, 0);
  EXPECT_TRUE(overridden.fullscreen);
  EXPECT_TRUE(overridden.aspect);
}

TEST(WindowChoices, TheLastSizeCountsOnlyWithoutAScale) {
  Settings file;
  file.width = 1000;
  file.height = 700;
  EXPECT_EQ(chooseWindow({}, file).width, 1000);
  EXPECT_EQ(chooseWindow({}, file).height, 700);

  CommandLine given;
  // A scale from either source drops the remembered size: first the command line's 2, then the
  // file's 3.
  given.scale = 2;
  EXPECT_EQ(chooseWindow(given, file).width, 0);
  file.scale = 3;
  EXPECT_EQ(chooseWindow({}, file).height, 0);
  // With the scale gone, the missing height is the only reason left for a width of 0.
  file.scale.reset();
  file.height.reset();
  EXPECT_EQ(chooseWindow({}, file).width, 0) << "half a size is no size";
}

TEST(WindowChoices, TheTextsComeFromTheOptionTheFileOrJapanese) {
  CommandLine given;
  Settings file;
  EXPECT_EQ(&chooseTexts(given, file), &japaneseTexts());
  file.texts = &englishTexts();
  EXPECT_EQ(&chooseTexts(given, file), &englishTexts());
  given.texts = &japaneseTexts();
  EXPECT_EQ(&chooseTexts(given, file), &japaneseTexts());
}

using test::fakeEnvironment;

// The locale decides when neither the command line nor the file names a language.
TEST(WindowChoices, TheEnvironmentsLanguageCountsWhenNothingElseNamesOne) {
  struct Case {
    std::map<std::string, std::string> variables;
    const TextSet* expected;
  };
  // Only the part before '_', '.' or '@' names the language. LANGUAGE is a list tried in order:
  // "fr:en_GB:ja" passes over French and gives English, while "fr:de" has no known entry and
  // leaves the choice to LANG. LC_ALL and LC_MESSAGES come before LANG, and an empty LC_ALL counts
  // as unset.
  const Case cases[] = {
      {{}, &japaneseTexts()},
      {{{"LANG", "en_GB.UTF-8"}}, &englishTexts()},
      {{{"LANG", "en"}}, &englishTexts()},
      {{{"LANG", "en_US@euro"}}, &englishTexts()},
      {{{"LANG", "ja_JP.UTF-8"}}, &japaneseTexts()},
      {{{"LANG", "C.UTF-8"}}, &japaneseTexts()},
      {{{"LANG", "fr_FR.UTF-8"}}, &japaneseTexts()},
      {{{"LANGUAGE", "en_US"}}, &englishTexts()},
      {{{"LANGUAGE", "fr:en_GB:ja"}, {"LANG", "ja_JP.UTF-8"}}, &englishTexts()},
      {{{"LANGUAGE", "ja"}, {"LANG", "en_US.UTF-8"}}, &japaneseTexts()},
      {{{"LANGUAGE", "fr:de"}, {"LANG", "en_US.UTF-8"}}, &englishTexts()},
      {{{"LC_ALL", "ja_JP.UTF-8"}, {"LANG", "en_US.UTF-8"}}, &japaneseTexts()},
      {{{"LC_MESSAGES", "en_US.UTF-8"}, {"LANG", "ja_JP.UTF-8"}}, &englishTexts()},
      {{{"LC_ALL", ""}, {"LANG", "en_US.UTF-8"}}, &englishTexts()},
  };
  for (const Case& c : cases) {
    std::string what;
    for (const auto& [name, value] : c.variables) what += name + "=" + value + " ";
    EXPECT_EQ(&chooseTexts({}, {}, fakeEnvironment(c.variables)), c.expected) << what;
  }
  // The file and the command line still decide.
  const Environment english = fakeEnvironment({{"LANG", "en_US.UTF-8"}});
  Settings file;
  file.texts = &japaneseTexts();
  // Japanese is also the default, so the English environment is what makes the file's choice
  // visible here.
  EXPECT_EQ(&chooseTexts({}, file, english), &japaneseTexts());
  CommandLine given;
  given.texts = &japaneseTexts();
  EXPECT_EQ(&chooseTexts(given, {}, english), &japaneseTexts());
  // A replay asks no environment.
  EXPECT_EQ(&chooseTexts({}, {}), &japaneseTexts());
}

// Keeps the order of the changes and ends each with a blank, so the expected texts do too; no
// changes give an empty text.
std::string joined(const std::vector<SettingChange>& changes) {
  std::string text;
  for (const SettingChange& c : changes) text += c.name + "=" + c.value + " ";
  return text;
}

TEST(WindowChoices, WritesBackWhatTheKeysChangedAndTheSize) {
  struct Case {
    const char* what;
    Settings file;
    WindowChoices opened;
    // The rows fill this in the order fullscreen, muted, width, height, as they stand when the
    // window closes.
    WindowEnd end;
    std::string written;
  };
  Settings sized;
  sized.width = 1280;
  sized.height = 800;
  WindowChoices full;
  full.fullscreen = true;
  WindowChoices muted;
  muted.muted = true;
  // The switches are compared with the opening state, not the file: opened full by the option and
  // closed full writes nothing, so an option for one run is not remembered. The size is compared
  // with the file, each side alone: 1280 to 1400 writes only the width. A size of 0 is unknown and
  // is not written.
  const Case cases[] = {
      {"nothing changed", sized, {}, {false, false, 1280, 800}, ""},
      {"F11 pressed", sized, {}, {true, false, 1280, 800}, "fullscreen=true "},
      {"F11 pressed twice", sized, {}, {false, false, 1280, 800}, ""},
      {"--fullscreen given, no key", sized, full, {true, false, 1280, 800}, ""},
      {"--fullscreen given, F11 pressed",
       sized,
       full,
       {false, false, 1280, 800},
       "fullscreen=false "},
      {"M pressed", sized, {}, {false, true, 1280, 800}, "mute=true "},
      {"unmuted", sized, muted, {false, false, 1280, 800}, "mute=false "},
      {"resized", sized, {}, {false, false, 1400, 800}, "width=1400 "},
      {"first start", {}, {}, {false, false, 1280, 800}, "width=1280 height=800 "},
      {"no size known", {}, {}, {false, false, 0, 0}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(joined(settingsToKeep(c.file, c.opened, c.end)), c.written) << c.what;
  }
}

}  // namespace
}  // namespace qv
