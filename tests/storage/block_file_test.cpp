// Block files: the header a writer puts down, what a reader accepts, and what it refuses.
#include "storage/block_file.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/errors.h"
#include "storage/files_for_tests.h"
#include "support/full_disk.h"

namespace qv {
namespace {

using test::fileBytes;
using test::putFile;

// Copies by the string's own size, so NULs inside it and bytes above 0x7F come through unchanged.
std::vector<std::byte> bytesOf(const std::string& text) {
  std::vector<std::byte> bytes(text.size());
  for (size_t i = 0; i < text.size(); ++i) bytes[i] = static_cast<std::byte>(text[i]);
  return bytes;
}

std::string textOf(std::span<const std::byte> bytes) {
  return std::string(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

// Turns a thrown FatalError into its number. 0 means nothing was thrown, which no case below
// expects; any other exception passes through and fails the test.
int errorOf(auto&& operation) {
  try {
    operation();
  } catch (const FatalError& error) {
    return error.number;
  }
  return 0;
}

TEST(BlockFile, WritesMarkerZeroAddressLengthAndData) {
  test::ScratchDirectory dir;
  // The count of 5 is needed because a string built from the bare literal would end at the NUL,
  // its fourth byte.
  std::vector<std::byte> block = bytesOf(std::string("\x01\x02\xFF\x00\x7F", 5));
  writeBlockFile(dir / "A.DAT", block);
  // Twelve bytes: the marker, four address bytes, the length 5 with its low byte first, then the
  // five data bytes.
  EXPECT_EQ(fileBytes(dir / "A.DAT"), std::string("\xFD\0\0\0\0\x05\0\x01\x02\xFF\0\x7F", 12));
}

TEST(BlockFile, LengthFieldIsLittleEndianForLargeBlocks) {
  test::ScratchDirectory dir;
  // 50176 is 0xC400, so byte 5 holds 0x00 and byte 6 holds 0xC4. It is also above 32767, so a
  // length handled as a signed 16-bit number would turn negative.
  std::vector<std::byte> block(50176, std::byte{0x5A});
  writeBlockFile(dir / "B.DAT", block);
  std::string bytes = fileBytes(dir / "B.DAT");
  ASSERT_EQ(bytes.size(), 50183u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[5]), 0x00);
  EXPECT_EQ(static_cast<unsigned char>(bytes[6]), 0xC4);
}

TEST(BlockFile, ReadIgnoresMarkerAddressAndTrailingBytes) {
  test::ScratchDirectory dir;
  // The header declares 3 bytes, yet 8 follow it (7 + 3 + 5 = 15). The literal is split before
  // "abc" because those letters are hex digits and would otherwise join the \x00 escape.
  putFile(dir / "C.DAT", std::string("\x00\x12\x34\x56\x78\x03\x00"
                                     "abc"
                                     "extra",
                                     15));
  // Twice as long as the data, so the dashes left at the end show that only the declared 3 bytes
  // are stored.
  std::vector<std::byte> block(6, std::byte{'-'});
  EXPECT_EQ(readBlockFile(dir / "C.DAT", block), 3u);
  EXPECT_EQ(textOf(block), "abc---");
}

TEST(BlockFile, RoundTripOfEveryByteValue) {
  test::ScratchDirectory dir;
  std::vector<std::byte> block(256);
  for (size_t i = 0; i < block.size(); ++i) block[i] = static_cast<std::byte>(i);
  writeBlockFile(dir / "D.DAT", block);
  // Larger than the 256 bytes written, so the count returned must come from the file and not from
  // the buffer's size.
  std::vector<std::byte> back(300);
  ASSERT_EQ(readBlockFile(dir / "D.DAT", back), 256u);
  EXPECT_TRUE(std::equal(block.begin(), block.end(), back.begin()));
}

TEST(BlockFile, ReplacingALongerFileLeavesExactlyTheNewLength) {
  test::ScratchDirectory dir;
  writeBlockFile(dir / "E.DAT", std::vector<std::byte>(1000, std::byte{1}));
  // Writing over the old file without shortening it would leave 1007 bytes; 7 + 10 = 17 proves the
  // old tail is gone.
  writeBlockFile(dir / "E.DAT", std::vector<std::byte>(10, std::byte{2}));
  EXPECT_EQ(fileBytes(dir / "E.DAT").size(), 17u);
}

// A refused file must not be copied even in part: with "abcd" behind a header that declares 5
// bytes, a reader filling the block as it goes would leave "abcd====".
TEST(BlockFile, RefusedFilesLeaveTheBlockUntouched) {
  struct Case {
    const char* what;
    std::string file;
    bool present;
    size_t blockSize;
    int error;
  };
  // A header declaring 5 data bytes, shared by the last two cases: one supplies only 4, the other
  // supplies all 5 to a block of 4.
  const std::string header5 = std::string("\xFD\0\0\0\0\x05\0", 7);
  const Case cases[] = {
      {"missing", "", false, 8, 53},
      {"empty", "", true, 8, 54},
      {"shorter than the header", std::string("\xFD\0\0\0\0\x05", 6), true, 8, 54},
      {"one byte short of its length", header5 + "abcd", true, 8, 54},
      {"length larger than the block", header5 + "abcde", true, 4, 54},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new directory for each case keeps an earlier F.DAT from standing in for the missing one.
    test::ScratchDirectory dir;
    if (c.present) putFile(dir / "F.DAT", c.file);
    std::vector<std::byte> block(c.blockSize, std::byte{'='});
    EXPECT_EQ(errorOf([&] { readBlockFile(dir / "F.DAT", block); }), c.error);
    EXPECT_EQ(textOf(block), std::string(c.blockSize, '='));
  }
}

TEST(BlockFile, WriteFailuresGiveTheGameErrorNumbers) {
  test::ScratchDirectory dir;
  putFile(dir / "plain", "not a directory");
  std::filesystem::create_directory(dir / "G.DAT");
  // Has to stay alive through the loop, as the last case depends on it.
  const test::FullDiskFor full("FULL.DAT");
  const std::vector<std::byte> block(100, std::byte{3});
  struct Case {
    const char* what;
    std::filesystem::path path;
    int error;
  };
  const Case cases[] = {
      {"directory below a plain file", dir / "plain" / "H.DAT", 76},
      {"missing directory", dir / "none" / "H.DAT", 76},
      {"name taken by a directory", dir / "G.DAT", 75},
      {"disk full", dir / "FULL.DAT", 61},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(errorOf([&] { writeBlockFile(c.path, block); }), c.error);
  }
}

TEST(BlockFile, EveryFileErrorNamesItsFile) {
  test::ScratchDirectory dir;
  putFile(dir / "SHORT.DAT", std::string("\xFD\0\0\0\0\x05\0ab", 9));
  const test::FullDiskFor full("FULL.DAT");
  // Source for the writing cases and target for the reading ones. Its 8 bytes would hold the 5
  // that SHORT.DAT declares, so that read fails only because the file has just 2.
  std::vector<std::byte> block(8);
  struct Case {
    const char* what;
    std::filesystem::path path;
    bool writing;
    int error;
  };
  const Case cases[] = {
      {"missing", dir / "NONE.DAT", false, 53},
      {"short", dir / "SHORT.DAT", false, 54},
      {"missing directory", dir / "none" / "H.DAT", true, 76},
      {"disk full", dir / "FULL.DAT", true, 61},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      if (c.writing) {
        writeBlockFile(c.path, block);
      } else {
        readBlockFile(c.path, block);
      }
      // Reached only when the call returned normally; without it, a case that throws nothing would
      // pass unnoticed.
      ADD_FAILURE() << "no error";
    } catch (const FatalError& error) {
      EXPECT_EQ(error.number, c.error);
      // The whole path as the caller gave it, not just the file name.
      EXPECT_EQ(error.path, c.path.string());
    }
  }
}

}  // namespace
}  // namespace qv
