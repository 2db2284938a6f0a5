// Disk files: what stands at a file's name and is not a plain file (a FIFO, a device, a
// directory) is refused at once, for reading and for writing, and never waited on.
#include "storage/disk_files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <functional>
#include <string>

#include "platform/errors.h"
#include "storage/files_for_tests.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

struct Obstacle {
  const char* what;
  std::function<void(const fs::path&)> make;
  int readError;
  int writeError;  // 0: the obstacle is replaced by the plain file written
};

const Obstacle kObstacles[] = {
    {"a FIFO", [](const fs::path& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0600), 0); }, kBadFileMode, 0},
    {"an endless device", [](const fs::path& p) { fs::create_symlink("/dev/zero", p); },
     kBadFileMode, 0},
    {"a device that swallows everything",
     [](const fs::path& p) { fs::create_symlink("/dev/null", p); }, kBadFileMode, 0},
    {"a full device", [](const fs::path& p) { fs::create_symlink("/dev/full", p); }, kBadFileMode,
     0},
    {"a directory", [](const fs::path& p) { fs::create_directory(p); }, kBadPathName, kBadPathName},
};

// Reading refuses what is not a plain file; writing never writes into it nor through a link:
// what stood at the name is replaced by a new plain file, a directory alone being refused.
TEST(DiskFiles, WhatIsNotAPlainFileIsRefusedWithItsPath) {
  test::NoHang guard;
  const std::vector<std::byte> bytes(100, std::byte{0x41});
  for (const Obstacle& o : kObstacles) {
    SCOPED_TRACE(o.what);
    test::ScratchDirectory dir;
    const fs::path path = dir / "QVLA1.SAV";
    o.make(path);
    const FatalError read = test::errorThrownBy([&] { readFileStart(path, 1000); });
    EXPECT_EQ(read.number, o.readError);
    EXPECT_EQ(read.path, path.string());
    const FatalError write = test::errorThrownBy([&] { writeFileFlushed(path, bytes); });
    EXPECT_EQ(write.number, o.writeError);
    if (o.writeError != 0) {
      EXPECT_EQ(write.path, path.string());
    } else {
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(path)));
      EXPECT_EQ(readFileStart(path, 1000), bytes);
    }
  }
}

TEST(DiskFiles, APlainFileIsReadAndWrittenWhole) {
  test::NoHang guard;
  test::ScratchDirectory dir;
  std::vector<std::byte> bytes(70000);
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<std::byte>(i * 7);
  writeFileFlushed(dir / "A.DAT", bytes);
  // A limit above the file's size returns just the 70000 bytes, with no padding up to 80000.
  EXPECT_EQ(readFileStart(dir / "A.DAT", 80000), bytes);
  EXPECT_EQ(readFileStart(dir / "A.DAT", 10),
            std::vector<std::byte>(bytes.begin(), bytes.begin() + 10));
}

}  // namespace
}  // namespace qv
