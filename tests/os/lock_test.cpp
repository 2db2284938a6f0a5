// The lock on a game directory between two processes: while one holds it the other is told it
// is in use and by which process; once the holder is gone (ended or killed) it is free at once,
// and a holder that ends leaves no file behind.
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "platform/os/system.h"
#include "support/lock_holder.h"
#include "support/scratch_files.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

using test::Holder;

TEST(Lock, ASecondProcessIsToldTheHoldersNumber) {
  test::ScratchDirectory dir;
  const fs::path file = dir / "quelvarion.lock";
  Holder first(file);
  ASSERT_EQ(first.said(), "held\n");

  HeldLock lock;
  const LockAttempt second = lockFile(file, lock);
  EXPECT_EQ(second.state, LockAttempt::State::InUse);
  EXPECT_EQ(second.holder, first.pid());
  EXPECT_FALSE(lock.held());

  // A third in the helper's own shoes is refused as well.
  Holder third(file);
  EXPECT_EQ(third.said(), "not held\n");
}

TEST(Lock, AHolderThatEndsFreesTheDirectoryAndLeavesNoFile) {
  test::ScratchDirectory dir;
  const fs::path file = dir / "quelvarion.lock";
  {
    Holder first(file);
    ASSERT_EQ(first.said(), "held\n");
    EXPECT_EQ(first.end(), 0);
  }
  EXPECT_FALSE(fs::exists(fs::symlink_status(file)));
  HeldLock lock;
  EXPECT_EQ(lockFile(file, lock).state, LockAttempt::State::Held);
  EXPECT_TRUE(lock.held());
}

TEST(Lock, AKilledHoldersLockIsStaleAndTakenAtOnce) {
  test::ScratchDirectory dir;
  const fs::path file = dir / "quelvarion.lock";
  Holder first(file);
  ASSERT_EQ(first.said(), "held\n");
  const pid_t dead = first.pid();
  first.kill();
  // The file with the dead process's number is still there, and blocks nothing.
  ASSERT_TRUE(fs::exists(file));
  EXPECT_EQ(test::fileBytes(file), std::to_string(dead) + "\n");
  HeldLock lock;
  EXPECT_EQ(lockFile(file, lock).state, LockAttempt::State::Held);
  EXPECT_EQ(test::fileBytes(file), std::to_string(::getpid()) + "\n");
  // And this process now keeps others out.
  Holder next(file);
  EXPECT_EQ(next.said(), "not held\n");
}

// A link at the lock's name is never followed: it is replaced by the lock file itself.
TEST(Lock, ALinkAtTheLockFileIsNotFollowed) {
  test::ScratchDirectory dir;
  test::ScratchDirectory outside;
  test::putFile(outside / "decoy", "keep");
  const fs::path file = dir / "quelvarion.lock";
  fs::create_symlink(outside / "decoy", file);
  HeldLock lock;
  EXPECT_EQ(lockFile(file, lock).state, LockAttempt::State::Held);
  EXPECT_EQ(test::fileBytes(outside / "decoy"), "keep");
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(file)));
}

}  // namespace
}  // namespace qv
