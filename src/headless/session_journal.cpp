// A session's journal: the recording with its marks.
#include "headless/session_journal.h"

#include <cstring>
#include <ostream>
#include <string>

#include "headless/journal.h"
#include "model/game.h"
#include "storage/slot_commit.h"
#include "storage/slot_files.h"

namespace qv {

bool sameSavedCity(const City& a, const City& b) {
  return a.cityMap.words == b.cityMap.words && a.fieldMap.words == b.fieldMap.words &&
         std::memcmp(&a.funds, &b.funds, sizeof a.funds) == 0 &&
         std::memcmp(&a.population, &b.population, sizeof a.population) == 0 &&
         std::memcmp(&a.powerBalance, &b.powerBalance, sizeof a.powerBalance) == 0 &&
         std::memcmp(&a.waterBalance, &b.waterBalance, sizeof a.waterBalance) == 0 &&
         std::memcmp(&a.monthlyIncome, &b.monthlyIncome, sizeof a.monthlyIncome) == 0 &&
         a.year == b.year && a.month == b.month && a.day == b.day && a.waitFactor == b.waitFactor &&
         a.cityName == b.cityName;
}

SessionJournal::SessionJournal(Host& live, std::ostream& out, std::filesystem::path gameDirectory,
                               std::function<int64_t()> clockMs, std::function<void()> kept)
    : Recorder(live, out), gameDirectory_(std::move(gameDirectory)) {
  out << kJournalHeader << '\n' << "# version " << gameVersion() << '\n';
  out.flush();
  flushEvery(
      kFlushPeriodMs, std::move(clockMs), [this] { markIfChanged(); }, std::move(kept));
}

void SessionJournal::watch(Game& game) {
  game_ = &game;
  // After whoever else was told of the saves and loads (the window's close question).
  game.slotDone = [this, before = std::move(game.slotDone)](int slot, bool saved) {
    if (before) before(slot, saved);
    const std::string number = std::to_string(slot);
    mark((saved ? "saved " : "loaded ") + number + " " + slotFingerprint(gameDirectory_, slot));
    if (!saved) copyLoad(slot);
    baseline_ = std::make_unique<City>(game_->city);
    changedMarked_ = false;
  };
}

// The loaded slot's files as they are now, for a resume after the session saves over them. A
// copy that cannot be made only leaves that resume impossible.
void SessionJournal::copyLoad(int slot) {
  ++loads_;
  if (journalPath_.empty()) return;
  const std::filesystem::path copy = loadCopyPath(journalPath_, loads_);
  std::error_code error;
  std::filesystem::create_directories(copy, error);
  std::vector<std::filesystem::path> files;
  for (SlotFile file : kSlotFiles) files.push_back(slotFilePath(gameDirectory_, file, slot));
  files.push_back(manifestPath(gameDirectory_, slot));
  for (const std::filesystem::path& file : files) {
    if (std::filesystem::is_regular_file(file, error)) {
      std::filesystem::copy_file(file, copy / file.filename(),
                                 std::filesystem::copy_options::overwrite_existing, error);
    }
  }
}

MouseSample SessionJournal::sampleMouse() {
  // The first sample is the title's: the city then is the start map, not one to keep.
  if (game_ && !baseline_) baseline_ = std::make_unique<City>(game_->city);
  return Recorder::sampleMouse();
}

void SessionJournal::markIfChanged() {
  if (changedMarked_ || !game_ || !baseline_ || sameSavedCity(game_->city, *baseline_)) return;
  changedMarked_ = true;
  mark("changed");
}

void SessionJournal::end() {
  markIfChanged();
  mark(game_ && game_->quitChosen ? "end quit" : "end");
  finish();
}

}  // namespace qv
