// The journal a session writes as it is played: the recorder around its host, a header, and
// the marks of the slots saved and loaded and of a city left unsaved (see journal.h).
#pragma once

#include <cstdint>
#include <filesystem>
#include <iosfwd>
#include <memory>

#include "headless/recorder.h"
#include "model/city.h"

namespace qv {

struct Game;

// Whether two cities are the same as a save holds them: the tick counter and the random
// source, which a save leaves out, are not compared.
bool sameSavedCity(const City& a, const City& b);

class SessionJournal : public Recorder {
 public:
  // Writes the header at once. `clockMs`: a monotonic clock in milliseconds.
  // `kept`, when given, after each flush of the second (the page stores the file there).
  SessionJournal(Host& live, std::ostream& out, std::filesystem::path gameDirectory,
                 std::function<int64_t()> clockMs, std::function<void()> kept = {});

  // The game whose saves and loads are marked and whose city is watched for changes.
  void watch(Game& game);
  // Keeps the files of each slot loaded beside the journal at `journal` (see loadCopyPath).
  void copyLoadsBeside(std::filesystem::path journal) { journalPath_ = std::move(journal); }
  // The last marks, when the session ends in any way the program sees.
  void end();

  MouseSample sampleMouse() override;

  static constexpr int64_t kFlushPeriodMs = 1000;

 private:
  void markIfChanged();

  void copyLoad(int slot);

  std::filesystem::path gameDirectory_;
  std::filesystem::path journalPath_;
  int loads_ = 0;
  Game* game_ = nullptr;
  // The city as last saved or loaded, or as the title first showed it.
  std::unique_ptr<City> baseline_;
  bool changedMarked_ = false;
};

}  // namespace qv
