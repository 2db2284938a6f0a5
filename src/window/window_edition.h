// The desktop edition: the game in a window, opened as the command line and the settings say,
// with what the player changed there kept for the next start.
#pragma once

#include <filesystem>

#include "headless/session.h"
#include "launch/command_line.h"

namespace qv {

int runWindowEdition(const CommandLine& options, SessionFiles& files,
                     const std::filesystem::path& gameDirectory,
                     const std::filesystem::path& settingsPath,
                     const std::filesystem::path& cache);

}  // namespace qv
