// A small program for the crash tests: it saves a sample city into a slot, or lists the three
// slots (which repairs them), so that a test can kill it at any system call and look at what
// it left on the disk.
//
//   slot_crash_helper save DIR SLOT SEED
//   slot_crash_helper list DIR
#include <cstdio>
#include <string>

#include "platform/errors.h"
#include "storage/sample_city.h"
#include "storage/slot_files.h"

int main(int argc, char** argv) {
  using namespace qv;
  const std::string command = argc > 1 ? argv[1] : "";
  try {
    if (command == "save" && argc == 5) {
      const test::Sample s = test::sampleCity(std::stoi(argv[4]));
      saveSlot(argv[2], std::stoi(argv[3]), s.city, s.view, s.miniMap, &s.history);
      return 0;
    }
    if (command == "list" && argc == 3) {
      for (int slot = 1; slot <= kSlotCount; ++slot) listedSlot(argv[2], slot);
      return 0;
    }
  } catch (const FatalError& error) {
    std::fprintf(stderr, "slot_crash_helper: error %d %s\n", error.number, error.path.c_str());
    return 1;
  }
  std::fprintf(stderr, "usage: slot_crash_helper save DIR SLOT SEED | list DIR\n");
  return 2;
}
