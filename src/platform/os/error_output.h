// The program's line on its error output, for what a person running it from a shell should see.
#pragma once

#include <string_view>

namespace qv {

// Writes the line and a line end at once, without waiting for anything else to be written.
void writeErrorLine(std::string_view line);

}  // namespace qv
