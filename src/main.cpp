// The program: reads the command line, picks the game directory and the edition (a headless
// replay or the window), and runs the game to its end.
#include <cerrno>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "headless/journal.h"
#include "headless/session.h"
#include "launch/command_line.h"
#include "launch/game_directory.h"
#include "launch/settings.h"
#include "launch/window_choices.h"
#include "platform/errors.h"
#include "platform/platform.h"
#include "platform/printable_text.h"
#include "version.h"
#ifdef QV_HAVE_SDL
#include "window/window_edition.h"
#endif

namespace {

using namespace qv;

constexpr int kUsageStatus = 2;
constexpr int kNoDisplayStatus = 1;

// The edition: a headless replay, or the game in a window (where this build has one).
int run(const CommandLine& options, const std::filesystem::path& gameDirectory,
        const std::filesystem::path& settingsPath, const std::filesystem::path& cache,
        std::optional<long> directoryHeldBy) {
  SessionFiles files;
  if (directoryHeldBy) {
    files.directoryHeldBy = directoryHeldBy;
  } else {
    files = openSessionFiles(options, std::cerr);
    if (files.failure != 0) return files.failure;
  }
  if (options.headless) {
    // Another game's journal is its own: a game kept out of the directory reads none.
    if (options.resume && !directoryHeldBy) {
      std::optional<ResumeJournal> last = lastUnsavedJournal(gameDirectory, true);
      if (!last->script) {
        std::cerr << "quelvarion: " << last->refusal << '\n';
        return 1;
      }
      files.resume = std::move(last->script);
      files.resumeRestores = last->restores;
    }
    // A headless run reads no settings: what it does follows from its command line alone.
    return playSession(files, gameDirectory, chooseTexts(options, Settings{}), {}, std::cerr);
  }
#ifdef QV_HAVE_SDL
  return runWindowEdition(options, files, gameDirectory, settingsPath, cache);
#else
  (void)settingsPath;
  (void)cache;
  std::cerr << "quelvarion: this build has no window; to run without one: "
               "quelvarion --headless --script FILE [--dir DIR]\n";
  return kNoDisplayStatus;
#endif
}

}  // namespace

int main(int argc, char** argv) {
  CommandLine options;
  try {
    options = parseCommandLine(programArguments(argc, argv));
  } catch (const UsageError& error) {
    std::cerr << printableText("quelvarion: " + error.message) << '\n' << usageText();
    return kUsageStatus;
  }
  if (options.help) {
    std::cout << helpText();
    return 0;
  }
  if (options.version) {
    std::cout << "quelvarion " << QV_VERSION << '\n';
    return 0;
  }
  const UserDirectories user = userDirectories(processEnvironment());
  std::filesystem::path gameDirectory;
  try {
    gameDirectory = chooseGameDirectory(
        {options.dir, installedData(programFile(argv[0]), QV_DATA_FROM_PROGRAM), user.data});
  } catch (const std::filesystem::filesystem_error& error) {
    std::cerr << printableText("quelvarion: the game directory " + user.data.string() +
                               " cannot be prepared (" + error.code().message() +
                               "); choose another with --dir DIR")
              << '\n';
    return 1;
  }
  // One game at a time in a game directory: held until the program ends, however it ends. A
  // directory where no lock file can be made (read-only) is played without one: nothing can be
  // saved there to mix.
  HeldLock lock;
  const LockAttempt attempt = lockFile(gameDirectory / kLockFileName, lock);
  std::optional<long> heldBy;
  if (attempt.state == LockAttempt::State::InUse) heldBy = attempt.holder;
  const int lockError = attempt.state == LockAttempt::State::Failed ? attempt.error : 0;
  if (lockError != 0 && lockError != EROFS && lockError != EACCES && lockError != EPERM) {
    // A file system without locks: the game plays, and the player knows what is at stake.
    std::cerr << printableText("quelvarion: the game directory " + gameDirectory.string() +
                               " cannot be locked (" + systemErrorText(lockError) +
                               "); a second game on it could mix its saves with this one's")
              << '\n';
  }
  try {
    return run(options, gameDirectory, settingsFile(user), user.cache, heldBy);
  } catch (const FatalError& error) {
    std::cerr << errorLine(error) << '\n';
    return error.number;
  } catch (const std::exception& error) {
    std::cerr << "quelvarion: " << error.what() << '\n';
    return 1;
  }
}
