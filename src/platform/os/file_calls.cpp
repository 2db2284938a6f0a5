// Which file calls are in use: the system's own, or for a while the ones a test put in.
// The table of the system's own is made here once, from the functions its os file defines.
#include "platform/os/files.h"

namespace qv {

namespace {

const FileCalls* replaced = nullptr;

}  // namespace

const FileCalls& systemFileCalls() {
  using namespace system_files;
  static constexpr FileCalls calls = {
      .openForReading = openForReading,
      .openForWriting = openForWriting,
      .createNew = createNew,
      .openDirectory = openDirectory,
      .kindOf = kindOf,
      .kindAt = kindAt,
      .read = readSome,
      .write = writeSome,
      .flushToDisk = flushToDisk,
      .close = closeHandle,
      .rename = renameFile,
      .renameIfFree = renameIfFree,
      .remove = removeFile,
      .makeDirectory = makeDirectory,
      .copyAccess = copyAccess,
      .exists = exists,
  };
  return calls;
}

const FileCalls& fileCalls() {
  return replaced ? *replaced : systemFileCalls();
}

ReplacedFileCalls::ReplacedFileCalls(const FileCalls& calls) : previous_(replaced) {
  replaced = &calls;
}

ReplacedFileCalls::~ReplacedFileCalls() {
  replaced = previous_;
}

}  // namespace qv
