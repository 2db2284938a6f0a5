// Whole-file reads and flushed writes through the os layer's, so that a save can be made durable
// before it replaces anything. Only a plain file is read: a FIFO would block a read for ever and
// a device would give endless or foreign bytes.
#include "storage/disk_files.h"

#include <cerrno>

#include "platform/errors.h"
#include "platform/os/files.h"
#include "platform/os/whole_files.h"

namespace qv {

namespace {

[[noreturn]] void fail(int systemError, bool writing, const std::filesystem::path& path) {
  throw FatalError{fileErrorNumber(systemError, writing), path.string()};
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
  if (int error = writeNewFile(path, bytes); error != 0) fail(error, true, path);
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
