// The journal files: naming, keeping the last few, their marks, and the checks before a resume.
#include "headless/journal.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <system_error>

#include "platform/errors.h"
#include "storage/disk_files.h"
#include "storage/slot_commit.h"
#include "storage/slot_files.h"
#include "version.h"

namespace qv {

namespace {

// journalNumber and nextJournalPath both build on these two, so a name that is given out is also
// found again.
constexpr std::string_view kPrefix = "session-";
constexpr std::string_view kSuffix = ".txt";

// The number in a journal's name, or nothing for another file.
std::optional<uint64_t> journalNumber(const std::filesystem::path& path) {
  const std::string name = path.filename().string();
  // At least one character must stand between prefix and suffix: "session-.txt" has exactly 8 + 4
  // characters and is turned away.
  if (name.size() <= kPrefix.size() + kSuffix.size() || !name.starts_with(kPrefix) ||
      !name.ends_with(kSuffix)) {
    return std::nullopt;
  }
  const char* first = name.data() + kPrefix.size();
  const char* last = name.data() + name.size() - kSuffix.size();
  uint64_t number = 0;
  const auto [end, error] = std::from_chars(first, last, number);
  // The digits must fill the whole middle part: "session-12a.txt" stops at the a and is refused,
  // as is a number too large for 64 bits.
  if (error != std::errc() || end != last) return std::nullopt;
  return number;
}

// Cuts the first line off the front of text and returns it without its LF or CR LF. A last line
// with no LF is returned too and leaves text empty, which ends the loop in readMarks.
std::string_view nextLine(std::string_view& text) {
  const size_t end = text.find('\n');
  std::string_view line = text.substr(0, end);
  text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// What a power cut may leave: a last line written only in part. It is dropped, as the second it
// belonged to is what the journal may lose.
std::string_view wholeLines(std::string_view text) {
  const size_t end = text.rfind('\n');
  return end == std::string_view::npos ? std::string_view() : text.substr(0, end + 1);
}

}  // namespace

std::filesystem::path journalDirectory(const std::filesystem::path& gameDirectory) {
  return gameDirectory / "journal";
}

// Oldest first by number, not by name, so callers take back() as the newest. A journal directory
// that cannot be opened gives an empty list.
std::vector<std::filesystem::path> listJournals(const std::filesystem::path& gameDirectory) {
  std::vector<std::pair<uint64_t, std::filesystem::path>> found;
  std::error_code error;
  for (const auto& entry :
       std::filesystem::directory_iterator(journalDirectory(gameDirectory), error)) {
    if (const auto number = journalNumber(entry.path()); number && entry.is_regular_file(error)) {
      found.emplace_back(*number, entry.path());
    }
  }
  std::sort(found.begin(), found.end());
  std::vector<std::filesystem::path> paths;
  for (auto& [number, path] : found) paths.push_back(std::move(path));
  return paths;
}

// Chooses the name of the next journal and clears out old ones on the way; the file itself is not
// created here. An empty path means there is no directory to write in.
std::filesystem::path nextJournalPath(const std::filesystem::path& gameDirectory) {
  std::error_code error;
  const std::filesystem::path directory = journalDirectory(gameDirectory);
  std::filesystem::create_directories(directory, error);
  if (!std::filesystem::is_directory(directory, error)) return {};
  std::vector<std::filesystem::path> journals = listJournals(gameDirectory);
  // Taken before anything is removed, so the number stays above every journal found. The
  // dereference holds because listJournals keeps only names that journalNumber can read.
  const uint64_t number = journals.empty() ? 1 : *journalNumber(journals.back()) + 1;
  // Newest first, kept while both limits hold with the new one counted.
  uintmax_t kept = 0;
  // Starts at 1 for the journal about to be written, so at most kKeptJournals - 1 old ones stay.
  size_t keptCount = 1;
  for (auto it = journals.rbegin(); it != journals.rend(); ++it) {
    const uintmax_t size = std::filesystem::file_size(*it, error);
    // The error is tested first because a failed file_size returns a huge value that must not
    // enter the sum.
    if (!error && keptCount < kKeptJournals && kept + size <= kKeptJournalBytes) {
      kept += size;
      ++keptCount;
    } else {
      std::filesystem::remove(*it, error);
      // A journal's slot copies go with it. They are numbered from 1, and the search ends at the
      // first number that is not there.
      for (int index = 1; std::filesystem::exists(loadCopyPath(*it, index), error); ++index) {
        std::filesystem::remove_all(loadCopyPath(*it, index), error);
      }
    }
  }
  char name[32];
  std::snprintf(name, sizeof name, "%06llu", static_cast<unsigned long long>(number));
  return directory / (std::string(kPrefix) + name + std::string(kSuffix));
}

// One pass in file order, where later marks override earlier ones: "changed", "saved 1", "changed"
// ends with unsaved set, while "changed", "saved 1" ends with it clear.
JournalMarks readMarks(std::string_view text) {
  JournalMarks marks;
  marks.header = nextLine(text) == kJournalHeader;
  std::vector<int> saved;
  int loadsSeen = 0;
  while (!text.empty()) {
    std::string_view line = nextLine(text);
    // Anything else is left to parseScript.
    if (!line.starts_with("# ")) continue;
    line.remove_prefix(2);
    if (line.starts_with("version ")) {
      marks.version = std::string(line.substr(8));
    } else if (line == "changed") {
      marks.unsaved = true;
    } else if (line == "end" || line == "end quit") {
      // A plain "end" leaves unsaved as it was, so changes made before it can still be offered.
      marks.ended = true;
      // Quitting is the player's choice to leave the city as it is: nothing to offer back.
      if (line == "end quit") marks.unsaved = false;
    } else if (line.starts_with("saved ") || line.starts_with("loaded ")) {
      const bool load = line.starts_with("loaded ");
      line.remove_prefix(load ? 7 : 6);
      int slot = 0;
      const auto [end, error] = std::from_chars(line.data(), line.data() + line.size(), slot);
      // Without a readable slot number the mark is passed over whole: unsaved keeps its value and
      // the load is not counted.
      if (error != std::errc()) continue;
      marks.unsaved = false;
      // What follows the slot number is the fingerprint, less one space: "loaded 2 7:0000ABCD -"
      // gives slot 2 and "7:0000ABCD -".
      const std::string_view rest(end, line.data() + line.size() - end);
      const std::string files(rest.starts_with(' ') ? rest.substr(1) : rest);
      if (!load) {
        saved.push_back(slot);
        marks.lastSaved[slot] = files;
        continue;
      }
      JournalMarks::Loaded loaded;
      loaded.slot = slot;
      // Counts loads only, from 1; loadCopyPath turns this number into the name of the slot's
      // copy.
      loaded.index = ++loadsSeen;
      loaded.files = files;
      // True when an earlier line saved the same slot: the replay writes those files itself before
      // it loads them, so their present state does not matter.
      loaded.afterOwnSave = std::find(saved.begin(), saved.end(), slot) != saved.end();
      marks.loads.push_back(std::move(loaded));
    }
  }
  return marks;
}

// One item for each slot file in the order of kSlotFiles, size and checksum as "7:0000ABCD", or
// "-" for one that cannot be read. Fingerprints are compared as text, so changing this form makes
// the ones in existing journals differ.
std::string slotFingerprint(const std::filesystem::path& gameDirectory, int slot) {
  std::string text;
  for (SlotFile file : kSlotFiles) {
    std::vector<std::byte> bytes;
    try {
      bytes = readFileStart(slotFilePath(gameDirectory, file, slot), 1 << 20);
    } catch (const FatalError&) {
      text += text.empty() ? "-" : " -";
      continue;
    }
    const FileEntry entry = entryOf(bytes);
    char item[40];
    std::snprintf(item, sizeof item, "%s%llu:%08X", text.empty() ? "" : " ",
                  static_cast<unsigned long long>(entry.size), entry.crc);
    text += item;
  }
  return text;
}

// Load 2 of session-000007.txt gives session-000007.load2 beside it, a directory laid out like the
// game's own for slotFilePath.
std::filesystem::path loadCopyPath(const std::filesystem::path& journal, int index) {
  return journal.parent_path() / (journal.stem().string() + ".load" + std::to_string(index));
}

std::string_view gameVersion() {
  return QV_VERSION;
}

// Looks at the newest journal only. Nothing returned means nothing to offer; a refusal says why a
// resume is impossible; otherwise the script is set, with the slots to put back before it runs.
// With always set, a journal without unsaved changes is taken too, and a missing one is reported.
std::optional<ResumeJournal> lastUnsavedJournal(const std::filesystem::path& gameDirectory,
                                                bool always) {
  const std::vector<std::filesystem::path> journals = listJournals(gameDirectory);
  if (journals.empty()) {
    if (!always) return std::nullopt;
    ResumeJournal none;
    none.refusal = "there is no journal to resume in " + journalDirectory(gameDirectory).string();
    return none;
  }
  ResumeJournal resume;
  resume.path = journals.back();
  Script script = readScript(resume.path.string());
  if (!script.errors.empty() && script.errors.front().line == 0) {
    resume.refusal = "the journal " + resume.path.string() + " cannot be read";
    return resume;
  }
  std::string text;
  {
    std::vector<std::byte> bytes;
    try {
      bytes = readFileStart(resume.path, kLongestScriptBytes);
    } catch (const FatalError&) {
    }
    text.assign(reinterpret_cast<const char*>(bytes.data()), bytes.size());
  }
  const JournalMarks marks = readMarks(text);
  // Comes before the damage checks, so a journal with nothing unsaved is passed over without a
  // message.
  if (!always && !marks.unsaved) return std::nullopt;
  // Parsed again without a torn last line, which could otherwise count as an error and refuse the
  // whole journal.
  script = parseScript(wholeLines(text), resume.path.string());
  if (!marks.header || !script.errors.empty()) {
    const std::string where =
        script.errors.empty() ? "" : " (line " + std::to_string(script.errors.front().line) + ")";
    resume.refusal =
        "the journal " + resume.path.string() + " is damaged" + where + "; it is not resumed";
    return resume;
  }
  // A journal without a version mark passes this check.
  if (!marks.version.empty() && marks.version != gameVersion()) {
    resume.refusal = "the journal " + resume.path.string() + " was written by version " +
                     marks.version + " of the game, this is " + std::string(gameVersion()) +
                     "; it is not resumed";
    return resume;
  }
  // The replay gives the same city only if each load finds the files the session found.
  for (const JournalMarks::Loaded& load : marks.loads) {
    if (load.afterOwnSave) continue;
    const std::string now = slotFingerprint(gameDirectory, load.slot);
    if (now == load.files) continue;
    // Saved over by the session itself: the slot as it loaded it comes back first, and the
    // replay's save makes the slot what it is now again.
    const auto saved = marks.lastSaved.find(load.slot);
    const std::filesystem::path copy = loadCopyPath(resume.path, load.index);
    // Loaded as A and later saved as B: the slot must now be B and the copy still A, or the files
    // were changed by something else.
    if (saved != marks.lastSaved.end() && saved->second == now &&
        slotFingerprint(copy, load.slot) == load.files) {
      // Only the first such load of a slot sets what is put back.
      if (std::none_of(resume.restores.begin(), resume.restores.end(),
                       [&](const SlotToRestore& r) { return r.slot == load.slot; })) {
        resume.restores.push_back({load.slot, copy});
      }
      continue;
    }
    resume.refusal = "slot " + std::to_string(load.slot) + " has changed since the journal " +
                     resume.path.string() + " loaded it; it is not resumed";
    return resume;
  }
  // Set only after every check has passed, so a refusal carries no script.
  resume.script = std::move(script);
  return resume;
}

}  // namespace qv
