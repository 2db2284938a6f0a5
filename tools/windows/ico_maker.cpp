// ico_maker: the Windows icon file from the icon theme's PNG pictures, each stored whole (an
// icon file may hold PNG pictures since Windows Vista).
//   ico_maker <out.ico> <picture.png>...
#include <cstdint>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void putWord(std::string& out, unsigned value) {
  out.push_back(static_cast<char>(value & 0xFF));
  out.push_back(static_cast<char>((value >> 8) & 0xFF));
}

void putLong(std::string& out, uint32_t value) {
  putWord(out, value & 0xFFFF);
  putWord(out, value >> 16);
}

// The big-endian width or height of a PNG picture, from its header chunk.
uint32_t headerNumber(const std::string& png, size_t offset) {
  uint32_t value = 0;
  for (size_t i = 0; i < 4; ++i) value = (value << 8) | static_cast<unsigned char>(png[offset + i]);
  return value;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::cerr << "usage: ico_maker <out.ico> <picture.png>...\n";
    return 2;
  }
  std::vector<std::string> pictures;
  for (int i = 2; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    const std::string png{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (!in || png.size() < 24 || png.compare(1, 3, "PNG") != 0) {
      std::cerr << "ico_maker: " << argv[i] << " is not a PNG picture\n";
      return 1;
    }
    const uint32_t width = headerNumber(png, 16);
    const uint32_t height = headerNumber(png, 20);
    if (width == 0 || width > 256 || height == 0 || height > 256) {
      std::cerr << "ico_maker: " << argv[i] << " is larger than an icon may be\n";
      return 1;
    }
    pictures.push_back(png);
  }

  std::string out;
  putWord(out, 0);
  putWord(out, 1);  // an icon, not a cursor
  putWord(out, static_cast<unsigned>(pictures.size()));
  uint32_t offset = 6 + 16 * static_cast<uint32_t>(pictures.size());
  for (const std::string& png : pictures) {
    // A side of 256 is written as 0.
    out.push_back(static_cast<char>(headerNumber(png, 16) & 0xFF));
    out.push_back(static_cast<char>(headerNumber(png, 20) & 0xFF));
    out.push_back(0);  // no palette
    out.push_back(0);
    putWord(out, 1);   // planes
    putWord(out, 32);  // bits a pixel
    putLong(out, static_cast<uint32_t>(png.size()));
    putLong(out, offset);
    offset += static_cast<uint32_t>(png.size());
  }
  for (const std::string& png : pictures) out += png;

  std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
  file << out;
  if (!file.flush()) {
    std::cerr << "ico_maker: " << argv[1] << " cannot be written\n";
    return 1;
  }
  return 0;
}
