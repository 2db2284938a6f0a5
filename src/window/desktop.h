// The window's place on the desktop: the name the desktop knows the game by, its icon, and the
// system libraries behind SDL kept from printing on standard error and from counting as the
// program's own leaks.
#pragma once

#include <SDL.h>

#include <filesystem>
#include <functional>
#include <optional>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define QV_LEAK_CHECKS 1
#endif

namespace qv {

// Starts SDL's video under the desktop entry's name (the X11 window class, the Wayland
// application id; a name the user set in the environment stays). A display server that this
// environment cannot reach is not tried, since its client library would print a line about
// it. Before that the environment is prepared as the two functions below decide, `cache`
// being the user's cache directory for the game. False when no driver starts.
bool startVideo(const std::filesystem::path& cache);

// Looks up an environment variable; null when it is not set.
using EnvironmentLookup = std::function<const char*(const char*)>;

// Where libX11 is to keep the compose table it compiles from the locale's text (half of SDL's
// start-up time otherwise), or nothing: the user named a place (XCOMPOSECACHE), libX11 keeps
// none for the superuser, or the path cannot be named (libX11 splits the variable at '=').
std::optional<std::filesystem::path> composeCacheFor(const EnvironmentLookup& environment,
                                                     const std::filesystem::path& cache,
                                                     bool superuser);

// Whether the D-Bus library is to be kept from launching a session bus: with none to be
// found, it would start one for the display the first time SDL asks for it, and leave it
// running. SDL finds nothing there but its way to the IBus input method, so a bus may still be
// launched where IBus could be reached (its address given, or written by its daemon).
bool keepSessionBusFromLaunching(const EnvironmentLookup& environment);

// Before SDL's audio starts: the sound library's own lines (ALSA on a machine without a sound
// card) are dropped, for SDL reports the failure itself.
void quietenSoundLibrary();

// One line on standard error: there is no sound, and the game goes on without it.
void sayNoSound();

// Puts the game's icon on the window.
void setWindowIcon(SDL_Window* window);

// The libraries behind SDL (D-Bus, the GL driver, the sound servers' clients, SDL's own storage
// for a thread it did not start) keep allocations for the life of the process; in a
// leak-checked build those are not reported as the program's own. It holds for the thread
// that makes it.
struct IgnoreSystemLeaks {
#ifdef QV_LEAK_CHECKS
  IgnoreSystemLeaks() {
    __lsan_disable();
  }
  ~IgnoreSystemLeaks() {
    __lsan_enable();
  }
#else
  IgnoreSystemLeaks() {}
#endif
  IgnoreSystemLeaks(const IgnoreSystemLeaks&) = delete;
  IgnoreSystemLeaks& operator=(const IgnoreSystemLeaks&) = delete;
};

}  // namespace qv
