// icon_maker: the game's icon from its tile art, at every size of the desktop's icon theme and
// as a source file for the window.
//   icon_maker <tiles.txt> <tile type> <theme directory> <icon name> <window-icon.cpp>
// writes <theme directory>/<N>x<N>/apps/<icon name>.png for N = 16, 32, 48, 64, 128, 256.
//   icon_maker --page <tiles.txt> <tile type> <directory>
// writes the page's icons there: icon-32.png (its favicon), icon-192.png and icon-512.png.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "tile_packer/icon.h"
#include "tile_packer/tile_patterns.h"
#include "tile_packer/tile_text.h"

namespace {

// The tile patterns of `textPath`, or an empty list after saying why not.
std::vector<uint16_t> patternsOf(const std::string& textPath) {
  const qv::TileTextResult parsed = qv::readTileFile(textPath);
  if (!parsed.ok()) {
    std::cerr << qv::describe(parsed.error, textPath) << "\n";
    return {};
  }
  return qv::packTilePatterns(*parsed.tiles);
}

int pageIcons(const std::string& textPath, int type, const std::filesystem::path& directory) {
  const std::vector<uint16_t> patterns = patternsOf(textPath);
  if (patterns.empty()) return 1;
  std::error_code ignored;
  std::filesystem::create_directories(directory, ignored);
  for (int size : {32, 192, 512}) {
    const std::filesystem::path path = directory / ("icon-" + std::to_string(size) + ".png");
    if (!qv::writePicture(path, qv::tileIcon(patterns, type, size))) {
      std::cerr << path.string() << ": cannot be written\n";
      return 1;
    }
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc == 5 && std::string(argv[1]) == "--page") {
    const int type = std::atoi(argv[3]);
    if (type < 0 || type >= qv::kTypeCount) {
      std::cerr << "icon_maker: no tile type " << argv[3] << "\n";
      return 2;
    }
    return pageIcons(argv[2], type, argv[4]);
  }
  if (argc != 6) {
    std::cerr
        << "usage: icon_maker <tiles.txt> <tile type> <theme directory> <icon name>"
           " <window-icon.cpp>\n       icon_maker --page <tiles.txt> <tile type> <directory>\n";
    return 2;
  }
  const std::string textPath = argv[1];
  const int type = std::atoi(argv[2]);
  const fs::path theme = argv[3];
  const std::string name = argv[4];
  const fs::path source = argv[5];
  if (type < 0 || type >= qv::kTypeCount) {
    std::cerr << "icon_maker: no tile type " << argv[2] << "\n";
    return 2;
  }

  const std::vector<uint16_t> patterns = patternsOf(textPath);
  if (patterns.empty()) return 1;

  // The theme directory holds this icon alone, so that it can be installed whole.
  std::error_code ignored;
  fs::remove_all(theme, ignored);
  for (int size : qv::kIconSizes) {
    const std::string side = std::to_string(size);
    const fs::path path = theme / (side + "x" + side) / "apps" / (name + ".png");
    fs::create_directories(path.parent_path(), ignored);
    if (!qv::writePicture(path, qv::tileIcon(patterns, type, size))) {
      std::cerr << path.string() << ": cannot be written\n";
      return 1;
    }
  }
  const std::string made = qv::windowIconSource(
      qv::tileIcon(patterns, type, qv::kWindowIconSize),
      "tile " + std::to_string(type) + " of " + fs::path(textPath).filename().string());
  std::ofstream out(source, std::ios::binary | std::ios::trunc);
  out << made;
  if (!out) {
    std::cerr << source.string() << ": cannot be written\n";
    return 1;
  }
  return 0;
}
