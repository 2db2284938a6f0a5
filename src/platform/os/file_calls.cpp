// Which file calls are in use: the system's own, or for a while the ones a test put in.
#include "platform/os/files.h"

namespace qv {

namespace {

const FileCalls* replaced = nullptr;

}  // namespace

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
