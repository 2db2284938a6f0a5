// The language changes only what is shown: every scenario script played under each language
// leaves the same state dumps and the same save files, byte for byte, as under Japanese.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "model/texts.h"
#include "platform/sjis.h"
#include "storage/slot_files.h"
#include "support/scripted_run.h"
#include "texts/text_set.h"

namespace qv::test {
namespace {

namespace fs = std::filesystem;

// Every file a run left in its game directory but the pictures (which show the texts) and the
// links a test put there, by name.
std::map<std::string, std::string> filesLeft(const ScriptedRun& run) {
  std::map<std::string, std::string> files;
  for (const auto& entry : fs::directory_iterator(run.dir())) {
    const std::string name = entry.path().filename().string();
    if (entry.is_symlink() || !entry.is_regular_file() || entry.path().extension() == ".png")
      continue;
    files[name] = run.read(name);
  }
  return files;
}

std::vector<std::string> scripts() {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(fs::path(QV_TEST_DATA) / "scripts")) {
    if (entry.path().extension() == ".txt") names.push_back(entry.path().filename().string());
  }
  return names;
}

TEST(Languages, EveryScriptLeavesTheSameStateAndSaves) {
  const std::vector<std::string> names = scripts();
  ASSERT_GE(names.size(), 5u);
  for (const std::string& script : names) {
    SCOPED_TRACE(script);
    std::map<std::string, std::string> japanese;
    for (const TextSet* set : textSets()) {
      ScriptedRun run;
      if (!run.prepare("lang-" + std::string(set->code))) GTEST_SKIP() << run.skipReason;
      // The failed save of this script needs a record that cannot be written.
      if (script == "held_failure_message.txt") {
        run.fullDiskFor = "QVSTA2.SAV.tmp";
      }
      run.arguments = " --lang " + std::string(set->code);
      ASSERT_EQ(run.run(script), 0) << run.command();
      const auto files = filesLeft(run);
      if (set == &japaneseTexts()) {
        japanese = files;
        continue;
      }
      ASSERT_EQ(files.size(), japanese.size()) << set->code;
      for (const auto& [name, bytes] : japanese) {
        ASSERT_TRUE(files.count(name)) << set->code << " left no " << name;
        EXPECT_TRUE(files.at(name) == bytes) << set->code << ": " << name << " differs";
      }
    }
  }
}

// The record of a slot never saved keeps its Japanese name in every language; only the list
// shows it in the language of the screen.
TEST(Languages, TheEmptySlotLabelIsTheEmptyRecordsNameInJapanese) {
  EXPECT_EQ(shiftJisText(japaneseTexts(), TextId::emptySlot), emptySlotName());
  const std::string record =
      ScriptedRun::readFile(fs::path(QV_TEST_DATA) / ".." / "assets" / "QVSTA1.SAV");
  EXPECT_TRUE(record.starts_with("\"" + emptySlotName() + "\"")) << record;
}

}  // namespace
}  // namespace qv::test
