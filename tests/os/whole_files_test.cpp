// The os layer's whole files: the bounded read, the durable replacement that never takes a name
// already taken when asked not to, directories made through a link, and a stream that tells its
// first failure once.
#include "platform/os/whole_files.h"

#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "support/scratch_files.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

TEST(WholeFiles, ABoundedReadStopsAtItsBoundAndRefusesWhatIsNoPlainFile) {
  ::alarm(30);  // a FIFO opened the blocking way would wait for ever
  test::ScratchDirectory dir;
  test::putFile(dir / "ten", "0123456789");
  EXPECT_EQ(readFileBounded(dir / "ten", 4).bytes, "0123");
  EXPECT_EQ(readFileBounded(dir / "ten", 100).bytes, "0123456789");
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  EXPECT_EQ(readFileBounded(dir / "fifo", 100).kind, FileKind::Other);
  EXPECT_EQ(readFileBounded("/dev/zero", 100).kind, FileKind::CharacterDevice);
  EXPECT_TRUE(readFileBounded("/dev/zero", 100).bytes.empty());
  EXPECT_EQ(readFileBounded(dir / "none", 100).error, ENOENT);
  ::alarm(0);
}

TEST(WholeFiles, AReplacementIfFreeNeverTakesATakenName) {
  test::ScratchDirectory dir;
  test::putFile(dir / "taken", "first");
  EXPECT_EQ(replaceFile(dir / "taken", "second", Replacing::OnlyIfFree), EEXIST);
  EXPECT_EQ(test::fileBytes(dir / "taken"), "first");
  EXPECT_EQ(replaceFile(dir / "free", "new", Replacing::OnlyIfFree), 0);
  EXPECT_EQ(test::fileBytes(dir / "free"), "new");
  EXPECT_EQ(replaceFile(dir / "taken", "second", Replacing::Always), 0);
  EXPECT_EQ(test::fileBytes(dir / "taken"), "second");
  // No temporary is left beside them.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir.path()), fs::directory_iterator()), 2);
}

TEST(WholeFiles, DirectoriesAreMadeThroughALinkToOne) {
  test::ScratchDirectory dir;
  fs::create_directory(dir / "real");
  fs::create_directory_symlink(dir / "real", dir / "link");
  EXPECT_EQ(makeDirectories(dir / "link" / "a" / "b"), 0);
  EXPECT_TRUE(fs::is_directory(dir / "real" / "a" / "b"));
  test::putFile(dir / "plain", "");
  EXPECT_EQ(makeDirectories(dir / "plain" / "c"), ENOTDIR);
}

TEST(WholeFiles, AStreamTellsItsFirstFailureOnceAndKeepsIt) {
  FileOutput out;
  ASSERT_EQ(out.open("/dev/full"), 0);
  std::vector<int> told;
  out.whenFailing([&](int error) { told.push_back(error); });
  std::ostream stream(&out);
  stream << "first line\n" << std::flush;
  stream << "second line\n" << std::flush;
  EXPECT_EQ(out.close(), ENOSPC);
  EXPECT_EQ(told, std::vector<int>{ENOSPC});
}

}  // namespace
}  // namespace qv
