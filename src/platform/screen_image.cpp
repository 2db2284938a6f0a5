// Screen images: capturing a rectangle of the drawing page into an image buffer and drawing one
// back, in the layout of two header words (width, height) and rows of four bit-planes.
#include <algorithm>
#include <array>
#include <bit>
#include <cstring>

#include "platform/errors.h"
#include "platform/screen.h"

namespace qv {

static_assert(std::endian::native == std::endian::little,
              "pixel bytes are unpacked in memory order");

namespace {

// Writes byte `index` of the buffer, its words seen as little-endian bytes.
void putByte(std::span<uint16_t> words, size_t index, uint8_t value) {
  uint16_t& w = words[index / 2];
  if (index & 1)
    w = static_cast<uint16_t>((w & 0x00FF) | value << 8);
  else
    w = static_cast<uint16_t>((w & 0xFF00) | value);
}

}  // namespace

void Screen::captureImage(Point first, Point second, std::span<uint16_t> buffer, size_t startWord) {
  const int x0 = std::min(first.x, second.x);
  const int y0 = std::min(first.y, second.y);
  const int x1 = std::max(first.x, second.x);
  const int y1 = std::max(first.y, second.y);
  // A rectangle reaching off the screen has no pixels to give there: refused like a short buffer.
  if (x0 < 0 || y0 < 0 || x1 >= kScreenWidth || y1 >= kScreenHeight)
    throw FatalError{kArgumentOutOfRange};
  const int w = x1 - x0 + 1;
  const int h = y1 - y0 + 1;
  const size_t available = startWord <= buffer.size() ? (buffer.size() - startWord) * 2 : 0;
  if (imageBytes(w, h) > available) throw FatalError{kArgumentOutOfRange};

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
  if (startWord + 2 > buffer.size()) throw FatalError{kArgumentOutOfRange};
  std::span<const uint16_t> image = buffer.subspan(startWord);
  const int w = image[0];
  const int h = image[1];
  if (point.x < 0 || point.y < 0 || point.x + w - 1 >= kScreenWidth ||
      point.y + h - 1 >= kScreenHeight)
    throw FatalError{kArgumentOutOfRange};
  // An image whose rows run past the end of its buffer cannot be read.
  if (imageBytes(w, h) > image.size() * 2) throw FatalError{kArgumentOutOfRange};
  pen_ = point;
  if (w == 0 || h == 0) return;  // an empty slot of a short pattern file: nothing to draw

  // Each plane byte spreads to eight pixel bytes of 0 or 1; four of them, shifted by their
  // plane, give eight colour numbers at once.
  static constexpr auto kSpread = [] {
    std::array<uint64_t, 256> spread{};
    for (int b = 0; b < 256; ++b)
      for (int k = 0; k < 8; ++k)
        if (b & (0x80 >> k)) spread[b] |= uint64_t{1} << (8 * k);
    return spread;
  }();
  const int planeBytes = (w + 7) / 8;
  const size_t rowBytes = 4 * static_cast<size_t>(planeBytes);
  // The words are little-endian, as the host is: their bytes are the image's bytes in order.
  const auto* bytes = reinterpret_cast<const uint8_t*>(image.data()) + 4;
  uint8_t* pixels = drawPixels();
  uint64_t changed = 0;
  for (int r = 0; r < h; ++r, bytes += rowBytes) {
    uint8_t* line = pixels + (point.y + r) * kScreenWidth + point.x;
    for (int j = 0; j < planeBytes; ++j) {
      const uint64_t colours = kSpread[bytes[j]] | kSpread[bytes[planeBytes + j]] << 1 |
                               kSpread[bytes[2 * planeBytes + j]] << 2 |
                               kSpread[bytes[3 * planeBytes + j]] << 3;
      uint8_t* out = line + 8 * j;
      const int count = std::min(8, w - 8 * j);
      if (count == 8) {
        uint64_t old;
        std::memcpy(&old, out, 8);
        const uint64_t now = mode == DrawMode::Opaque ? colours : old ^ colours;
        changed |= old ^ now;
        std::memcpy(out, &now, 8);
      } else {
        for (int k = 0; k < count; ++k) {
          const auto c = static_cast<uint8_t>(colours >> (8 * k));
          const uint8_t now = mode == DrawMode::Opaque ? c : static_cast<uint8_t>(out[k] ^ c);
          changed |= out[k] ^ now;
          out[k] = now;
        }
      }
    }
  }
  if (changed != 0 && drawPageShown()) ++changes_;
}

}  // namespace qv
