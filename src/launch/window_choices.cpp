// The order of choice is the same for every value: the command line, then the file, then the
// program's default. A chosen scale decides the size; only without one does the last size count.
#include "launch/window_choices.h"

#include <string>
#include <string_view>

namespace qv {

namespace {

const char* switchText(bool on) {
  return on ? "true" : "false";
}

}  // namespace

WindowChoices chooseWindow(const CommandLine& commandLine, const Settings& settings) {
  WindowChoices choices;
  choices.scale = commandLine.scale.value_or(settings.scale.value_or(0));
  choices.fullscreen = commandLine.fullscreen.value_or(settings.fullscreen.value_or(false));
  choices.aspect = commandLine.aspect.value_or(settings.aspect.value_or(false));
  choices.pace = commandLine.pace.value_or(settings.pace.value_or(choices.pace));
  choices.volume = settings.volume.value_or(kLoudest);
  choices.fastForward = settings.fastForward.value_or(kFastForwardDefault);
  choices.muted = settings.mute.value_or(false);
  if (choices.scale == 0 && settings.width && settings.height) {
    choices.width = *settings.width;
    choices.height = *settings.height;
  }
  return choices;
}

const TextSet* environmentTexts(const Environment& environment) {
  if (!environment) return nullptr;
  // A locale name's language: "en" of "en_GB.UTF-8" or "en@euro".
  auto language = [](std::string_view locale) {
    return locale.substr(0, locale.find_first_of("_.@"));
  };
  // LANGUAGE is a list in order of preference; the first language the game has wins.
  if (const std::optional<std::string> list = environment("LANGUAGE")) {
    std::string_view rest = *list;
    while (!rest.empty()) {
      const size_t colon = rest.find(':');
      if (const TextSet* set = findTextSet(language(rest.substr(0, colon)))) return set;
      rest = colon == std::string_view::npos ? std::string_view() : rest.substr(colon + 1);
    }
  }
  // The first of these that is set names the locale, as for every program.
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const std::optional<std::string> locale = environment(name);
    if (locale && !locale->empty()) return findTextSet(language(*locale));
  }
  return nullptr;
}

const TextSet& chooseTexts(const CommandLine& commandLine, const Settings& settings,
                           const Environment& environment) {
  if (commandLine.texts) return *commandLine.texts;
  if (settings.texts) return *settings.texts;
  if (const TextSet* set = environmentTexts(environment)) return *set;
  return japaneseTexts();
}

std::vector<SettingChange> settingsToKeep(const Settings& settings, const WindowChoices& opened,
                                          const WindowEnd& end) {
  std::vector<SettingChange> changes;
  if (end.fullscreen != opened.fullscreen)
    changes.push_back({"fullscreen", switchText(end.fullscreen)});
  if (end.muted != opened.muted) changes.push_back({"mute", switchText(end.muted)});
  const auto keepSide = [&](const char* name, const std::optional<int>& stored, int side) {
    if (side >= 1 && side <= kLargestWindowSide && stored != side) {
      changes.push_back({name, std::to_string(side)});
    }
  };
  keepSide("width", settings.width, end.width);
  keepSide("height", settings.height, end.height);
  return changes;
}

}  // namespace qv
