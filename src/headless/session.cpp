// One game on a host, a replay and a recording wrapped around it as asked.
#include "headless/session.h"

#include <chrono>
#include <memory>
#include <ostream>
#include <string>

#include "headless/journal.h"
#include "headless/recorder.h"
#include "headless/resume_host.h"
#include "headless/script_host.h"
#include "headless/session_journal.h"
#include "headless/timelapse.h"
#include "model/game.h"
#include "model/state_dump.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "screen/history_chart.h"
#include "screen/startup.h"

namespace qv {

namespace {
constexpr int kUsageStatus = 2;
constexpr int kScriptStatus = 3;
// The whole history's page of the chart, as F3 shows it first, without the keys.
bool writeChart(const std::string& path, const Game& game, const TextSet& texts) {
  std::vector<uint32_t> frame(kPagePixels);
  drawHistoryChart(frame, game.history, texts, game.city.cityName, 0, false);
  return writePng(path, frame, kScreenWidth, kScreenHeight);
}

}  // namespace

SessionFiles openSessionFiles(const CommandLine& options, std::ostream& err) {
  SessionFiles files;
  if (!options.script.empty()) {
    files.script = readScript(options.script);
    if (!files.script->errors.empty()) {
      for (const std::string& line : errorReport(*files.script)) err << line << '\n';
      files.failure = kScriptStatus;
      return files;
    }
  }
  files.chart = options.chart;
  files.timelapse = options.timelapse;
  files.timelapseScale = options.timelapseScale;
  if (!options.record.empty()) {
    files.recording.open(options.record, std::ios::binary | std::ios::trunc);
    if (!files.recording) {
      err << "quelvarion: cannot write the recording " << options.record << '\n';
      files.failure = kUsageStatus;
    }
  }
  return files;
}

int playSession(SessionFiles& files, const std::filesystem::path& gameDirectory,
                const TextSet& texts, const SessionDisplay& display, std::ostream& err) {
  Host* host = display.host;
  std::unique_ptr<ScriptHost> replay;
  if (files.script) {
    replay = std::make_unique<ScriptHost>(std::move(*files.script), err);
    if (display.host) replay->setDisplay(display.host, display.showScriptedPointer);
    host = replay.get();
  }
  std::unique_ptr<ScriptHost> journalReplay;
  std::unique_ptr<ResumeHost> resumed;
  if (files.resume) {
    journalReplay = std::make_unique<ScriptHost>(std::move(*files.resume), err);
    resumed = std::make_unique<ResumeHost>(*journalReplay, host);
    if (display.resumeProgress) resumed->setProgress(display.resumeProgress);
    host = resumed.get();
  }
  // The journal takes what the game takes, the replay of a resume included, so that it holds
  // the whole session again.
  std::ofstream journalFile;
  std::unique_ptr<SessionJournal> journal;
  if (!files.journal.empty()) {
    journalFile.open(files.journal, std::ios::binary | std::ios::trunc);
    if (journalFile) {
      journal = std::make_unique<SessionJournal>(*host, journalFile, gameDirectory, [] {
        return std::chrono::duration_cast<std::chrono::milliseconds>(
                   std::chrono::steady_clock::now().time_since_epoch())
            .count();
      });
      host = journal.get();
    } else {
      err << "quelvarion: the journal " << files.journal.string()
          << " cannot be written; this session is not kept\n";
    }
  }
  std::unique_ptr<Recorder> recorder;
  if (files.recording.is_open()) {
    recorder = std::make_unique<Recorder>(*host, files.recording);
    host = recorder.get();
  }

  auto platform = std::make_unique<Platform>(*host, gameDirectory, texts);
  auto game = std::make_unique<Game>(*platform);
  if (display.gameMade) display.gameMade(*game);
  if (journal) journal->watch(*game);
  std::unique_ptr<Timelapse> timelapse;
  if (!files.timelapse.empty()) {
    timelapse = std::make_unique<Timelapse>(files.timelapse, files.timelapseScale);
    if (!timelapse->error().empty()) {
      err << "quelvarion: " << timelapse->error() << '\n';
      timelapse.reset();
    } else {
      game->monthBegun = [shown = timelapse.get()](const Game& g) { shown->addFrame(g); };
    }
  }
  if (replay) replay->setDumpSource([shown = game.get()] { return dumpState(*shown); });

  int status = 0;
  try {
    status = runGame(*game);
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  if (recorder) recorder->finish();
  if (journal) journal->end();
  if (timelapse && !timelapse->finish(*game)) {
    err << "quelvarion: " << timelapse->error() << '\n';
  }
  if (!files.chart.empty() && !writeChart(files.chart, *game, texts)) {
    err << "quelvarion: cannot write the chart " << files.chart << '\n';
  }
  return status;
}

}  // namespace qv
