// What the window prepares in its environment before SDL's video starts: where libX11 caches
// the compose table, and when the D-Bus library is kept from launching a session bus.
#include "window/desktop.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <optional>
#include <string>

#include "support/scratch_files.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

// The lookup keeps a reference to the map, so the map must outlive it; the tests pass maps held in
// their case tables. An absent name gives nullptr while a name set to "" gives an empty string, a
// difference the cases below rely on.
EnvironmentLookup lookupIn(const std::map<std::string, std::string>& values) {
  return [&values](const char* name) -> const char* {
    const auto found = values.find(name);
    return found == values.end() ? nullptr : found->second.c_str();
  };
}

TEST(DesktopTest, TheComposeTableIsCachedInTheUsersCacheUnlessLibX11CannotOrTheUserChose) {
  struct Case {
    const char* what;
    std::map<std::string, std::string> environment;
    fs::path cache;
    bool superuser;
    std::optional<fs::path> directory;
  };
  // The first row is the plain case: the cache directory with "compose" appended. Each later row
  // changes one thing from it (a variable already set, the superuser, an empty cache path, a '='
  // in the path) and expects no directory.
  const Case cases[] = {
      {"a user", {}, "/home/a/.cache/quelvarion", false, "/home/a/.cache/quelvarion/compose"},
      {"a place of the user's own",
       {{"XCOMPOSECACHE", "/c"}},
       "/home/a/.cache/quelvarion",
       false,
       std::nullopt},
      {"the superuser", {}, "/root/.cache/quelvarion", true, std::nullopt},
      {"no cache directory", {}, "", false, std::nullopt},
      {"a path libX11 would split", {}, "/home/a=b/.cache/quelvarion", false, std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(composeCacheFor(lookupIn(c.environment), c.cache, c.superuser), c.directory);
  }
}

TEST(DesktopTest, ASessionBusIsLaunchedOnlyWhereThereIsNoneAndIBusCouldBeReached) {
  const test::ScratchDirectory root("qv-desktop");
  const fs::path runtimeWithBus = root / "run-bus", runtimeWithout = root / "run-none";
  const fs::path ibusConfig = root / "config-ibus", emptyIbus = root / "config-empty";
  const fs::path home = root / "home";
  // Both runtime directories exist, and emptyIbus has the full ibus/bus path but no file in it, so
  // those rows turn on the missing file and not on a missing directory.
  for (const fs::path& d : {runtimeWithBus, runtimeWithout, emptyIbus / "ibus" / "bus",
                            ibusConfig / "ibus" / "bus", home / ".config" / "ibus" / "bus"}) {
    fs::create_directories(d);
  }
  // A plain empty file takes the place of the bus's socket; nothing listens on it, yet the row
  // using this directory expects the bus to count as present.
  test::putFile(runtimeWithBus / "bus", "");
  test::putFile(ibusConfig / "ibus" / "bus" / "machine-unix-0", "IBUS_ADDRESS=unix:abstract=x\n");
  test::putFile(home / ".config" / "ibus" / "bus" / "machine-unix-0", "IBUS_ADDRESS=x\n");

  struct Case {
    const char* what;
    std::map<std::string, std::string> environment;
    bool keep;
  };
  // In these rows keep is true where launching must be prevented. Each row sets at most one
  // variable, so the result has a single cause: the HOME row, for example, leaves XDG_CONFIG_HOME
  // unset to reach .config under the home. The relative "run-bus" names the directory that holds a
  // bus file, but without the scratch root in front of it, and is expected to count as no bus.
  const Case cases[] = {
      {"nothing at all", {}, true},
      {"a session bus named", {{"DBUS_SESSION_BUS_ADDRESS", "unix:path=/run/user/1/bus"}}, false},
      {"an empty address", {{"DBUS_SESSION_BUS_ADDRESS", ""}}, true},
      {"the user's bus in the runtime directory", {{"XDG_RUNTIME_DIR", runtimeWithBus}}, false},
      {"a runtime directory without a bus", {{"XDG_RUNTIME_DIR", runtimeWithout}}, true},
      {"a relative runtime directory", {{"XDG_RUNTIME_DIR", "run-bus"}}, true},
      {"IBus's address given", {{"IBUS_ADDRESS", "unix:abstract=/tmp/ibus"}}, false},
      {"IBus's address written under the configuration", {{"XDG_CONFIG_HOME", ibusConfig}}, false},
      {"IBus's address written under the home", {{"HOME", home}}, false},
      {"IBus's directory, empty", {{"XDG_CONFIG_HOME", emptyIbus}}, true},
      {"a home without IBus", {{"HOME", root / "nowhere"}}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(keepSessionBusFromLaunching(lookupIn(c.environment)), c.keep);
  }
}

}  // namespace
}  // namespace qv
