// The desktop edition: settings, the window, its help pages and notices, the fast-forward stop,
// and the window's state written back when the game ends.
#include "window/window_edition.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <iostream>
#include <memory>
#include <optional>
#include <string>

#include "headless/journal.h"
#include "headless/session_journal.h"
#include "launch/settings.h"
#include "launch/window_choices.h"
#include "model/game.h"
#include "model/texts.h"
#include "platform/errors.h"
#include "platform/printable_text.h"
#include "platform/sjis.h"
#include "screen/help.h"
#include "screen/history_chart.h"
#include "screen/needs_view.h"
#include "window/sdl_host.h"

namespace qv {

namespace {

constexpr int kNoDisplayStatus = 1;

// Fast-forward left on must not run the city into the calendar's end (the year after 32767
// overflows and ends the game): it stops once the year reaches this, as a safety. The window
// asks before every sample while fast-forwarding, and a pass moves the calendar a day at most,
// so the city is in this very year when it stops.
constexpr int16_t kFastForwardLastYear = 32000;

WindowOptions windowOptions(const WindowChoices& choices, const std::filesystem::path& dir,
                            const std::filesystem::path& cache) {
  WindowOptions options;
  static_cast<WindowChoices&>(options) = choices;
  options.gameDirectory = dir;
  options.cacheDirectory = cache;
  return options;
}

// What the player changed with the keys, and the window's size, for the next start.
void keepWindowSettings(const SdlHost& window, const std::filesystem::path& file,
                        const Settings& settings, const WindowChoices& opened) {
  const WindowState state = window.windowState();
  const auto changes =
      settingsToKeep(settings, opened, {state.fullscreen, state.muted, state.width, state.height});
  std::string error;
  if (!changes.empty() && !writeSettings(file, changes, error)) {
    std::cerr << printableText("quelvarion: the settings are not kept: " + error) << '\n';
  }
}

// The last session, when it left its city unsaved (or with --resume, whatever it left): asked
// about before the title, then replayed first. One that cannot be resumed is told and left.
void offerResume(const CommandLine& options, const TextSet& texts,
                 const std::filesystem::path& gameDirectory, SdlHost& window, SessionFiles& files) {
  std::optional<ResumeJournal> last = lastUnsavedJournal(gameDirectory, options.resume);
  if (!last) return;
  if (!last->script) {
    std::cerr << "quelvarion: " << last->refusal << '\n';
    window.tellNotice(toSjis(texts[TextId::resumeRefused]));
    return;
  }
  TextPage question;
  question.rows = {"",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "",
                   "  " + toSjis(texts[TextId::resumeQuestion]),
                   "",
                   "  " + toSjis(texts[TextId::resumeQuestionMore]),
                   "",
                   "",
                   "  " + toSjis(texts[TextId::resumeKeys])};
  if (options.resume || window.ask(question)) {
    files.resume = std::move(last->script);
    files.resumeRestores = last->restores;
  }
}

// Closing the window asks first when the city changed since it was last saved or loaded (as a
// save holds it); before any save or load, once a city has run at all, so that the title and
// the naming of a new city close at once.
void watchForUnsavedCity(SdlHost& window, Game& game) {
  auto kept = std::make_shared<std::optional<City>>();
  game.slotDone = [kept, &game, before = std::move(game.slotDone)](int slot, bool saved) {
    if (before) before(slot, saved);
    *kept = game.city;
  };
  window.setCloseQuestion([kept, &game] {
    return kept->has_value() ? !sameSavedCity(game.city, **kept) : game.passes > 0;
  });
}

}  // namespace

int runWindowEdition(const CommandLine& options, SessionFiles& files,
                     const std::filesystem::path& gameDirectory,
                     const std::filesystem::path& settingsPath,
                     const std::filesystem::path& cache) {
  const Settings settings = readSettings(settingsPath, std::cerr);
  const WindowChoices opened = chooseWindow(options, settings);
  const TextSet& texts = chooseTexts(options, settings, processEnvironment());
  std::unique_ptr<SdlHost> window;
  try {
    window = std::make_unique<SdlHost>(windowOptions(opened, gameDirectory, cache));
  } catch (const DisplayUnavailable& failure) {
    // Kept out of its directory, the game says that first, window or not.
    if (files.directoryHeldBy) return playSession(files, gameDirectory, texts, {}, std::cerr);
    std::cerr << "quelvarion: no window can be opened (" << failure.reason
              << "); to run without one: quelvarion --headless --script FILE [--dir DIR]\n";
    return kNoDisplayStatus;
  }
  if (options.verbose) std::cerr << "quelvarion: drawing: " << window->drawing() << '\n';
  window->setHelpPages(helpPages(texts));
  window->setNotices(windowNotices(texts));
  // However the game ends (the quit command, closing the window, a fatal error).
  struct KeepSettings {
    const std::function<void()> keep;
    ~KeepSettings() { keep(); }
  } keepSettings{[&] { keepWindowSettings(*window, settingsPath, settings, opened); }};

  SdlHost* shown = window.get();
  // A replay in the window is a file already: it is neither asked about nor journaled, but
  // --resume --script FILE plays FILE after the journal.
  // A game kept out of the directory reads no journal there and starts none: they are the
  // running game's.
  const bool held = files.directoryHeldBy.has_value();
  if (!held && (options.script.empty() || options.resume)) {
    try {
      offerResume(options, texts, gameDirectory, *shown, files);
    } catch (const ProgramEnd& end) {
      return end.status;  // the window closed while it asked
    }
  }
  if (!held && options.script.empty()) files.journal = nextJournalPath(gameDirectory);
  SessionDisplay display;
  display.host = shown;
  display.showScriptedPointer = [shown](const MouseSample& s) { shown->showScriptedPointer(s); };
  display.resumeProgress = [shown, label = toSjis(texts[TextId::resumeReplaying]),
                            start = std::chrono::steady_clock::now()](int64_t done, int64_t total) {
    const auto elapsed = std::chrono::steady_clock::now() - start;
    if (done < total && elapsed > std::chrono::milliseconds(500)) {
      shown->showProgress(label, static_cast<double>(done) / static_cast<double>(total));
    }
  };
  display.gameMade = [shown, &texts](Game& game) {
    shown->setHistory([&game] { return historyPageCount(game.history); },
                      [&game, &texts](std::span<uint32_t> frame, int page) {
                        drawHistoryChart(frame, game.history, texts, game.city.cityName, page,
                                         true);
                      });
    shown->setFastForwardStop([&game] { return game.city.year >= kFastForwardLastYear; });
    watchForUnsavedCity(*shown, game);
    shown->setNeedsView([&game](std::span<uint32_t> frame, std::optional<Point> pointer) {
      drawNeedsView(frame, game, pointer);
    });
  };
  return playSession(files, gameDirectory, texts, display, std::cerr);
}

}  // namespace qv
