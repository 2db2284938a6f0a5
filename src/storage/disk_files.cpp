// Whole-file reads and flushed writes through the system's file calls, so that a save can be
// made durable before it replaces anything.
#include "storage/disk_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "platform/errors.h"

namespace qv {

namespace {

// Closes the descriptor when the scope ends, whatever way it ends.
class Descriptor {
 public:
  explicit Descriptor(int fd) : fd_(fd) {}
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  int get() const { return fd_; }
  // Closes now and gives the close's own error (0 when none): a write may only fail there.
  int close() {
    int result = ::close(fd_) == 0 ? 0 : errno;
    fd_ = -1;
    return result;
  }

 private:
  int fd_;
};

[[noreturn]] void fail(int systemError, bool writing, const std::filesystem::path& path) {
  throw FatalError{fileErrorNumber(systemError, writing), path.string()};
}

// Only a plain file is read or kept as a file of the game. A FIFO would block a read for ever and
// a device would give endless or foreign bytes, so what is not a plain file is refused; a
// directory with the error the system gives for reading one.
void requirePlainFile(const Descriptor& file, const std::filesystem::path& path, bool writing) {
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) fail(errno, writing, path);
  if (S_ISDIR(info.st_mode)) fail(EISDIR, writing, path);
  if (!S_ISREG(info.st_mode)) throw FatalError{kBadFileMode, path.string()};
}

bool isCharacterDevice(const Descriptor& file) {
  struct stat info {};
  return ::fstat(file.get(), &info) == 0 && S_ISCHR(info.st_mode);
}

}  // namespace

int fileErrorNumber(int systemError, bool writing) {
  switch (systemError) {
    case ENOENT:
      return writing ? kPathNotFound : kFileNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
      return kDiskFull;
    case EROFS:
      return kWriteProtected;
    case EACCES:
    case EPERM:
      return writing ? kWriteProtected : kBadPathName;
    case EISDIR:
    case ELOOP:
      return kBadPathName;
    case ENXIO:  // a FIFO with no one at the other end, a device with no driver
      return kBadFileMode;
    case ENAMETOOLONG:
      return kBadFileName;
    case EMFILE:
    case ENFILE:
      return kTooManyFiles;
    case ENOMEM:
      return kOutOfMemory;
    default:
      return kDeviceIoError;
  }
}

std::vector<std::byte> readFileStart(const std::filesystem::path& path, size_t maxBytes) {
  // Opening a FIFO without a writer does not wait for one.
  Descriptor file(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
  if (file.get() < 0) fail(errno, false, path);
  requirePlainFile(file, path, false);
  std::vector<std::byte> bytes(maxBytes);
  size_t got = 0;
  while (got < maxBytes) {
    ssize_t n = ::read(file.get(), bytes.data() + got, maxBytes - got);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, false, path);
    }
    if (n == 0) break;
    got += static_cast<size_t>(n);
  }
  bytes.resize(got);
  return bytes;
}

void writeFileFlushed(const std::filesystem::path& path, std::span<const std::byte> bytes) {
  // Opening a FIFO without a reader fails at once instead of waiting for one.
  Descriptor file(
      ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0666));
  if (file.get() < 0) fail(errno, true, path);
  // A character device takes the bytes as a disk would and gives its own answer (a full one
  // says the disk is full); anything else that is not a plain file is refused before a byte.
  const bool device = isCharacterDevice(file);
  if (!device) requirePlainFile(file, path, true);
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(file.get(), bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      fail(errno, true, path);
    }
    // A disk that takes nothing more is full, whether or not the system says so.
    if (n == 0) throw FatalError{kDiskFull, path.string()};
    done += static_cast<size_t>(n);
  }
  // A device that took every byte is still no file to keep.
  if (device) throw FatalError{kBadFileMode, path.string()};
  if (::fsync(file.get()) != 0 && errno != EINVAL) fail(errno, true, path);
  if (int error = file.close(); error != 0) fail(error, true, path);
}

void renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (::rename(from.c_str(), to.c_str()) != 0) fail(errno, true, to);
}

bool linkFile(const std::filesystem::path& existing, const std::filesystem::path& newName) {
  return ::link(existing.c_str(), newName.c_str()) == 0;
}

void removeFileQuietly(const std::filesystem::path& path) {
  ::unlink(path.c_str());
}

void flushDirectory(const std::filesystem::path& directory) {
  const std::filesystem::path& name = directory.empty() ? std::filesystem::path(".") : directory;
  Descriptor dir(::open(name.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (dir.get() >= 0) ::fsync(dir.get());
}

}  // namespace qv
