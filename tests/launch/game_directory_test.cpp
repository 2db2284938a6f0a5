// The per-user directories from the environment, the installed data found beside the program,
// and the game directory prepared without ever replacing a file.
#include "launch/game_directory.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "storage/files_for_tests.h"
#include "support/fake_environment.h"

namespace qv {
namespace {

namespace fs = std::filesystem;

using test::fakeEnvironment;

TEST(UserDirectories, FollowTheXdgVariablesOrTheHome) {
  struct Case {
    std::map<std::string, std::string> environment;
    fs::path data;
    fs::path config;
    fs::path cache;
  };
  // A variable replaces the whole default base and only the last directory is appended:
  // XDG_DATA_HOME=/d gives /d/quelvarion, with no .local/share in it.
  const Case cases[] = {
      {{{"HOME", "/home/a"}},
       "/home/a/.local/share/quelvarion",
       "/home/a/.config/quelvarion",
       "/home/a/.cache/quelvarion"},
      {{{"HOME", "/home/a"},
        {"XDG_DATA_HOME", "/d"},
        {"XDG_CONFIG_HOME", "/c"},
        {"XDG_CACHE_HOME", "/k"}},
       "/d/quelvarion",
       "/c/quelvarion",
       "/k/quelvarion"},
      // Empty or relative values are not valid places and are passed over.
      {{{"HOME", "/home/a"},
        {"XDG_DATA_HOME", ""},
        {"XDG_CONFIG_HOME", "rel/conf"},
        {"XDG_CACHE_HOME", "k"}},
       "/home/a/.local/share/quelvarion",
       "/home/a/.config/quelvarion",
       "/home/a/.cache/quelvarion"},
  };
  for (const Case& c : cases) {
    const UserDirectories dirs = userDirectories(fakeEnvironment(c.environment));
    EXPECT_EQ(dirs.data, c.data);
    EXPECT_EQ(dirs.config, c.config);
    EXPECT_EQ(dirs.cache, c.cache);
    EXPECT_EQ(settingsFile(dirs), c.config / "settings.ini");
  }
}

// The account's home differs from machine to machine, so only an absolute path and its ending can
// be checked.
TEST(UserDirectories, WithoutHomeTheAccountsHomeIsUsed) {
  const UserDirectories dirs = userDirectories(fakeEnvironment({}));
  EXPECT_TRUE(dirs.data.is_absolute()) << dirs.data;
  EXPECT_TRUE(dirs.data.string().ends_with("/.local/share/quelvarion")) << dirs.data;
}

// An installed tree as the package lays it out: usr/games/quelvarion and its data.
struct InstalledTree {
  // Must stay the first member: members are initialised in the order they are declared, and the
  // two paths below are built from it.
  test::ScratchDirectory root;
  fs::path program = root / "usr/games/quelvarion";
  fs::path data = root / "usr/share/games/quelvarion";

  // The program is an empty file, as only its place matters here. Each save holds its own name, so
  // a copy made under the wrong name would be noticed.
  InstalledTree() {
    fs::create_directories(program.parent_path());
    fs::create_directories(data);
    test::putFile(program, "");
    test::putFile(data / "QVCHR.DAT", "tiles");
    for (const char* name : {"QVSTA1.SAV", "QVSTA2.SAV", "QVSTA3.SAV"}) {
      test::putFile(data / name, std::string("empty ") + name);
    }
  }
};

TEST(InstalledData, IsFoundFromTheProgramsOwnDirectory) {
  InstalledTree tree;
  // The relative path starts at the program's directory, usr/games, so ../share/games leads to
  // usr/share/games. Paths compare by their elements, so the result must come back with the ".."
  // resolved to equal tree.data.
  EXPECT_EQ(installedData(tree.program, "../share/games/quelvarion"), tree.data);
  EXPECT_EQ(installedData(tree.program, "../share/quelvarion"), std::nullopt);
  // The directory and its three saves remain, so this shows that a directory without the tile file
  // does not count as installed data.
  fs::remove(tree.data / "QVCHR.DAT");
  EXPECT_EQ(installedData(tree.program, "../share/games/quelvarion"), std::nullopt);
}

TEST(GameDirectory, IsPreparedWithWhatIsMissingAndNoFileReplaced) {
  InstalledTree tree;
  test::ScratchDirectory home;
  const fs::path game = home / "share/quelvarion";
  fs::create_directories(game);
  test::putFile(game / "QVSTA2.SAV", "my town");
  // The installed tree has no file of this name, so this one checks that extra files in the game
  // directory are left alone.
  test::putFile(game / "QVLA2.SAV", "its map");

  prepareGameDirectory(tree.data, game);
  EXPECT_EQ(test::fileBytes(game / "QVCHR.DAT"), "tiles");
  EXPECT_EQ(test::fileBytes(game / "QVSTA1.SAV"), "empty QVSTA1.SAV");
  EXPECT_EQ(test::fileBytes(game / "QVSTA2.SAV"), "my town");
  EXPECT_EQ(test::fileBytes(game / "QVLA2.SAV"), "its map");
  EXPECT_EQ(test::fileBytes(game / "QVSTA3.SAV"), "empty QVSTA3.SAV");
  // The five are the tile file, the three QVSTA saves and QVLA2.SAV; a temporary file left behind
  // would make six.
  EXPECT_EQ(std::distance(fs::directory_iterator(game), {}), 5) << "no partial copy is left";

  // A later start finds everything there: even a tile file of the player's own stays.
  test::putFile(game / "QVCHR.DAT", "my tiles");
  // The first call put this file here itself. Once it has been saved over, it must be kept like
  // any file the player brought.
  test::putFile(game / "QVSTA1.SAV", "saved since");
  prepareGameDirectory(tree.data, game);
  EXPECT_EQ(test::fileBytes(game / "QVCHR.DAT"), "my tiles");
  EXPECT_EQ(test::fileBytes(game / "QVSTA1.SAV"), "saved since");
}

TEST(GameDirectory, ThatCannotBeMadeThrows) {
  InstalledTree tree;
  test::ScratchDirectory home;
  // A plain file stands where a parent directory is needed, so creation fails whatever rights the
  // test runs with.
  test::putFile(home / "file", "");
  EXPECT_THROW(prepareGameDirectory(tree.data, home / "file" / "quelvarion"), fs::filesystem_error);
}

TEST(GameDirectory, IsChosenFromTheOptionTheInstallationOrTheCurrentDirectory) {
  InstalledTree tree;
  test::ScratchDirectory home;
  const fs::path user = home / "quelvarion";
  const fs::path given = home.path();

  // The initialiser gives the --dir value, the installed data and the per-user directory, in that
  // order. The option wins even though installed data is there.
  EXPECT_EQ(chooseGameDirectory({given, tree.data, user}), given);
  EXPECT_FALSE(fs::exists(user)) << "--dir prepares nothing";

  EXPECT_EQ(chooseGameDirectory({{}, std::nullopt, user}), fs::current_path());
  EXPECT_FALSE(fs::exists(user)) << "a build-tree game prepares nothing";

  // Has to come last, because it creates the directory that the checks above expect to be absent.
  // Nothing made it beforehand, so a missing directory is both created and filled.
  EXPECT_EQ(chooseGameDirectory({{}, tree.data, user}), user);
  EXPECT_EQ(test::fileBytes(user / "QVCHR.DAT"), "tiles");
}

}  // namespace
}  // namespace qv
