// Text from outside (a file, the command line) made safe to print on a terminal.
#pragma once

#include <string>
#include <string_view>

namespace qv {

// The text with what is not printable escaped: printable ASCII and whole UTF-8 characters from
// U+00A0 stay, a backslash doubles where it could be read as an escape (before 'x' or another
// backslash), any other byte becomes \xNN.
std::string printableText(std::string_view text);

}  // namespace qv
