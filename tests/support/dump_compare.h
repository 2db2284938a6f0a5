// Comparing two state dumps field by field (the dump has one key a line), so that a difference
// names its field.
#pragma once

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace qv::test {

inline std::vector<std::string> dumpLines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

inline void expectSameDump(const std::string& expected, const std::string& actual) {
  const std::vector<std::string> a = dumpLines(expected), b = dumpLines(actual);
  ASSERT_EQ(a.size(), b.size());
  for (size_t i = 0; i < a.size(); ++i) {
    ASSERT_EQ(a[i].substr(0, 200), b[i].substr(0, 200)) << "line " << i + 1;
    ASSERT_EQ(a[i], b[i]) << "line " << i + 1 << " (" << a[i].substr(0, a[i].find(':')) << ")";
  }
}

}  // namespace qv::test
