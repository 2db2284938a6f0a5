// The order of choice is the same for every value: the command line, then the file, then the
// program's default. A chosen scale decides the size; only without one does the last size count.
#include "launch/window_choices.h"

#include <string>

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

const TextSet& chooseTexts(const CommandLine& commandLine, const Settings& settings) {
  if (commandLine.texts) return *commandLine.texts;
  if (settings.texts) return *settings.texts;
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
