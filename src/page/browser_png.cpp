// The browser edition writes no PNG files: it has no libpng, and the page takes its screenshots
// from the canvas. A script's `shot` is therefore reported as a file that cannot be written.
#include <cerrno>

#include "platform/screen.h"

namespace qv {

int writePngFile(const std::string&, std::span<const uint32_t>, int, int, PngFile) {
  return ENOSYS;
}

}  // namespace qv
