// The page in a real browser: each call goes to page_library.js. Events come as plain records
// with their text beside them; frames go as RGBA bytes, as the canvas takes them.
#include "page/browser_page.h"

#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/screen.h"

namespace {

// One event as the page's script writes it into memory.
struct RawEvent {
  // The script fills this record by position, so order and widths are fixed: eight 32-bit fields
  // take bytes 0 to 31, and time starts at byte 32 with no padding between.
  int32_t kind;
  int32_t button;
  int32_t key;
  int32_t flags;  // 1 composing, 2 repeat, 4 hidden
  int32_t scale;
  int32_t request;
  int32_t value;
  // Length in bytes of the text in the separate buffer; 0 for an event without text.
  int32_t textBytes;
  double time;
  double x;
  double y;
  double width;
  double height;
};

// Bytes of text one event can bring; nextEvent keeps a buffer of this size on its stack and tells
// the script its room.
constexpr int kTextRoom = 1024;

}  // namespace

extern "C" {
// C linkage keeps these names unmangled, so they link to the script's functions by name.
double qv_now();
void qv_wait(double deadline);
int qv_next_event(RawEvent* event, char* text, int room);
void qv_present(const uint32_t* rgba);
void qv_set_pointer(const uint32_t* picture, int width, int height);
void qv_set_entry(int active, int x, int y, int w, int h);
void qv_beep();
void qv_expose(const void* status, const char* layout);
int qv_start_pace();
int qv_mount(const char* directory);
int qv_sync();
void qv_report(int ok, const char* message);
void qv_offer_slot(int slot, const char* paths);
void qv_ended(int status);
void qv_show_help(const uint32_t* rgba);
int qv_language(char* code, int room);
void qv_offer_languages(const char* list, const char* current);
void qv_offer_help(int pages);
void qv_toggle_mute();
int qv_fast_forward();
int qv_ask(const char* question);
}

namespace qv {

double BrowserPage::now() {
  return qv_now();
}

void BrowserPage::wait(double deadline) {
  qv_wait(deadline);
}

bool BrowserPage::nextEvent(PageEvent& event) {
  RawEvent raw{};
  char text[kTextRoom];
  if (!qv_next_event(&raw, text, kTextRoom)) return false;
  // WebHost::pollEvents passes the same object for every event, so it goes back to its defaults
  // before being filled.
  event = PageEvent{};
  // The script's numbers must follow the order of PageEvent::Kind: 0 is kNone, 1 kPointerMove.
  event.kind = static_cast<PageEvent::Kind>(raw.kind);
  event.time = raw.time;
  event.x = raw.x;
  event.y = raw.y;
  event.width = raw.width;
  event.height = raw.height;
  event.button = raw.button;
  event.key = raw.key;
  event.composing = (raw.flags & 1) != 0;
  event.repeat = (raw.flags & 2) != 0;
  event.hidden = (raw.flags & 4) != 0;
  event.scale = raw.scale;
  event.request = raw.request;
  event.value = raw.value;
  // Taken by count, so the text needs no closing zero byte.
  event.text.assign(text, static_cast<size_t>(raw.textBytes));
  return true;
}

namespace {

// 0xFFRRGGBB words to the canvas's R, G, B, A bytes (the machine is little-endian).
void toCanvasBytes(std::span<const uint32_t> frame, std::vector<uint32_t>& rgba) {
  // The caller's buffer is reused, so frames of the same size allocate only once.
  rgba.resize(frame.size());
  for (size_t i = 0; i < frame.size(); ++i) {
    const uint32_t p = frame[i];
    // Green stays, red and blue change places, and alpha is forced opaque: 0xFF112233 becomes
    // 0xFF332211, which lies in memory as 11 22 33 FF.
    rgba[i] = 0xFF000000u | (p & 0x0000FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
  }
}

// 0xAARRGGBB words to R, G, B, A bytes, the alpha kept.
std::vector<uint32_t> argbToCanvasBytes(std::span<const uint32_t> picture) {
  std::vector<uint32_t> rgba(picture.size());
  for (size_t i = 0; i < picture.size(); ++i) {
    const uint32_t p = picture[i];
    // Alpha and green stay in place: 0x80112233 becomes 0x80332211, and a see-through 0 stays 0.
    rgba[i] = (p & 0xFF00FF00u) | (p >> 16 & 0xFFu) | (p & 0xFFu) << 16;
  }
  return rgba;
}

}  // namespace

void BrowserPage::present(std::span<const uint32_t> frame) {
  toCanvasBytes(frame, rgba_);
  qv_present(rgba_.data());
}

// The converted picture is a temporary, freed once the call returns, so the script must have taken
// its pixels by then. A null pointer puts the overlay away.
void BrowserPage::showHelp(std::span<const uint32_t> picture) {
  if (picture.empty()) {
    qv_show_help(nullptr);
    return;
  }
  // With its alpha kept: the pause mark leaves the game's picture showing round it.
  qv_show_help(argbToCanvasBytes(picture).data());
}

void BrowserPage::setPointer(std::span<const uint32_t> picture, int width, int height) {
  const std::vector<uint32_t> rgba = argbToCanvasBytes(picture);
  // An empty picture sends size 0 x 0 whatever the arguments, which means no pointer.
  qv_set_pointer(rgba.data(), picture.empty() ? 0 : width, picture.empty() ? 0 : height);
}

void BrowserPage::setEntry(bool active, const CellRect& cell) {
  qv_set_entry(active ? 1 : 0, cell.x, cell.y, cell.w, cell.h);
}

void BrowserPage::beep() {
  qv_beep();
}

void BrowserPage::toggleMute() {
  qv_toggle_mute();
}

// The script gets the address of the live status, not a snapshot, so the object must stay where it
// is while the page reads it.
void BrowserPage::expose(const PageStatus& status) {
  // The page reads each field by name at its place, so the two sides never disagree on layout.
  std::string layout;
  const auto field = [&](const char* name, size_t offset, const char* type) {
    // Builds entries such as "samples:f64:0,frameSample:f64:8,", each closed by a comma, the last
    // one too.
    layout += std::string(name) + ':' + type + ':' + std::to_string(offset) + ',';
  };
// The name serves as both text and member, so a misspelt one does not compile. The type is written
// by hand and must match the declaration: f64 for double, i32 for int32_t. A new PageStatus field
// reaches the page only with a line here.
#define QV_FIELD(name, type) field(#name, offsetof(PageStatus, name), type)
  QV_FIELD(samples, "f64");
  QV_FIELD(frameSample, "f64");
  QV_FIELD(frames, "f64");
  QV_FIELD(pointerX, "i32");
  QV_FIELD(pointerY, "i32");
  QV_FIELD(buttons, "i32");
  QV_FIELD(presses, "i32");
  QV_FIELD(releases, "i32");
  QV_FIELD(entryActive, "i32");
  QV_FIELD(entryRow, "i32");
  QV_FIELD(entryColumn, "i32");
  QV_FIELD(waitingForKey, "i32");
  QV_FIELD(pointerVisible, "i32");
  QV_FIELD(beeps, "i32");
  QV_FIELD(pace, "i32");
  QV_FIELD(granted, "i32");
  QV_FIELD(awaitingGrant, "i32");
  QV_FIELD(composing, "i32");
  QV_FIELD(hidden, "i32");
  QV_FIELD(helpPage, "i32");
  QV_FIELD(helpPages, "i32");
  QV_FIELD(ended, "i32");
  QV_FIELD(endStatus, "i32");
  QV_FIELD(paused, "i32");
  QV_FIELD(longPresses, "i32");
  QV_FIELD(fastForward, "i32");
#undef QV_FIELD
  qv_expose(&status, layout.c_str());
}

int pageStartPace() {
  return qv_start_pace();
}

int pageFastForward() {
  return qv_fast_forward();
}

std::string pageLanguage() {
  char code[16];
  // The result is the byte count written, at most the 16 offered; 0 gives the empty string.
  const int length = qv_language(code, sizeof code);
  return std::string(code, static_cast<size_t>(length));
}

void offerLanguages(const std::vector<std::pair<std::string, std::string>>& languages,
                    std::string_view current) {
  std::string list;
  // One "code|name" line per language, so neither part may contain a newline, nor the code a bar.
  for (const auto& [code, name] : languages) list += code + '|' + name + '\n';
  qv_offer_languages(list.c_str(), std::string(current).c_str());
}

bool mountGameDirectory(const char* directory) {
  return qv_mount(directory) != 0;
}

bool syncGameDirectory() {
  return qv_sync() != 0;
}

void reportToPage(bool ok, std::string_view message) {
  // A string_view need not end in a zero byte; the copy adds one and lasts until the call returns.
  qv_report(ok ? 1 : 0, std::string(message).c_str());
}

void offerSlotFiles(int slot, const std::vector<std::string>& paths) {
  std::string joined;
  // Every path ends with a newline, the last included.
  for (const std::string& path : paths) joined += path + '\n';
  qv_offer_slot(slot, joined.c_str());
}

void announceEnd(int status) {
  qv_ended(status);
}

bool askOnPage(std::string_view question) {
  return qv_ask(std::string(question).c_str()) != 0;
}

void offerHelp(int pages) {
  qv_offer_help(pages);
}

}  // namespace qv
