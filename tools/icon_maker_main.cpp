// icon_maker: the game's icon from its tile art, at every size of the desktop's icon theme and
// as a source file for the window.
//   icon_maker <tiles.txt> <tile type> <theme directory> <icon name> <window-icon.cpp>
// writes <theme directory>/<N>x<N>/apps/<icon name>.png for N = 16, 32, 48, 64, 128, 256.
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>

#include "tile_packer/icon.h"
#include "tile_packer/tile_patterns.h"
#include "tile_packer/tile_text.h"

int main(int argc, char** argv) {
  namespace fs = std::filesystem;
  if (argc != 6) {
    std::cerr << "usage: icon_maker <tiles.txt> <tile type> <theme directory> <icon name>"
                 " <window-icon.cpp>\n";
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

  const qv::TileTextResult parsed = qv::readTileFile(textPath);
  if (!parsed.ok()) {
    std::cerr << qv::describe(parsed.error, textPath) << "\n";
    return 1;
  }
  const std::vector<uint16_t> patterns = qv::packTilePatterns(*parsed.tiles);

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
