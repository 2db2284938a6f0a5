// Writes the seed files of the fuzz targets that come from our own writers: a slot saved by the
// storage code (whole, and as its single files) and QVCHR.DAT packed from the tile text.
//   fuzz_seeds <assets directory> <corpus directory>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "fuzz_support.h"
#include "model/city.h"
#include "platform/errors.h"
#include "platform/screen.h"
#include "platform/sjis.h"
#include "storage/slot_files.h"
#include "tile_packer/tile_patterns.h"
#include "tile_packer/tile_text.h"

namespace {

using namespace qv;
namespace fs = std::filesystem;

using fuzz::fileBytes;

void writeAll(const fs::path& path, std::string_view bytes) {
  fs::create_directories(path.parent_path());
  fuzz::putFile(path, bytes);
}

// A small town on the start map: a road, zones at several levels, a plant, values in every
// plane, and the balances a running city has (negative, large, fractional).
void buildTown(City& city, ViewState& view) {
  prepareStartMap(city);
  applyNewCityValues(city, view);
  city.cityName = toSjis(" ＮＥＷ　ＣＩＴＹ");
  for (int x = 10; x < 40; ++x) city.cityMap.at(x, 20, 0) = 2;
  for (int i = 0; i < 24; ++i) {
    const int x = 12 + i, y = 21 + i % 3;
    city.cityMap.at(x, y, 0) = static_cast<int16_t>(4 + i % 15);
    city.cityMap.at(x, y, 1) = static_cast<int16_t>(10 * i - 40);
    city.fieldMap.at(x, y, 0) = static_cast<int16_t>(i);
    city.fieldMap.at(x, y, 1) = static_cast<int16_t>(-i);
  }
  city.cityMap.at(60, 60, 0) = 33;
  city.funds = 12345678;
  city.population = 1520;
  city.powerBalance = -40;
  city.waterBalance = 0.5f;
  city.monthlyIncome = -150;
  city.year = 2003;
  city.month = 12;
  city.day = 30;
  city.waitFactor = 20;
  view.viewX = 85;
  view.viewY = 89;
  view.frameX = 512 + 85;
  view.frameY = 48 + 89;
}

// The mini-map as a save captures it: the island on the sea, a road across.
std::vector<uint16_t> miniMapImage() {
  auto screen = std::make_unique<Screen>();
  screen->fillBox({0, 0}, {111, 111}, 1);
  screen->fillBox({4, 4}, {107, 107}, 2);
  screen->drawLine({10, 20}, {39, 20}, 8);
  std::vector<uint16_t> image(kMiniMapWords, 0);
  screen->captureImage({0, 0}, {111, 111}, image, 0);
  return image;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <assets directory> <corpus directory>\n");
    return 2;
  }
  const fs::path assets = argv[1];
  const fs::path corpus = argv[2];
  try {
    fuzz::ScratchDirectory scratch("qv-fuzz", fuzz::ScratchDirectory::Place::Memory);
    auto city = std::make_unique<City>();
    ViewState view;
    buildTown(*city, view);
    const std::vector<uint16_t> miniMap = miniMapImage();
    saveSlot(scratch.path(), 1, *city, view, miniMap);

    std::vector<std::string> files;
    for (SlotFile file :
         {SlotFile::CityMap, SlotFile::FieldMap, SlotFile::MiniMap, SlotFile::Record}) {
      files.push_back(fileBytes(slotFilePath(scratch.path(), file, 1)));
    }
    writeAll(corpus / "slot_files" / "saved-town", fuzz::joinParts(files));
    // The slot shipped empty: its record has only the name and the marker 0.
    const std::string emptyRecord = fileBytes(assets / "QVSTA1.SAV");
    writeAll(corpus / "slot_files" / "empty-slot",
             fuzz::joinParts({files[0], files[1], files[2], emptyRecord}));

    writeAll(corpus / "block_file" / "QVLA1.SAV", files[0]);
    writeAll(corpus / "block_file" / "QVMA1.SAV", files[2]);
    writeAll(corpus / "save_record" / "QVSTA-town.SAV", files[3]);
    writeAll(corpus / "save_record" / "QVSTA-empty.SAV", emptyRecord);

    const TileTextResult tiles = parseTileText(fileBytes(assets / "tiles.txt"));
    if (!tiles.ok()) throw std::runtime_error(describe(tiles.error, "tiles.txt"));
    const std::vector<std::byte> patterns = tilePatternFile(packTilePatterns(*tiles.tiles));
    writeAll(corpus / "block_file" / "QVCHR.DAT",
             std::string_view(reinterpret_cast<const char*>(patterns.data()), patterns.size()));
    writeAll(corpus / "tile_text" / "tiles.txt", fileBytes(assets / "tiles.txt"));
  } catch (const FatalError& e) {
    std::fprintf(stderr, "fuzz_seeds: error %d\n", e.number);
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "fuzz_seeds: %s\n", e.what());
    return 1;
  }
  return 0;
}
