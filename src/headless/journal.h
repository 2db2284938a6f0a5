// The journal of a window or page session: its recording, kept in the game directory's journal/
// as it is played, with marks of the slots it loaded and saved and of a city left unsaved, so
// that the next start can offer to replay it up to where it stopped.
//
// A journal is a replay script whose first line is kJournalHeader; its marks are comment lines,
// which a replay skips:
//   # version V                        the game that wrote it (a resume needs the same one)
//   # loaded N SIZE:CRC SIZE:CRC ...   slot N was loaded, its files then as listed (kSlotFiles
//                                      order, then the history file when there was one)
//   # saved N SIZE:CRC ...             slot N was saved, its files then as listed
// Beside the journal, "session-N.loadK/" keeps the files of its K-th load as they were loaded,
// so that a session that loaded a slot and later saved over it can still be resumed.
//   # changed                          the city differs from what was last saved or loaded
//   # end                              the session ended (without it: killed, crashed, cut off)
//   # end quit                         ... by the game's quit command: nothing to offer back
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "headless/script.h"

namespace qv {

inline constexpr std::string_view kJournalHeader = "# quelvarion journal 1";
constexpr size_t kKeptJournals = 20;
constexpr uintmax_t kKeptJournalBytes = uintmax_t{50} << 20;

// <game directory>/journal
std::filesystem::path journalDirectory(const std::filesystem::path& gameDirectory);

// The journals there, oldest first (by the number in their names: "session-000042.txt").
std::vector<std::filesystem::path> listJournals(const std::filesystem::path& gameDirectory);

// Makes room and names the next journal: the oldest journals are removed until, with the new
// one, at most kKeptJournals remain and those kept take at most kKeptJournalBytes. Creates the
// directory when it is missing. Empty when it cannot be made (a read-only game directory).
std::filesystem::path nextJournalPath(const std::filesystem::path& gameDirectory);

// What the marks of a journal say.
struct JournalMarks {
  bool header = false;  // the first line is kJournalHeader
  std::string version;  // as the version mark gives it; empty without one
  bool ended = false;
  // Whether the city was left differing from its last save or load: the last of the marks
  // loaded, saved and changed is a changed.
  bool unsaved = false;
  struct Loaded {
    int slot = 0;
    std::string files;          // "SIZE:CRC SIZE:CRC ..." as written
    bool afterOwnSave = false;  // the journal saved this slot before: the replay writes it again
    int index = 0;              // the K of its copy, 1 for the session's first load
  };
  std::vector<Loaded> loads;
  std::map<int, std::string> lastSaved;  // each slot saved: its files after its last save
};
JournalMarks readMarks(std::string_view text);

// What the game directory's slot holds now, as a loaded mark lists it; empty for an empty slot.
std::string slotFingerprint(const std::filesystem::path& gameDirectory, int slot);

// Where the files of a journal's K-th load are kept.
std::filesystem::path loadCopyPath(const std::filesystem::path& journal, int index);

// A slot to put back as the journal loaded it before the replay: the session saved over it.
struct SlotToRestore {
  int slot = 0;
  std::filesystem::path copy;  // a directory holding the slot's files as they were loaded
};

// A journal ready to resume: its script, or the line that says why it cannot be.
struct ResumeJournal {
  std::filesystem::path path;
  std::optional<Script> script;
  std::string refusal;  // empty when the script is there
  std::vector<SlotToRestore> restores;
};

// The game's version, as a journal's version mark gives it.
std::string_view gameVersion();

// The last journal, when it left a city unsaved (without `always`, nothing otherwise); checked
// in full: a journal that is not whole (a bad line, no header), written by another version of
// the game (whose play may differ) or that loaded a slot since changed is refused with its
// reason.
std::optional<ResumeJournal> lastUnsavedJournal(const std::filesystem::path& gameDirectory,
                                                bool always);

}  // namespace qv
