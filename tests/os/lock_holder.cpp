// Holds the lock on the file named by its argument, says "held" on standard output, and keeps
// it until its standard input ends (or it is killed): the other process of the lock tests.
#include <unistd.h>

#include <cstdio>

#include "platform/os/system.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  qv::HeldLock lock;
  const qv::LockAttempt attempt = qv::lockFile(argv[1], lock);
  if (attempt.state != qv::LockAttempt::State::Held) {
    std::printf("not held\n");
    return 1;
  }
  std::printf("held\n");
  std::fflush(stdout);
  char byte = 0;
  while (::read(0, &byte, 1) > 0) {
  }
  return 0;
}
