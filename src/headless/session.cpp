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
#include "platform/os/system.h"
#include "platform/platform.h"
#include "platform/printable_text.h"
#include "platform/screen.h"
#include "platform/sjis.h"
#include "screen/history_chart.h"
#include "screen/startup.h"
#include "storage/disk_files.h"
#include "storage/slot_files.h"

namespace qv {

namespace {
// Opens what the command line asks for, then plays one game through a chain of hosts. playSession
// starts from the window or the script's replay and wraps it in turn with a resume, a journal and
// a recorder, so a sample the game asks for passes inward through those layers and its answer
// comes back out through them. The same SessionFiles carries the opened script and streams from
// openSessionFiles into playSession, which moves the scripts out, so one set serves one session.
// When the game ends, by return or by ProgramEnd, the outputs are finished in a fixed order before
// the status is returned.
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
    // Checked before the recording is opened, so a script with errors leaves an existing recording
    // untouched.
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
    files.recordingFile = std::make_unique<FileOutput>();
    if (int error = files.recordingFile->open(options.record); error != 0) {
      err << "quelvarion: cannot write the recording " << printableText(options.record) << " ("
          << systemErrorText(error) << ")\n";
      files.failure = kUsageStatus;
      return files;
    }
    // The handler runs later, during play, so it holds its own copy of the name; `err` is held by
    // reference and must outlive the file.
    files.recordingFile->whenFailing([&err, name = options.record](int error) {
      err << "quelvarion: the recording " << printableText(name) << " cannot be written ("
          << systemErrorText(error) << "); it ends here\n";
      err.flush();
    });
    // The stream only borrows the file as its buffer. SessionFiles declares the file first, so the
    // stream is destroyed before it.
    files.recording = std::make_unique<std::ostream>(files.recordingFile.get());
  }
  return files;
}

std::string directoryInUseLine(const TextSet& texts, long holder) {
  std::string line(texts[TextId::directoryInUse]);
  // A holder of 0 means the number is unknown, and the line then ends without the brackets; 4711
  // would add the text's word and 4711 in brackets.
  if (holder > 0)
    line += " (" + std::string(texts[TextId::processNumber]) + " " + std::to_string(holder) + ")";
  return line;
}

namespace {

// Said on standard error and, in a window, on the game's own screen as a fatal error is: the
// line, then a key to end. Nothing of the game directory is read or written.
int refuseDirectory(long holder, const std::filesystem::path& gameDirectory, const TextSet& texts,
                    const SessionDisplay& display, std::ostream& err) {
  const std::string line = directoryInUseLine(texts, holder);
  err << printableText("quelvarion: " + gameDirectory.string() + ": " + line) << '\n';
  err.flush();
  // Without a window there is nobody to press a key, so the line on `err` is the whole answer.
  if (!display.host) return kDirectoryInUseStatus;
  Platform platform(*display.host, gameDirectory, texts);
  Screen& screen = platform.screen;
  screen.lineEnd();
  screen.printText(toSjis(line), true);
  screen.lineEnd();
  screen.printText(toSjis(texts[TextId::pressAnyKey]), false);
  try {
    display.host->waitForKey();
  } catch (const ProgramEnd&) {
    // The window was closed instead: the game ends all the same.
  }
  return kDirectoryInUseStatus;
}

}  // namespace

int playSession(SessionFiles& files, const std::filesystem::path& gameDirectory,
                const TextSet& texts, const SessionDisplay& display, std::ostream& err) {
  // Comes before the slot restores and the journal, both of which write files.
  if (files.directoryHeldBy) {
    return refuseDirectory(*files.directoryHeldBy, gameDirectory, texts, display, err);
  }
  Host* host = display.host;
  std::unique_ptr<ScriptHost> replay;
  if (files.script) {
    replay = std::make_unique<ScriptHost>(std::move(*files.script), err);
    if (display.host) replay->setDisplay(display.host, display.showScriptedPointer);
    host = replay.get();
  }
  std::unique_ptr<ScriptHost> journalReplay;
  std::unique_ptr<ResumeHost> resumed;
  // The slots go back before the game exists, so that the loads in the journal's replay find the
  // files the session first loaded.
  for (const SlotToRestore& restore : files.resumeRestores) {
    try {
      importSlot(gameDirectory, restore.slot, restore.copy);
    } catch (const FatalError& error) {
      err << "quelvarion: slot " << restore.slot << " cannot be put back as the journal loaded it ("
          << errorLine(error) << "); the session is not resumed\n";
      return 1;
    }
  }
  if (files.resume) {
    journalReplay = std::make_unique<ScriptHost>(std::move(*files.resume), err);
    // The resume wraps whatever host stands so far, a script's replay included, and hands over to
    // it once the journal is used up.
    resumed = std::make_unique<ResumeHost>(*journalReplay, host);
    if (display.resumeProgress) resumed->setProgress(display.resumeProgress);
    host = resumed.get();
  }
  // The journal takes what the game takes, the replay of a resume included, so that it holds
  // the whole session again.
  // A new file of the game directory: made exclusively, never through a link.
  FileOutput journalFile;
  std::ostream journalStream(&journalFile);
  std::unique_ptr<SessionJournal> journal;
  if (!files.journal.empty()) {
    // A journal that cannot be opened costs only the journal: `host` stays as it was and the game
    // is played.
    if (journalFile.openNew(files.journal) == 0) {
      journal = std::make_unique<SessionJournal>(
          *host, journalStream, gameDirectory,
          [] {
            return std::chrono::duration_cast<std::chrono::milliseconds>(
                       std::chrono::steady_clock::now().time_since_epoch())
                .count();
          },
          files.journalKept);
      // Must be set before the first load, since a load with no journal path is counted but its
      // files are not copied.
      journal->copyLoadsBeside(files.journal);
      host = journal.get();
    } else {
      err << "quelvarion: the journal " << files.journal.string()
          << " cannot be written; this session is not kept\n";
    }
  }
  std::unique_ptr<Recorder> recorder;
  if (files.recording) {
    recorder = std::make_unique<Recorder>(*host, *files.recording);
    host = recorder.get();
  }

  auto platform = std::make_unique<Platform>(*host, gameDirectory, texts);
  auto game = std::make_unique<Game>(*platform);
  // Comes before the journal's watch, which chains the slotDone handler it finds; one set
  // afterwards would replace the journal's and lose its marks.
  if (display.gameMade) display.gameMade(*game);
  if (journal) journal->watch(*game);
  std::unique_ptr<Timelapse> timelapse;
  if (!files.timelapse.empty()) {
    timelapse = std::make_unique<Timelapse>(files.timelapse, files.timelapseScale);
    if (!timelapse->error().empty()) {
      err << "quelvarion: " << timelapse->error() << '\n';
      timelapse.reset();
    } else {
      // A plain pointer is enough: the timelapse lives until this function returns, after the last
      // month has begun.
      game->monthBegun = [shown = timelapse.get()](const Game& g) { shown->addFrame(g); };
    }
  }
  // Needs the finished game, so a `dump` reached before this line would end the run as a script
  // error.
  if (replay) replay->setDumpSource([shown = game.get()] { return dumpState(*shown); });

  int status = 0;
  try {
    status = runGame(*game);
  } catch (const ProgramEnd& end) {
    // A used-up script arrives here with 0 and a script that does not fit the program with 3; both
    // still go through the endings below.
    status = end.status;
  }
  if (recorder) {
    recorder->finish();
    // A recording that lacks its end is a failed run, whatever the game's own end was.
    if (const int error = files.recordingFile->close(); error != 0 && status == 0) {
      status = fileErrorNumber(error, true);
    }
  }
  if (journal) journal->end();
  // A timelapse or chart that fails is told on `err` but leaves the status alone, unlike the
  // recording.
  if (timelapse && !timelapse->finish(*game)) {
    err << "quelvarion: " << timelapse->error() << '\n';
  }
  if (!files.chart.empty() && !writeChart(files.chart, *game, texts)) {
    err << "quelvarion: cannot write the chart " << files.chart << '\n';
  }
  return status;
}

}  // namespace qv
