// The lock helper of tests/os (QV_LOCK_HOLDER) run as a second process: it takes the lock on a
// file as a running game takes its game directory's, and holds it until ended or killed.
#pragma once

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

namespace qv::test {

// The helper holding the lock on a file, its standard input kept open by this process.
class Holder {
 public:
  explicit Holder(const std::filesystem::path& file) {
    int input[2];
    int output[2];
    if (::pipe(input) != 0 || ::pipe(output) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(input[0], 0);
      ::dup2(output[1], 1);
      ::close(input[1]);
      ::close(output[0]);
      ::execl(QV_LOCK_HOLDER, QV_LOCK_HOLDER, file.c_str(), static_cast<char*>(nullptr));
      ::_exit(127);
    }
    ::close(input[0]);
    ::close(output[1]);
    toHolder_ = input[1];
    // Its first line says whether it took the lock; a read waits for it, not a sleep.
    char line[16] = {};
    for (size_t got = 0; got < sizeof line - 1;) {
      const ssize_t n = ::read(output[0], line + got, 1);
      if (n <= 0 || line[got] == '\n') break;
      got += static_cast<size_t>(n);
    }
    ::close(output[0]);
    said_ = line;
  }
  Holder(const Holder&) = delete;
  Holder& operator=(const Holder&) = delete;
  ~Holder() { end(); }

  // Closes its input: it lets the lock go as a game does when it ends.
  int end() {
    if (toHolder_ >= 0) ::close(toHolder_);
    toHolder_ = -1;
    return reap();
  }
  // Kills it: the lock is left as a crash leaves it.
  void kill() {
    if (pid_ > 0) ::kill(pid_, SIGKILL);
    reap();
  }
  pid_t pid() const { return pid_; }
  const std::string& said() const { return said_; }

 private:
  int reap() {
    if (pid_ <= 0) return -1;
    int status = 0;
    ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  pid_t pid_ = -1;
  int toHolder_ = -1;
  std::string said_;
};

}  // namespace qv::test
