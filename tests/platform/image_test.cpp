// Screen images: the exact bytes of captures, drawing back opaque and with XOR, and the
// refusals with error 5.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/errors.h"
#include "platform/screen.h"

namespace qv {
namespace {

// Byte i of the little-endian words from `start` on.
uint8_t byteOf(const std::vector<uint16_t>& words, size_t start, size_t i) {
  const uint16_t w = words[start + i / 2];
  return static_cast<uint8_t>(i % 2 ? w >> 8 : w & 0xFF);
}

int errorOf(const std::function<void()>& action) {
  try {
    action();
  } catch (const FatalError& e) {
    return e.number;
  }
  return 0;
}

TEST(ImageTest, SizesOfTheGamesImages) {
  EXPECT_EQ(imageBytes(16, 16), 132u);
  EXPECT_EQ(imageBytes(27, 23), 372u);
  EXPECT_EQ(imageBytes(112, 112), 6276u);
  EXPECT_EQ(imageBytes(1, 1), 8u);
}

TEST(ImageTest, BlockOfColourFourHasOnlyPlaneTwoSet) {
  Screen s;
  s.fillBox({32, 48}, {47, 63}, 4);
  std::vector<uint16_t> buffer(133, 0xAAAA);
  s.captureImage({32, 48}, {47, 63}, buffer, 0);
  EXPECT_EQ(buffer[0], 16);
  EXPECT_EQ(buffer[1], 16);
  const uint8_t row[8] = {0x00, 0x00, 0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00};
  for (size_t r = 0; r < 16; ++r)
    for (size_t b = 0; b < 8; ++b)
      EXPECT_EQ(byteOf(buffer, 0, 4 + 8 * r + b), row[b]) << r << " " << b;
  EXPECT_EQ(buffer[66], 0xAAAA);  // nothing written past the 132 bytes
  EXPECT_EQ(s.pen().x, 47);
  EXPECT_EQ(s.pen().y, 63);
}

TEST(ImageTest, OutlineOfTwentySevenByTwentyThree) {
  Screen s;
  s.fillBox({0, 0}, {639, 399},
            8);  // plane 3 set all around, to show the capture keeps to its rectangle
  s.fillBox({100, 200}, {126, 222}, 0);
  s.drawBox({100, 200}, {126, 222}, 7);
  std::vector<uint16_t> buffer(373, 0);
  const size_t start = 0;
  s.captureImage({126, 222}, {100, 200}, buffer, start);  // corners given the other way round
  EXPECT_EQ(buffer[0], 27);
  EXPECT_EQ(buffer[1], 23);
  const uint8_t top[4] = {0xFF, 0xFF, 0xFF, 0xE0};
  const uint8_t middle[4] = {0x80, 0x00, 0x00, 0x20};
  for (size_t r = 0; r < 23; ++r) {
    const uint8_t* expected = (r == 0 || r == 22) ? top : middle;
    for (size_t p = 0; p < 4; ++p)
      for (size_t j = 0; j < 4; ++j)
        EXPECT_EQ(byteOf(buffer, start, 4 + 16 * r + 4 * p + j), p == 3 ? 0 : expected[j])
            << "row " << r << " plane " << p << " byte " << j;
  }
  EXPECT_EQ(byteOf(buffer, start, 372), 0);
  EXPECT_EQ(s.pen().x, 100);
}

TEST(ImageTest, PixelColoursGoToTheirPlanesMostSignificantBitLeftmost) {
  Screen s;
  // Pixels 0..15 of a row hold colours 0..15; then pixel i's bit p sits at bit 7 - (i % 8) of byte
  // i / 8 of plane p.
  for (int i = 0; i < 16; ++i) s.setPixel({200 + i, 10}, i);
  std::vector<uint16_t> buffer(10, 0);
  s.captureImage({200, 10}, {215, 10}, buffer, 1);
  EXPECT_EQ(buffer[1], 16);
  EXPECT_EQ(buffer[2], 1);
  const uint8_t planes[8] = {0x55, 0x55, 0x33, 0x33, 0x0F, 0x0F, 0x00, 0xFF};
  for (size_t b = 0; b < 8; ++b) EXPECT_EQ(byteOf(buffer, 1, 4 + b), planes[b]) << b;
}

TEST(ImageTest, CaptureAndDrawBackChangeNoPixel) {
  Screen s;
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 37; ++x) s.setPixel({300 + x, 100 + y}, (x * 7 + y * 3) % 16);
  std::vector<uint16_t> buffer(imageBytes(37, 40) / 2 + 5, 0);
  s.captureImage({300, 100}, {336, 139}, buffer, 5);
  const uint64_t before = s.changeCount();
  s.drawImage({300, 100}, buffer, 5, DrawMode::Opaque);
  EXPECT_EQ(s.changeCount(), before);  // nothing shown changed
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 37; ++x) ASSERT_EQ(s.pixel(300 + x, 100 + y), (x * 7 + y * 3) % 16);

  // Drawn elsewhere, the copy matches the original, and opaque colour 0 hides what was there.
  s.fillBox({0, 200}, {100, 300}, 15);
  s.drawImage({10, 210}, buffer, 5, DrawMode::Opaque);
  for (int y = 0; y < 40; ++y)
    for (int x = 0; x < 37; ++x) ASSERT_EQ(s.pixel(10 + x, 210 + y), (x * 7 + y * 3) % 16);
  EXPECT_EQ(s.pixel(47, 210), 15);  // just right of the image
  EXPECT_EQ(s.pen().x, 10);
  EXPECT_EQ(s.pen().y, 210);
}

TEST(ImageTest, XorOfColourFourTurnsGreenYellowAndBlueMagentaThenRestores) {
  Screen s;
  s.fillBox({0, 0}, {15, 15}, 4);
  std::vector<uint16_t> block(133, 0);
  s.captureImage({0, 0}, {15, 15}, block, 0);
  s.fillBox({100, 100}, {115, 107}, 2);
  s.fillBox({100, 108}, {115, 115}, 1);
  s.drawImage({100, 100}, block, 0, DrawMode::Xor);
  EXPECT_EQ(s.pixel(100, 100), 6);
  EXPECT_EQ(s.pixel(115, 107), 6);
  EXPECT_EQ(s.pixel(100, 108), 5);
  EXPECT_EQ(s.pixel(115, 115), 5);
  EXPECT_EQ(s.pixel(116, 100), 0);
  s.drawImage({100, 100}, block, 0, DrawMode::Xor);
  EXPECT_EQ(s.pixel(100, 100), 2);
  EXPECT_EQ(s.pixel(115, 115), 1);
}

TEST(ImageTest, XorWithColourZeroChangesNothing) {
  Screen s;
  std::vector<uint16_t> empty(133, 0);
  s.captureImage({0, 0}, {15, 15}, empty, 0);  // a black block
  s.fillBox({50, 50}, {65, 65}, 11);
  const uint64_t before = s.changeCount();
  s.drawImage({50, 50}, empty, 0, DrawMode::Xor);
  EXPECT_EQ(s.pixel(50, 50), 11);
  EXPECT_EQ(s.changeCount(), before);
}

TEST(ImageTest, ImageMustFitOnTheScreen) {
  Screen s;
  std::vector<uint16_t> block(133, 0);
  s.fillBox({0, 0}, {15, 15}, 9);
  s.captureImage({0, 0}, {15, 15}, block, 0);
  struct Case {
    Point at;
    int error;
  };
  const Case cases[] = {
      {{624, 384}, 0}, {{625, 384}, 5}, {{624, 385}, 5}, {{-1, 0}, 5}, {{0, -1}, 5}, {{0, 0}, 0},
  };
  for (const Case& c : cases) {
    Screen target;
    EXPECT_EQ(errorOf([&] { target.drawImage(c.at, block, 0, DrawMode::Opaque); }), c.error)
        << c.at.x << "," << c.at.y;
    if (c.error == 0) {
      EXPECT_EQ(target.pixel(c.at.x + 15, c.at.y + 15), 9);
    }
  }
}

TEST(ImageTest, ShortBuffersAreRefused) {
  Screen s;
  std::vector<uint16_t> buffer(133, 0);
  // 16 x 16 needs 66 words: fits from word 67, not from word 68.
  EXPECT_EQ(errorOf([&] { s.captureImage({0, 0}, {15, 15}, buffer, 67); }), 0);
  EXPECT_EQ(errorOf([&] { s.captureImage({0, 0}, {15, 15}, buffer, 68); }), 5);
  EXPECT_EQ(errorOf([&] { s.captureImage({0, 0}, {15, 15}, buffer, 500); }), 5);
  std::vector<uint16_t> frame(373, 0);
  EXPECT_EQ(errorOf([&] { s.captureImage({0, 0}, {26, 22}, frame, 0); }), 0);
  EXPECT_EQ(errorOf([&] { s.captureImage({0, 0}, {26, 23}, frame, 186); }), 5);
  // A rectangle reaching off the screen.
  EXPECT_EQ(errorOf([&] { s.captureImage({630, 0}, {640, 5}, buffer, 0); }), 5);
  // Drawing: a header whose rows would run past the buffer's end.
  std::vector<uint16_t> lying(10, 0);
  lying[0] = 16;
  lying[1] = 16;
  EXPECT_EQ(errorOf([&] { s.drawImage({0, 0}, lying, 0, DrawMode::Opaque); }), 5);
  EXPECT_EQ(errorOf([&] { s.drawImage({0, 0}, lying, 9, DrawMode::Opaque); }), 5);
}

TEST(ImageTest, EmptyImageDrawsNothing) {
  Screen s;
  s.fillBox({0, 0}, {639, 399}, 3);
  std::vector<uint16_t> zero(133, 0);
  const uint64_t before = s.changeCount();
  s.drawImage({20, 30}, zero, 0, DrawMode::Opaque);
  EXPECT_EQ(s.changeCount(), before);
  EXPECT_EQ(s.pixel(20, 30), 3);
  EXPECT_EQ(s.pen().x, 20);
}

TEST(ImageTest, TrailingBitsOfTheLastByteAreIgnoredWhenDrawn) {
  Screen s;
  std::vector<uint16_t> image(20, 0);
  image[0] = 3;  // 3 x 1 pixels
  image[1] = 1;
  image[2] = 0xFFFF;  // planes 0 and 1: all eight bits set
  s.drawImage({637, 0}, image, 0, DrawMode::Opaque);
  EXPECT_EQ(s.pixel(637, 0), 3);
  EXPECT_EQ(s.pixel(639, 0), 3);
  EXPECT_EQ(s.pixel(636, 0), 0);
  EXPECT_EQ(s.pixel(0, 1), 0);  // the next row of the screen is not touched
}

}  // namespace
}  // namespace qv
