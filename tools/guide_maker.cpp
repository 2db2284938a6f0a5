// Writes the generated part of the player's guide (docs/PLAYING.md): the English help and a
// table of every tile type, all from the game's built-in table, so that the guide cannot drift
// from the game. Everything after the marker line is the tool's; what stands before it is kept.
//   guide_maker --write FILE   bring FILE up to date
//   guide_maker --check FILE   exit 1 when FILE is not up to date
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/sjis.h"
#include "screen/help.h"
#include "texts/text_set.h"

namespace {

using namespace qv;

constexpr const char* kMarker =
    "<!-- Everything below is written by tools/guide_maker from the game's own table. -->";

std::string joined(const std::vector<std::string>& parts, const std::string& separator) {
  std::string out;
  for (size_t i = 0; i < parts.size(); ++i) out += (i > 0 ? separator : "") + parts[i];
  return out;
}

std::string trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

// One row per tile type but the sea: the palette's types by category, then the growth levels.
std::string buildingTable(const BuiltInTable& t) {
  const TextSet& en = englishTexts();
  auto value = [&](int type, Column c) { return t.table.integer(type, c); };
  auto row = [&](int type, const std::string& where, bool built) {
    // What building it (or growing into it) gives, and what removing it takes back: the
    // table's totals, which cover the levels below it; transport is taken back by its own
    // column.
    // In the order of kNeeds.
    constexpr const char* kWords[] = {"land value", "jobs",   "transport",  "power",
                                      "water",      "people", "tax a month"};
    static_assert(std::size(kWords) == std::size(kNeeds));
    std::vector<std::string> gives;
    std::vector<std::string> removing;
    for (size_t n = 0; n < std::size(kNeeds); ++n) {
      const int v = value(type, kNeeds[n].given);
      if (v != 0) gives.push_back(std::string(kWords[n]) + " " + signedNumber(v));
      const int taken = value(type, kNeeds[n].taken);
      if (taken != 0) removing.push_back(std::string(kWords[n]) + " " + signedNumber(-taken));
    }
    std::string needs = "-";
    if (value(type, declinesTo) != 0) {
      needs = "land value " + std::to_string(value(type, minLandValue)) + ", jobs " +
              std::to_string(value(type, minJobs)) + ", transport " +
              std::to_string(value(type, minTransport)) + ", power " +
              std::to_string(value(type, minPower)) + ", water " +
              std::to_string(value(type, minWater));
    } else if (value(type, growsTo) != 0) {
      needs = "grows into " + std::string(en.typeNames[value(type, growsTo)]);
    }
    const bool area = value(type, landValueEffect) != 0 || value(type, jobsEffect) != 0 ||
                      value(type, transportEffect) != 0;
    return "| " + sjisToUtf8(t.names[type]) + " | " + std::string(en.typeNames[type]) + " | " +
           where + " | " + (built ? std::to_string(value(type, cost)) : "-") + " | " +
           (area ? std::to_string(value(type, radius)) : "-") + " | " +
           (gives.empty() ? "-" : joined(gives, ", ")) + " | " + needs + " | " +
           (removing.empty() ? "-" : joined(removing, ", ")) + " |\n";
  };

  std::string out =
      "## Every building\n\n"
      "The radius is how many cells each way land value, jobs and transport reach; power, "
      "water, people and tax count for the whole city. A grown level's figures are what that "
      "step adds. The last column is what Remove changes when it clears the cell, a grown "
      "level's levels below it included.\n\n"
      "| Japanese | English | Built from | Cost | Radius | Gives | Needs to grow into it | "
      "Removing it |\n"
      "| --- | --- | --- | ---: | ---: | --- | --- | --- |\n";
  const std::vector<std::vector<int>> categories = categoryTypes(t);
  for (size_t c = 0; c < categories.size(); ++c) {
    for (int type : categories[c]) out += row(type, trimmed(en.categoryLabels[c]), true);
  }
  for (const GrowthLevel& level : growthLevels(t)) {
    out +=
        row(level.type,
            "level " + std::to_string(level.level) + " of " + std::string(en.typeNames[level.zone]),
            false);
  }
  return out;
}

std::string generatedPart() {
  const BuiltInTable table = readBuiltInTable();
  return std::string(kMarker) + "\n\n" + helpMarkdown(englishTexts(), table) + buildingTable(table);
}

bool readFile(const std::string& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  text = all.str();
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() != 2 || (args[0] != "--write" && args[0] != "--check")) {
    std::cerr << "usage: guide_maker --write FILE | --check FILE\n";
    return 2;
  }
  const std::string& path = args[1];
  std::string text;
  const bool present = readFile(path, text);
  const size_t marker = present ? text.find(kMarker) : std::string::npos;
  const std::string kept = marker == std::string::npos ? std::string() : text.substr(0, marker);
  const std::string wanted = kept + generatedPart();
  if (args[0] == "--check") {
    if (present && marker != std::string::npos && text == wanted) return 0;
    std::cerr << path << " is not up to date with the game's table; run: guide_maker --write "
              << path << "\n";
    return 1;
  }
  if (present && marker == std::string::npos) {
    std::cerr << path << " has no marker line; add this line where the generated part starts:\n"
              << kMarker << "\n";
    return 1;
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << wanted;
  return out ? 0 : 1;
}
