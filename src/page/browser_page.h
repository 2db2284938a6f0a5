// The page in a real browser, through the functions of page_library.js.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "page/page.h"

namespace qv {

class BrowserPage : public Page {
 public:
  double now() override;
  void wait(double deadline) override;
  bool nextEvent(PageEvent& event) override;
  void present(std::span<const uint32_t> frame) override;
  void setPointer(std::span<const uint32_t> picture, int width, int height) override;
  void setEntry(bool active, const CellRect& cell) override;
  void showHelp(std::span<const uint32_t> picture) override;
  void beep() override;
  void toggleMute() override;
  void expose(const PageStatus& status) override;

 private:
  std::vector<uint32_t> rgba_;
};

// The pace the page was opened with (its address's `pace`), 60 by default.
int pageStartPace();
// Tab's fast-forward factor the page asks for (its address's `fast_forward`), 0 for the default.
int pageFastForward();
// The language the page asks for ("ja", "en", or empty for the game's default).
std::string pageLanguage();
// Offers the languages (code and own name of each) on the page, `current` chosen.
void offerLanguages(const std::vector<std::pair<std::string, std::string>>& languages,
                    std::string_view current);
// Offers the help on the page, when it has `pages` pages.
void offerHelp(int pages);

// The game directory: the browser's lasting storage mounted at `directory` and read in. False
// when the browser keeps nothing (the game then runs on files that last only the visit).
bool mountGameDirectory(const char* directory);
// Writes the game directory out to the browser's storage; false when that fails.
bool syncGameDirectory();

// Tells the page how an export or import went: `ok`, with a line for the player.
void reportToPage(bool ok, std::string_view message);
// Hands the page the four files of a slot, to be offered as a download.
void offerSlotFiles(int slot, const std::vector<std::string>& paths);
// Asks the player (UTF-8) before the game starts: true for yes (OK), false for no (Cancel).
bool askOnPage(std::string_view question);
// The game has ended with `status`: the page says so.
void announceEnd(int status);

}  // namespace qv
