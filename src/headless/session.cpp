// One game on a host, a replay and a recording wrapped around it as asked.
#include "headless/session.h"

#include <memory>
#include <ostream>
#include <string>

#include "headless/recorder.h"
#include "headless/script_host.h"
#include "model/game.h"
#include "model/state_dump.h"
#include "platform/platform.h"
#include "screen/startup.h"

namespace qv {

namespace {
constexpr int kUsageStatus = 2;
constexpr int kScriptStatus = 3;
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
  std::unique_ptr<Recorder> recorder;
  if (files.recording.is_open()) {
    recorder = std::make_unique<Recorder>(*host, files.recording);
    host = recorder.get();
  }

  auto platform = std::make_unique<Platform>(*host, gameDirectory, texts);
  auto game = std::make_unique<Game>(*platform);
  if (display.gameMade) display.gameMade(*game);
  if (replay) replay->setDumpSource([shown = game.get()] { return dumpState(*shown); });

  int status = 0;
  try {
    status = runGame(*game);
  } catch (const ProgramEnd& end) {
    status = end.status;
  }
  if (recorder) recorder->finish();
  return status;
}

}  // namespace qv
