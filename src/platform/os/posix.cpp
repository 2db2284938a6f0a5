// The operating system of this edition, POSIX: the file calls and the error output. An edition
// for another system replaces this one file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include "platform/os/error_output.h"
#include "platform/os/files.h"

namespace qv {

namespace {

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

int removeFile(const char* path) {
  return ::unlink(path) == 0 ? 0 : errno;
}

bool exists(const char* path) {
  std::error_code error;
  // The error_code overload does not throw; a failed lookup gives false. It follows links, so a
  // dangling one is false here while kindAt reports Other.
  return std::filesystem::exists(path, error);
}

// Designated initializers must keep the order in which FileCalls declares its members.
constexpr FileCalls kPosixCalls = {
    .openForReading = openForReading,
    .openForWriting = openForWriting,
    .openDirectory = openDirectory,
    .kindOf = kindOf,
    .kindAt = kindAt,
    .read = readSome,
    .write = writeSome,
    .flushToDisk = flushToDisk,
    .close = closeHandle,
    .rename = renameFile,
    .remove = removeFile,
    .exists = exists,
};

}  // namespace

const FileCalls& systemFileCalls() {
  return kPosixCalls;
}

void writeErrorLine(std::string_view line) {
  // The precision bounds the output because a string_view need not end in a null byte.
  std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
  std::fflush(stderr);
}

}  // namespace qv
