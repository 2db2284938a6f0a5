// The game in a web page: the game directory kept in the browser's storage (the tile file and
// the empty slot records put there on the first visit), the host on the page, the slot
// exchange the page asks for, and the run of the game.
#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <system_error>
#include <vector>

#include "headless/journal.h"
#include "headless/session.h"
#include "model/game.h"
#include "page/browser_page.h"
#include "page/web_host.h"
#include "platform/errors.h"
#include "platform/os/whole_files.h"
#include "platform/platform.h"
#include "platform/sjis.h"
#include "screen/help.h"
#include "screen/history_chart.h"
#include "screen/needs_view.h"
#include "screen/startup.h"
#include "storage/slot_commit.h"
#include "storage/slot_files.h"
#include "texts/text_set.h"

namespace {

constexpr const char* kGameDirectory = "/game";
// What the build puts into the program: the tile file and the three empty records.
constexpr const char* kSeedDirectory = "/seed";
// Where the page leaves a slot's files before asking for their import.
constexpr const char* kImportDirectory = "/import";

// The tile file is the game's own and always the build's; a record already there may be a save.
// Copied through the os layer as the desktop's game directory is.
void seedGameDirectory() {
  namespace fs = std::filesystem;
  auto copy = [](const fs::path& from, const fs::path& to, qv::Replacing how) {
    qv::FileKind kind{};
    if (how == qv::Replacing::OnlyIfFree && qv::fileCalls().kindAt(to.c_str(), kind) == 0) return;
    const qv::FileRead file = qv::readFileBounded(from, 1 << 20);
    if (file.read()) qv::replaceFile(to, file.bytes, how);
  };
  copy(fs::path(kSeedDirectory) / "QVCHR.DAT", fs::path(kGameDirectory) / "QVCHR.DAT",
       qv::Replacing::Always);
  for (int slot = 1; slot <= qv::kSlotCount; ++slot) {
    const fs::path record = qv::slotFilePath(kGameDirectory, qv::SlotFile::Record, slot);
    copy(fs::path(kSeedDirectory) / record.filename(), record, qv::Replacing::OnlyIfFree);
  }
}

// The error, and the file at fault by its name when there is one.
std::string failureLine(const qv::FatalError& error, const qv::TextSet& texts) {
  std::string line = "error " + std::to_string(error.number) + " (" +
                     std::string(qv::errorName(error.number)) +
                     "): " + qv::sjisToUtf8(qv::errorMessage(error.number, texts));
  if (!error.path.empty()) line += ", " + std::filesystem::path(error.path).filename().string();
  return line;
}

void exportSlot(int slot, const qv::TextSet& texts) {
  try {
    qv::readSlot(kGameDirectory, slot);
  } catch (const qv::FatalError& error) {
    qv::reportToPage(false, "Slot " + std::to_string(slot) + " holds no city to export (" +
                                failureLine(error, texts) + ").");
    return;
  }
  std::vector<std::string> paths;
  std::error_code error;
  for (qv::SlotFile file : qv::kSlotFiles) {
    // A slot saved before histories has none to give.
    const std::filesystem::path path = qv::slotFilePath(kGameDirectory, file, slot);
    if (file != qv::SlotFile::History || std::filesystem::is_regular_file(path, error)) {
      paths.push_back(path.string());
    }
  }
  // With its manifest, so that wherever the slot goes a damaged file is told as such.
  const std::filesystem::path manifest = qv::manifestPath(kGameDirectory, slot);
  if (std::filesystem::is_regular_file(manifest, error)) paths.push_back(manifest.string());
  qv::offerSlotFiles(slot, paths);
}

void importSlot(int slot, const qv::TextSet& texts) {
  try {
    qv::importSlot(kGameDirectory, slot, kImportDirectory);
    qv::reportToPage(true, "Slot " + std::to_string(slot) +
                               " now holds the imported city: load it with the load button.");
  } catch (const qv::FatalError& error) {
    qv::reportToPage(false, "Not imported, slot " + std::to_string(slot) +
                                " is as it was: the files are not a city the game can load (" +
                                failureLine(error, texts) + ").");
  }
  std::error_code ignored;
  std::filesystem::remove_all(kImportDirectory, ignored);
}

}  // namespace

int main() {
  qv::BrowserPage page;
  qv::WebHost host(page, qv::pageStartPace());
  if (const int factor = qv::pageFastForward(); factor > 0) host.setFastForwardFactor(factor);
  if (qv::mountGameDirectory(kGameDirectory)) {
    seedGameDirectory();
    qv::syncGameDirectory();
  } else {
    qv::makeDirectories(kGameDirectory);
    seedGameDirectory();
    qv::reportToPage(
        false, "This browser keeps no files for this page: saves last only until it is closed.");
  }

  // The language the page asks for, Japanese by default; the help in the same language.
  const qv::TextSet* chosen = qv::findTextSet(qv::pageLanguage());
  const qv::TextSet& texts = chosen ? *chosen : qv::japaneseTexts();
  std::vector<std::pair<std::string, std::string>> languages;
  for (const qv::TextSet* set : qv::textSets()) {
    languages.emplace_back(std::string(set->code), std::string(set->name));
  }
  qv::offerLanguages(languages, texts.code);
  host.setHelpPages(qv::helpPages(texts));
  qv::offerHelp(host.status().helpPages);
  // The page speaks English whatever the game's language: its reports quote the English error.
  host.setRequestHandler([](const qv::PageEvent& request) {
    const qv::TextSet& pageTexts = qv::englishTexts();
    if (request.request == qv::PageEvent::kExportSlot) exportSlot(request.value, pageTexts);
    if (request.request == qv::PageEvent::kImportSlot) importSlot(request.value, pageTexts);
  });

  // The session kept in the game directory's journal/, written out to the browser's storage
  // every second; the last one, left unsaved, offered first.
  qv::SessionFiles files;
  if (const auto last = qv::lastUnsavedJournal(kGameDirectory, false); last && !last->script) {
    std::fprintf(stderr, "quelvarion: %s\n", last->refusal.c_str());
    // The page's own line, in the page's language as its other reports.
    qv::reportToPage(false, std::string(qv::englishTexts()[qv::TextId::resumeRefused]) + " (" +
                                last->refusal + ")");
  } else if (last && qv::askOnPage(std::string(texts[qv::TextId::resumeQuestion]) + "\n" +
                                   std::string(texts[qv::TextId::resumeQuestionMore]))) {
    files.resume = std::move(last->script);
    files.resumeRestores = last->restores;
  }
  files.journal = qv::nextJournalPath(kGameDirectory);
  files.journalKept = [] { qv::syncGameDirectory(); };
  qv::SessionDisplay display;
  display.host = &host;
  display.gameMade = [&host, &texts](qv::Game& game) {
    host.setHistory([&game] { return qv::historyPageCount(game.history); },
                    [&game, &texts](std::span<uint32_t> frame, int page) {
                      qv::drawHistoryChart(frame, game.history, texts, game.city.cityName, page,
                                           true);
                    });
    host.setNeedsView([&game](std::span<uint32_t> frame, std::optional<qv::Point> pointer) {
      qv::drawNeedsView(frame, game, pointer);
    });
  };
  const int status = qv::playSession(files, kGameDirectory, texts, display, std::cerr);
  host.ended(status);
  qv::announceEnd(status);
  return status;
}
