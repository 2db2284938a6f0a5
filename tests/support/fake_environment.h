// An environment of the given variables only, for what reads the environment through the os
// layer's Environment.
#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/os/system.h"

namespace qv::test {

inline Environment fakeEnvironment(std::map<std::string, std::string> values) {
  return [values](const char* name) -> std::optional<std::string> {
    const auto found = values.find(name);
    if (found == values.end()) return std::nullopt;
    return found->second;
  };
}

}  // namespace qv::test
