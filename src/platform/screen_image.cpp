// Screen images: capturing a rectangle of the drawing page into an image buffer and drawing one
// back, in the layout of two header words (width, height) and rows of four bit-planes.
#include <algorithm>

#include "platform/errors.h"
#include "platform/screen.h"

namespace qv {

namespace {

// The buffer's words seen as little-endian bytes.
uint8_t byteAt(std::span<const uint16_t> words, size_t index) {
  const uint16_t w = words[index / 2];
  return static_cast<uint8_t>((index & 1) ? w >> 8 : w & 0xFF);
}

void putByte(std::span<uint16_t> words, size_t index, uint8_t value) {
  uint16_t& w = words[index / 2];
  if (index & 1)
    w = static_cast<uint16_t>((w & 0x00FF) | value << 8);
  else
    w = static_cast<uint16_t>((w & 0xFF00) | value);
}

}  // namespace

void Screen::captureImage(Point first, Point second, std::span<uint16_t> buffer,
                          size_t startWord) {
  const int x0 = std::min(first.x, second.x);
  const int y0 = std::min(first.y, second.y);
  const int x1 = std::max(first.x, second.x);
  const int y1 = std::max(first.y, second.y);
  // A rectangle reaching off the screen has no pixels to give there: refused like a short buffer.
  if (x0 < 0 || y0 < 0 || x1 >= kScreenWidth || y1 >= kScreenHeight) throw FatalError{5};
  const int w = x1 - x0 + 1;
  const int h = y1 - y0 + 1;
  const size_t available = startWord <= buffer.size() ? (buffer.size() - startWord) * 2 : 0;
  if (imageBytes(w, h) > available) throw FatalError{5};

  std::span<uint16_t> image = buffer.subspan(startWord);
  image[0] = static_cast<uint16_t>(w);
  image[1] = static_cast<uint16_t>(h);
  const int planeBytes = (w + 7) / 8;
  const uint8_t* pixels = drawPixels();
  size_t at = 4;
  for (int r = 0; r < h; ++r) {
    const uint8_t* line = pixels + (y0 + r) * kScreenWidth + x0;
    for (int p = 0; p < 4; ++p) {
      for (int j = 0; j < planeBytes; ++j) {
        uint8_t byte = 0;
        const int count = std::min(8, w - 8 * j);
        for (int k = 0; k < count; ++k)
          if ((line[8 * j + k] >> p) & 1) byte |= static_cast<uint8_t>(0x80 >> k);
        putByte(image, at++, byte);
      }
    }
  }
  pen_ = second;
}

void Screen::drawImage(Point point, std::span<const uint16_t> buffer, size_t startWord,
                       DrawMode mode) {
  if (startWord + 2 > buffer.size()) throw FatalError{5};
  std::span<const uint16_t> image = buffer.subspan(startWord);
  const int w = image[0];
  const int h = image[1];
  if (point.x < 0 || point.y < 0 || point.x + w - 1 >= kScreenWidth ||
      point.y + h - 1 >= kScreenHeight)
    throw FatalError{5};
  // An image whose rows run past the end of its buffer cannot be read.
  if (imageBytes(w, h) > image.size() * 2) throw FatalError{5};
  pen_ = point;
  if (w == 0 || h == 0) return;  // an empty slot of a short pattern file: nothing to draw

  const int planeBytes = (w + 7) / 8;
  uint8_t* pixels = drawPixels();
  bool changed = false;
  uint8_t colours[kScreenWidth];
  size_t at = 4;
  for (int r = 0; r < h; ++r) {
    std::fill(colours, colours + w, uint8_t{0});
    for (int p = 0; p < 4; ++p) {
      for (int j = 0; j < planeBytes; ++j) {
        const uint8_t byte = byteAt(image, at++);
        if (byte == 0) continue;
        const int count = std::min(8, w - 8 * j);
        for (int k = 0; k < count; ++k)
          if (byte & (0x80 >> k)) colours[8 * j + k] |= static_cast<uint8_t>(1 << p);
      }
    }
    uint8_t* line = pixels + (point.y + r) * kScreenWidth + point.x;
    if (mode == DrawMode::Opaque) {
      for (int i = 0; i < w; ++i) {
        changed |= line[i] != colours[i];
        line[i] = colours[i];
      }
    } else {
      for (int i = 0; i < w; ++i) {
        changed |= colours[i] != 0;
        line[i] ^= colours[i];
      }
    }
  }
  if (changed && drawPageShown()) ++changes_;
}

}  // namespace qv
