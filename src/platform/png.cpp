// Screenshots: composed 0xFFRRGGBB pixels written as an 8-bit RGB PNG.
#include <png.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "platform/screen.h"

namespace qv {

// Writes the pixels to `path` through libpng, one converted row at a time, and returns true only
// once the data has been flushed and the file closed without error. A failure that libpng reports,
// or one at the final flush or close, removes the partial file. Sizes are checked before the file
// is opened, so bad arguments leave an existing file untouched.
bool writePng(const std::string& path, std::span<const uint32_t> pixels, int width, int height) {
  if (width <= 0 || height <= 0 ||
      pixels.size() < static_cast<size_t>(width) * static_cast<size_t>(height))
    return false;
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "wb"), &std::fclose);
  if (!file) return false;

  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  if (!png) return false;
  png_infop info = png_create_info_struct(png);
  if (!info) {
    png_destroy_write_struct(&png, nullptr);
    return false;
  }
  // Allocated before the setjmp, so that a longjmp skips neither its constructor nor its
  // destructor.
  std::vector<png_byte> row(static_cast<size_t>(width) * 3);
  // libpng reports its failures by longjmp; only plain data lives across this point.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    // Closed before the removal, because Windows refuses to delete an open file.
    file.reset();
    std::remove(path.c_str());
    return false;
  }
  png_init_io(png, file.get());
  png_set_IHDR(png, info, static_cast<png_uint_32>(width), static_cast<png_uint_32>(height), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int y = 0; y < height; ++y) {
    const uint32_t* source = pixels.data() + static_cast<size_t>(y) * width;
    for (int x = 0; x < width; ++x) {
      // The casts keep the low 8 bits, so 0xFF112233 gives 0x11, 0x22, 0x33 and the top byte is
      // dropped.
      row[3 * x] = static_cast<png_byte>(source[x] >> 16);
      row[3 * x + 1] = static_cast<png_byte>(source[x] >> 8);
      row[3 * x + 2] = static_cast<png_byte>(source[x]);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  const bool written = std::fflush(file.get()) == 0 && std::ferror(file.get()) == 0;
  // release() gives up ownership so that the file is closed once and the result can be tested. The
  // close stands first in the condition, so it also happens when the flush failed.
  if (std::fclose(file.release()) != 0 || !written) {
    std::remove(path.c_str());
    return false;
  }
  return true;
}

}  // namespace qv
