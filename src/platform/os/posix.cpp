// The operating system of this edition, POSIX: the file calls, the environment and the user's
// directories (the XDG base directory rules), the lock and the error output. An edition for
// another system replaces this one file.
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "platform/os/error_output.h"
#include "platform/os/files.h"
#include "platform/os/system.h"
#include "platform/os/whole_files.h"

namespace qv {

// The system's own file calls, which systemFileCalls() puts in the table.
namespace system_files {

// The 0666 mode counts only when the flags hold O_CREAT, and the process umask then takes bits
// away. On failure the handle is left at -1.
int openWith(const char* path, int flags, int& handle) {
  handle = ::open(path, flags, 0666);
  return handle < 0 ? errno : 0;
}

int openForReading(const char* path, int& handle) {
  return openWith(path, O_RDONLY | O_NONBLOCK | O_CLOEXEC, handle);
}

int openForWriting(const char* path, int& handle) {
  // Opening a FIFO that has no reader fails with ENXIO here instead of waiting. O_TRUNC empties an
  // existing plain file as soon as the open succeeds.
  return openWith(path, O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, handle);
}

int createNew(const char* path, int& handle) {
  return openWith(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, handle);
}

int openDirectory(const char* path, int& handle) {
  return openWith(path, O_RDONLY | O_DIRECTORY | O_CLOEXEC, handle);
}

FileKind kindOfMode(mode_t mode) {
  return S_ISREG(mode)   ? FileKind::Plain
         : S_ISDIR(mode) ? FileKind::Directory
         : S_ISCHR(mode) ? FileKind::CharacterDevice
                         : FileKind::Other;
}

int kindOf(int handle, FileKind& kind) {
  struct stat info {};
  if (::fstat(handle, &info) != 0) return errno;
  kind = kindOfMode(info.st_mode);
  return 0;
}

int kindAt(const char* path, FileKind& kind) {
  struct stat info {};
  // lstat does not follow a symbolic link, so a link matches none of the tests in kindOfMode and
  // comes out as Other, even when it points to a plain file.
  if (::lstat(path, &info) != 0) return errno;
  kind = kindOfMode(info.st_mode);
  return 0;
}

// A read or write that a signal broke off is made again.
template <typename Transfer>
int transferSome(Transfer transfer, size_t& done) {
  for (;;) {
    const ssize_t n = transfer();
    if (n >= 0) {
      // A short count is a success too, so a caller with 100 bytes to move may get 60 and must
      // call again for the rest. `done` is set only on success.
      done = static_cast<size_t>(n);
      return 0;
    }
    if (errno != EINTR) return errno;
  }
}

int readSome(int handle, void* into, size_t size, size_t& done) {
  return transferSome([&] { return ::read(handle, into, size); }, done);
}

int writeSome(int handle, const void* from, size_t size, size_t& done) {
  return transferSome([&] { return ::write(handle, from, size); }, done);
}

int flushToDisk(int handle) {
  // EINVAL: a special file that has nothing to flush.
  return ::fsync(handle) == 0 || errno == EINVAL ? 0 : errno;
}

int closeHandle(int handle) {
  return ::close(handle) == 0 ? 0 : errno;
}

int renameFile(const char* from, const char* to) {
  return ::rename(from, to) == 0 ? 0 : errno;
}

// A second name, then the first one dropped: link never replaces what stands at the target.
int renameIfFree(const char* from, const char* to) {
  if (::link(from, to) == 0) return ::unlink(from) == 0 ? 0 : errno;
  const int linkError = errno;
  if (linkError != EPERM && linkError != ENOTSUP && linkError != EOPNOTSUPP &&
      linkError != ENOSYS && linkError != EMLINK) {
    return linkError;
  }
  // A file system without second names: the target is looked at first, the best it allows.
  struct stat info {};
  if (::lstat(to, &info) == 0) return EEXIST;
  return ::rename(from, to) == 0 ? 0 : errno;
}

int removeFile(const char* path) {
  return ::unlink(path) == 0 ? 0 : errno;
}

int makeDirectory(const char* path) {
  return ::mkdir(path, 0777) == 0 ? 0 : errno;
}

int copyAccess(int handle, const char* model) {
  struct stat info {};
  if (::stat(model, &info) != 0) return errno == ENOENT ? 0 : errno;
  return ::fchmod(handle, info.st_mode & 07777) == 0 ? 0 : errno;
}

bool exists(const char* path) {
  std::error_code error;
  // The error_code overload does not throw; a failed lookup gives false. It follows links, so a
  // dangling one is false here while kindAt reports Other.
  return std::filesystem::exists(path, error);
}

}  // namespace system_files

std::vector<std::string> programArguments(int argc, char** argv) {
  return std::vector<std::string>(argv + (argc > 0 ? 1 : 0), argv + argc);
}

const char* environmentValue(const char* name) {
  return std::getenv(name);
}

Environment processEnvironment() {
  return [](const char* name) -> std::optional<std::string> {
    const char* value = environmentValue(name);
    if (!value) return std::nullopt;
    return std::string(value);
  };
}

namespace {

constexpr const char* kGameName = "quelvarion";

std::filesystem::path homeDirectory(const Environment& environment) {
  if (auto home = environment("HOME"); home && !home->empty()) return *home;
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_dir) return entry->pw_dir;
  return "/";
}

std::filesystem::path baseDirectory(const Environment& environment, const char* variable,
                                    const std::filesystem::path& fallbackUnderHome) {
  if (auto value = environment(variable); value && std::filesystem::path(*value).is_absolute()) {
    return *value;
  }
  return homeDirectory(environment) / fallbackUnderHome;
}

}  // namespace

UserDirectories userDirectories(const Environment& environment) {
  return {baseDirectory(environment, "XDG_DATA_HOME", ".local/share") / kGameName,
          baseDirectory(environment, "XDG_CONFIG_HOME", ".config") / kGameName,
          baseDirectory(environment, "XDG_CACHE_HOME", ".cache") / kGameName};
}

UserDirectoryNames userDirectoryNames() {
  return {
      "$XDG_DATA_HOME/quelvarion\n(by default ~/.local/share/quelvarion)",
      "$XDG_CONFIG_HOME/quelvarion/settings.ini (by default\n~/.config/quelvarion/settings.ini)"};
}

std::filesystem::path programFile(const char* argv0) {
  std::error_code error;
  std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self;
  return std::filesystem::absolute(argv0 ? argv0 : "", error);
}

int processId() {
  return static_cast<int>(::getpid());
}

bool runsAsSuperuser() {
  return ::geteuid() == 0;
}

std::tm localTime(std::time_t time) {
  std::tm local{};
  ::localtime_r(&time, &local);
  return local;
}

int makePrivateDirectory(const std::filesystem::path& directory) {
  if (int error = makeDirectories(directory); error != 0) return error;
  return ::chmod(directory.c_str(), 0700) == 0 ? 0 : errno;
}

std::string systemErrorText(int error) {
  return std::strerror(error);
}

void HeldLock::adopt(int handle, const std::filesystem::path& file) {
  if (handle_ >= 0) ::close(handle_);
  handle_ = handle;
  path_ = file;
}

HeldLock::~HeldLock() {
  if (handle_ < 0) return;
  // Removed while still held: whoever opens the name from now on finds a new file.
  ::unlink(path_.c_str());
  ::close(handle_);
}

namespace {

// Whether the open file is still the one the name leads to.
bool stillNamed(int fd, const std::string& path) {
  struct stat opened {};
  struct stat named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 &&
         opened.st_dev == named.st_dev && opened.st_ino == named.st_ino;
}

long holderIn(int fd) {
  char text[32] = {};
  const ssize_t n = ::pread(fd, text, sizeof text - 1, 0);
  long holder = 0;
  if (n <= 0 || std::from_chars(text, text + n, holder).ec != std::errc{} || holder <= 0) return 0;
  return holder;
}

}  // namespace

LockAttempt lockFile(const std::filesystem::path& file, HeldLock& lock) {
  LockAttempt attempt;
  const std::string path = file.string();
  // A few rounds at most: each lost one means another game ended just then.
  for (int round = 0; round < 8; ++round) {
    const int fd =
        ::open(path.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0 && errno == ELOOP && round == 0) {
      ::unlink(path.c_str());  // a link at the lock's name leads nowhere of ours: it goes
      continue;
    }
    if (fd < 0) {
      attempt.error = errno;
      return attempt;
    }
    // flock, not fcntl: its lock belongs to this open file and to no other handle of the
    // process, and the system drops it when the process ends, however it ends.
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
      const int error = errno;
      if (error == EWOULDBLOCK || error == EINTR) {
        attempt.state = LockAttempt::State::InUse;
        attempt.holder = holderIn(fd);
      } else {
        attempt.error = error;
      }
      ::close(fd);
      return attempt;
    }
    if (!stillNamed(fd, path)) {
      ::close(fd);
      continue;
    }
    // Should the number not be written, the lock still holds; a second game then only says
    // that the directory is in use.
    const std::string pid = std::to_string(::getpid()) + "\n";
    if (::ftruncate(fd, 0) == 0) {
      [[maybe_unused]] const ssize_t written = ::pwrite(fd, pid.data(), pid.size(), 0);
    }
    lock.adopt(fd, file);
    attempt.state = LockAttempt::State::Held;
    return attempt;
  }
  attempt.error = EAGAIN;
  return attempt;
}

void writeErrorLine(std::string_view line) {
  // The precision bounds the output because a string_view need not end in a null byte.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(stderr);
}

}  // namespace qv
