// Whole-file reads and flushed writes through the system's file calls, so that a save can be
// made durable before it replaces anything.
#include "storage/disk_files.h"

#include <cerrno>

#include "platform/errors.h"
#include "platform/os/files.h"
#include "platform/os/whole_files.h"

namespace qv {

namespace {

// An open file, closed when the scope ends, whatever way it ends.
class OpenFile {
 public:
  OpenFile(const FileCalls& calls, int handle) : calls_(calls), handle_(handle) {}
  OpenFile(const OpenFile&) = delete;
  OpenFile& operator=(const OpenFile&) = delete;
  ~OpenFile() {
    if (handle_ >= 0) calls_.close(handle_);
  }
  int get() const { return handle_; }
  // Closes now and gives the close's own error (0 when none): a write may only fail there.
  int close() {
    const int result = calls_.close(handle_);
    handle_ = -1;
    return result;
  }

 private:
  const FileCalls& calls_;
  int handle_;
};

[[noreturn]] void fail(int systemError, bool writing, const std::filesystem::path& path) {
  throw FatalError{fileErrorNumber(systemError, writing), path.string()};
}

// Only a plain file is read or kept as a file of the game. A FIFO would block a read for ever and
// a device would give endless or foreign bytes, so what is not a plain file is refused; a
// directory with the error the system gives for reading one.
void requirePlainFile(const FileCalls& calls, const OpenFile& file,
                      const std::filesystem::path& path, bool writing) {
  FileKind kind = FileKind::Other;
  if (int error = calls.kindOf(file.get(), kind); error != 0) fail(error, writing, path);
  if (kind == FileKind::Directory) fail(EISDIR, writing, path);
  if (kind != FileKind::Plain) throw FatalError{kBadFileMode, path.string()};
}

bool isCharacterDevice(const FileCalls& calls, const OpenFile& file) {
  FileKind kind = FileKind::Other;
  return calls.kindOf(file.get(), kind) == 0 && kind == FileKind::CharacterDevice;
}

}  // namespace

int fileErrorNumber(int systemError, bool writing) {
  switch (systemError) {
    case ENOENT:
      return writing ? kPathNotFound : kFileNotFound;
    case ENOTDIR:
      return kPathNotFound;
    case ENOSPC:
#ifdef EDQUOT  // a quota: not every system has one
    case EDQUOT:
#endif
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
  const FileRead file = readFileBounded(path, maxBytes);
  if (file.error != 0) fail(file.error, false, path);
  if (file.kind == FileKind::Directory) fail(EISDIR, false, path);
  if (file.kind != FileKind::Plain) throw FatalError{kBadFileMode, path.string()};
  const auto* bytes = reinterpret_cast<const std::byte*>(file.bytes.data());
  return std::vector<std::byte>(bytes, bytes + file.bytes.size());
}

void writeFileFlushed(const std::filesystem::path& path, std::span<const std::byte> bytes) {
  const FileCalls& calls = fileCalls();
  int handle = -1;
  if (int error = calls.openForWriting(path.string().c_str(), handle); error != 0)
    fail(error, true, path);
  OpenFile file(calls, handle);
  // A character device takes the bytes as a disk would and gives its own answer (a full one
  // says the disk is full); anything else that is not a plain file is refused before a byte.
  const bool device = isCharacterDevice(calls, file);
  if (!device) requirePlainFile(calls, file, path, true);
  size_t done = 0;
  while (done < bytes.size()) {
    size_t n = 0;
    if (int error = calls.write(file.get(), bytes.data() + done, bytes.size() - done, n);
        error != 0) {
      fail(error, true, path);
    }
    // A disk that takes nothing more is full, whether or not the system says so.
    if (n == 0) throw FatalError{kDiskFull, path.string()};
    done += n;
  }
  // A device that took every byte is still no file to keep.
  if (device) throw FatalError{kBadFileMode, path.string()};
  if (int error = calls.flushToDisk(file.get()); error != 0) fail(error, true, path);
  if (int error = file.close(); error != 0) fail(error, true, path);
}

void writeNewFileFlushed(const std::filesystem::path& path, std::span<const std::byte> bytes) {
  if (int error = writeNewFile(path, bytes); error != 0) {
    if (error == ENOSPC) throw FatalError{kDiskFull, path.string()};
    fail(error, true, path);
  }
}

void renameFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  if (int error = fileCalls().rename(from.string().c_str(), to.string().c_str()); error != 0)
    fail(error, true, to);
}

void removeFileQuietly(const std::filesystem::path& path) {
  fileCalls().remove(path.string().c_str());
}

bool fileExists(const std::filesystem::path& path) {
  return fileCalls().exists(path.string().c_str());
}

std::optional<FileKind> kindAt(const std::filesystem::path& path) {
  FileKind kind = FileKind::Other;
  if (fileCalls().kindAt(path.string().c_str(), kind) != 0) return std::nullopt;
  return kind;
}

void flushDirectory(const std::filesystem::path& directory) {
  flushDirectoryToDisk(directory);
}

}  // namespace qv
