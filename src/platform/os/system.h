// The rest of what the game asks of the operating system besides its file calls: the
// environment, the user's directories, the program's own file, the clock's local time and the
// lock that keeps a second game out of a game directory. Given by the system's own file in os/.
#pragma once

#include <ctime>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace qv {

// The program's arguments after its name, as UTF-8.
std::vector<std::string> programArguments(int argc, char** argv);

// An environment variable's value as the system keeps it, or null when it is not set.
const char* environmentValue(const char* name);

// Looks up an environment variable; empty when it is not set. Tests give their own.
using Environment = std::function<std::optional<std::string>(const char* name)>;
Environment processEnvironment();

// Where a user's own files go: the saves (data), the settings (config) and what may be made
// again (cache), each already ending in the game's own directory.
struct UserDirectories {
  std::filesystem::path data;
  std::filesystem::path config;
  std::filesystem::path cache;
};
UserDirectories userDirectories(const Environment& environment);

// The same places as the help names them to the player ("$XDG_DATA_HOME/quelvarion ..." or
// "%APPDATA%\QUELVARION"), each already broken into lines as the help prints it.
struct UserDirectoryNames {
  const char* data;
  const char* settings;
};
UserDirectoryNames userDirectoryNames();

// The program's own file, as the system started it.
std::filesystem::path programFile(const char* argv0);

int processId();

// Whether the program runs with every right (a directory it makes may then be no one's own).
bool runsAsSuperuser();

std::tm localTime(std::time_t time);

// Makes the directory (and those above it) and leaves it to its owner alone.
int makePrivateDirectory(const std::filesystem::path& directory);

// The system's words for an error code in the values of <cerrno>.
std::string systemErrorText(int error);

// A lock held on a file until the object goes or the process ends, however it ends. Going, it
// removes its file, so that a game directory is left as it was found.
class HeldLock {
 public:
  HeldLock() = default;
  HeldLock(const HeldLock&) = delete;
  HeldLock& operator=(const HeldLock&) = delete;
  ~HeldLock();
  bool held() const { return handle_ != -1; }
  // For the system's own file: takes over the handle that holds the lock on `file`.
  void adopt(int handle, const std::filesystem::path& file = {});

 private:
  int handle_ = -1;
  std::filesystem::path path_;
};

struct LockAttempt {
  enum class State { Held, InUse, Failed };
  State state = State::Failed;
  long holder = 0;  // InUse: the process that holds it, as it wrote itself in; 0 when unknown
  int error = 0;    // Failed: the system's error code
};

// Takes the lock on `file` (made when missing, never through a link) without waiting, and writes
// this process's number into it for whoever finds it taken. The lock goes with its process, so a
// file left by one that died takes the lock at once. A lock taken on a file that its holder
// removed meanwhile is let go and taken again on the file that now bears the name.
LockAttempt lockFile(const std::filesystem::path& file, HeldLock& lock);

}  // namespace qv
