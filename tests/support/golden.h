// Golden screenshots: the composed 640 x 400 picture compared pixel for pixel with
// tests/golden/<name>.png. A mismatch writes <build>/<name>-actual.png; QV_UPDATE_GOLDEN=1
// writes the golden instead, to be done only after a person has looked at the picture.
#pragma once

#include <png.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/screen.h"

namespace qv::test {

// The shown picture as 0xFFRRGGBB values, row by row.
inline std::vector<uint32_t> composedFrame(const Screen& screen) {
  std::vector<uint32_t> pixels(kScreenWidth * kScreenHeight);
  composeFrame(screen, pixels);
  return pixels;
}

// Reads an RGB(A) PNG into 0xFFRRGGBB values; false when it cannot be read.
inline bool readPng(const std::string& path, std::vector<uint32_t>& pixels, int& width,
                    int& height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return false;
  image.format = PNG_FORMAT_RGB;
  std::vector<uint8_t> rgb(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) {
    png_image_free(&image);
    return false;
  }
  width = static_cast<int>(image.width);
  height = static_cast<int>(image.height);
  pixels.resize(static_cast<size_t>(width) * height);
  for (size_t i = 0; i < pixels.size(); ++i) {
    pixels[i] =
        0xFF000000u | uint32_t(rgb[3 * i]) << 16 | uint32_t(rgb[3 * i + 1]) << 8 | rgb[3 * i + 2];
  }
  return true;
}

inline std::string rgbText(uint32_t pixel) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(pixel & 0xFFFFFF));
  return text;
}

inline std::string goldenPath(const std::string& name) {
  return std::string(QV_TEST_DATA) + "/golden/" + name + ".png";
}
inline std::string actualPath(const std::string& name) {
  return std::string(QV_BINARY_DIR) + "/" + name + "-actual.png";
}

// A picture composed earlier (for example in the middle of a line entry).
inline ::testing::AssertionResult matchesGolden(const std::vector<uint32_t>& actual,
                                                const std::string& name) {
  if (actual.size() != size_t(kScreenWidth) * kScreenHeight) {
    return ::testing::AssertionFailure()
           << "picture for " << name << " has " << actual.size() << " pixels";
  }
  const char* update = std::getenv("QV_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    if (!writePng(goldenPath(name), actual, kScreenWidth, kScreenHeight)) {
      return ::testing::AssertionFailure() << "cannot write " << goldenPath(name);
    }
    return ::testing::AssertionSuccess() << "golden " << name << " written";
  }

  std::vector<uint32_t> golden;
  int width = 0;
  int height = 0;
  const bool read = readPng(goldenPath(name), golden, width, height);
  const auto fail = [&]() {
    writePng(actualPath(name), actual, kScreenWidth, kScreenHeight);
    return ::testing::AssertionFailure();
  };
  if (!read) {
    return fail() << "no readable golden " << goldenPath(name) << "; the picture is in "
                  << actualPath(name) << " (look at it, then run with QV_UPDATE_GOLDEN=1)";
  }
  if (width != kScreenWidth || height != kScreenHeight) {
    return fail() << "golden " << name << " is " << width << " x " << height << ", not 640 x 400";
  }
  for (int y = 0; y < kScreenHeight; ++y) {
    for (int x = 0; x < kScreenWidth; ++x) {
      const size_t i = static_cast<size_t>(y) * kScreenWidth + x;
      if (actual[i] != golden[i]) {
        return fail() << "golden " << name << " differs first at pixel (" << x << ", " << y
                      << "): got " << rgbText(actual[i]) << ", golden " << rgbText(golden[i])
                      << "; the picture is in " << actualPath(name);
      }
    }
  }
  return ::testing::AssertionSuccess();
}

// Use as EXPECT_TRUE(matchesGolden(game.screen, "title")).
inline ::testing::AssertionResult matchesGolden(const Screen& screen, const std::string& name) {
  return matchesGolden(composedFrame(screen), name);
}

}  // namespace qv::test
