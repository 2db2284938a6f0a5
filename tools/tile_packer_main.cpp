// tile_packer: reads the tile picture text and writes QVCHR.DAT, optionally with review pictures.
//   tile_packer <tiles.txt> <QVCHR.DAT> [--sheet <contact-sheet.png>] [--mock-city <city.png>]
#include <iostream>
#include <string>

#include "tile_packer/contact_sheet.h"
#include "tile_packer/tile_patterns.h"
#include "tile_packer/tile_text.h"

namespace {

// Status 2 marks a wrong command line; failures to read or write return 1.
int usage() {
  std::cerr << "usage: tile_packer <tiles.txt> <QVCHR.DAT> [--sheet <contact-sheet.png>]"
               " [--mock-city <city.png>]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::string textPath, outPath, sheetPath, cityPath;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // The option takes the next argument whatever it looks like. As the last argument it has no
    // value, matches none of the branches and ends in the usage message.
    if ((arg == "--sheet" || arg == "--mock-city") && i + 1 < argc) {
      (arg == "--sheet" ? sheetPath : cityPath) = argv[++i];
    } else if (!arg.starts_with("--") && textPath.empty()) {
      textPath = arg;
    } else if (!arg.starts_with("--") && outPath.empty()) {
      outPath = arg;
    } else {
      return usage();
    }
  }
  if (textPath.empty() || outPath.empty()) return usage();

  const qv::TileTextResult parsed = qv::readTileFile(textPath);
  if (!parsed.ok()) {
    std::cerr << qv::describe(parsed.error, textPath) << "\n";
    return 1;
  }

  const std::vector<uint16_t> patterns = qv::packTilePatterns(*parsed.tiles);
  // The packed file is written before the review pictures, so when a picture fails the program
  // returns 1 with this file already in place.
  if (!qv::writeBytes(outPath, qv::tilePatternFile(patterns))) {
    std::cerr << outPath << ": cannot be written\n";
    return 1;
  }
  // The path is tested first, so the sheet is rendered only when asked for. It is drawn from the
  // same buffer that was just written.
  if (!sheetPath.empty() &&
      !qv::writePicture(sheetPath, qv::renderContactSheet(*parsed.tiles, patterns))) {
    std::cerr << sheetPath << ": cannot be written\n";
    return 1;
  }
  if (!cityPath.empty() && !qv::writePicture(cityPath, qv::renderMockCity(patterns))) {
    std::cerr << cityPath << ": cannot be written\n";
    return 1;
  }
  return 0;
}
