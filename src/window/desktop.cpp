// The Wayland client library prints "XDG_RUNTIME_DIR is invalid" when it is asked to connect
// without a runtime directory, and ALSA prints a dozen lines when there is no sound card: both
// are asked to do nothing they cannot do, so that a normal run leaves standard error clean.
#include "window/desktop.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <system_error>

#ifdef QV_HAVE_ALSA
#include <alsa/asoundlib.h>
#endif

#include "platform/os/system.h"
#include "window/window_icon.h"

namespace qv {

namespace {

bool absolutePath(const char* value) {
  return value && value[0] == '/';
}

bool nonEmpty(const char* value) {
  return value && *value;
}

// The directory under the user's configuration, as the D-Bus clients of the desktop find it.
std::filesystem::path configHome(const EnvironmentLookup& environment) {
  if (const char* config = environment("XDG_CONFIG_HOME"); absolutePath(config)) return config;
  if (const char* home = environment("HOME"); nonEmpty(home)) {
    return std::filesystem::path(home) / ".config";
  }
  return {};
}

bool hasEntries(const std::filesystem::path& directory) {
  std::error_code error;
  return !directory.empty() && std::filesystem::directory_iterator(directory, error) !=
                                   std::filesystem::directory_iterator();
}

// As the client library decides: a socket handed over, an absolute display path, or a
// display name under an absolute runtime directory.
bool waylandReachable() {
  return environmentValue("WAYLAND_SOCKET") || absolutePath(environmentValue("WAYLAND_DISPLAY")) ||
         absolutePath(environmentValue("XDG_RUNTIME_DIR"));
}

// Drivers that show nothing; the host refuses them unless asked for by name.
bool showsNothing(std::string_view driver) {
  return driver == "offscreen" || driver == "dummy" || driver == "evdev";
}

#ifdef QV_HAVE_ALSA
void dropAlsaLine(const char*, int, const char*, int, const char*, ...) {}
#endif

}  // namespace

std::optional<std::filesystem::path> composeCacheFor(const EnvironmentLookup& environment,
                                                     const std::filesystem::path& cache,
                                                     bool superuser) {
  if (environment("XCOMPOSECACHE") || superuser || cache.empty()) return std::nullopt;
  const std::filesystem::path directory = cache / "compose";
  if (directory.string().find('=') != std::string::npos) return std::nullopt;
  return directory;
}

bool keepSessionBusFromLaunching(const EnvironmentLookup& environment) {
  if (nonEmpty(environment("DBUS_SESSION_BUS_ADDRESS"))) return false;
  std::error_code error;
  if (const char* runtime = environment("XDG_RUNTIME_DIR");
      absolutePath(runtime) &&
      std::filesystem::exists(std::filesystem::path(runtime) / "bus", error)) {
    return false;
  }
  if (nonEmpty(environment("IBUS_ADDRESS"))) return false;
  const std::filesystem::path config = configHome(environment);
  return config.empty() || !hasEntries(config / "ibus" / "bus");
}

namespace {

// The compose table's cache lives in a directory of the user's that no one else may write,
// as libX11 demands.
void cacheComposeTable(const std::filesystem::path& cache) {
  const std::optional<std::filesystem::path> directory =
      composeCacheFor(environmentValue, cache, runsAsSuperuser());
  if (!directory) return;
  if (makePrivateDirectory(*directory) == 0) SDL_setenv("XCOMPOSECACHE", directory->string().c_str(), 0);
}

}  // namespace

bool startVideo(const std::filesystem::path& cache) {
  cacheComposeTable(cache);
  // An address that names no transport: the library reports the bus missing at once.
  if (keepSessionBusFromLaunching(environmentValue)) {
    SDL_setenv("DBUS_SESSION_BUS_ADDRESS", "disabled:", 1);
  }
  SDL_setenv("SDL_VIDEO_X11_WMCLASS", QV_APP_ID, 0);
  SDL_setenv("SDL_VIDEO_WAYLAND_WMCLASS", QV_APP_ID, 0);
  SDL_SetHint(SDL_HINT_APP_NAME, "QUELVARION");
  if (environmentValue("SDL_VIDEODRIVER") || waylandReachable()) {
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  // SDL's own order, less Wayland and the drivers that show nothing.
  bool started = false;
  for (int i = 0; i < SDL_GetNumVideoDrivers() && !started; ++i) {
    const std::string_view driver = SDL_GetVideoDriver(i);
    if (driver == "wayland" || showsNothing(driver)) continue;
    SDL_SetHint(SDL_HINT_VIDEODRIVER, driver.data());
    started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  if (!started) SDL_SetError("none was found");
  return started;
}

void quietenSoundLibrary() {
#ifdef QV_HAVE_ALSA
  snd_lib_error_set_handler(dropAlsaLine);
#endif
}

void sayNoSound() {
  std::fprintf(stderr, "quelvarion: no sound (%s); the game runs silently\n", SDL_GetError());
}

void setWindowIcon(SDL_Window* window) {
  // SDL only reads the pixels: it copies them into the window system's own icon.
  SDL_Surface* icon = SDL_CreateRGBSurfaceWithFormatFrom(
      const_cast<uint32_t*>(kWindowIconPixels), kWindowIconSide, kWindowIconSide, 32,
      kWindowIconSide * 4, SDL_PIXELFORMAT_ARGB8888);
  if (!icon) return;
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace qv
