// One game from its start to its end on a host, with the replay script and the recording the
// command line asks for around it. Every edition that runs natively plays through here.
#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "headless/journal.h"
#include "headless/script.h"
#include "launch/command_line.h"
#include "platform/host.h"
#include "platform/os/whole_files.h"

namespace qv {

struct Game;
struct TextSet;

// The replay script and the recording named on the command line, read and opened before any
// window, so that a bad script or an unwritable recording ends the run at once.
struct SessionFiles {
  std::optional<Script> script;  // without errors
  // The recording, open when one was asked for; a write that fails is told on `err` at once,
  // and the run then ends with the game's error number for it.
  std::unique_ptr<FileOutput> recordingFile;
  std::unique_ptr<std::ostream> recording;
  std::optional<Script> resume;  // a journal to replay first (checked), then play goes on
  // Slots put back as the journal loaded them before its replay (it saved over them later).
  std::vector<SlotToRestore> resumeRestores;
  std::filesystem::path journal;      // where this session's journal goes; empty: none is kept
  std::function<void()> journalKept;  // after the journal's flush of each second
  std::string chart;                  // --chart: the history chart's PNG, written at the end
  std::string timelapse;              // --timelapse: the island's GIF, a frame a month
  int timelapseScale = 4;
  int failure = 0;  // the status to end with when either failed; told on `err`
  // Set when another game holds the game directory: the session then only says so and ends,
  // with no script read and no recording made. The holder's process number, 0 when unknown.
  std::optional<long> directoryHeldBy;
};

// The status of a game that another one kept out of its game directory.
constexpr int kDirectoryInUseStatus = 4;

// The one line that says so, in the game's language.
std::string directoryInUseLine(const TextSet& texts, long holder);
SessionFiles openSessionFiles(const CommandLine& options, std::ostream& err);

// What a window adds to a session: it shows a replay (its own input then ignored), and wants the
// game once it exists.
struct SessionDisplay {
  Host* host = nullptr;
  std::function<void(const MouseSample&)> showScriptedPointer;
  std::function<void(Game&)> gameMade;
  // While a resume replays: the samples replayed and their number; last with both equal.
  std::function<void(int64_t done, int64_t total)> resumeProgress;
};

// Plays one game on `live` (a window; null for a headless replay, which needs a script) and
// returns the program's status.
int playSession(SessionFiles& files, const std::filesystem::path& gameDirectory,
                const TextSet& texts, const SessionDisplay& display, std::ostream& err);

}  // namespace qv
