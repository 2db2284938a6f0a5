// Runs the program itself on a script of tests/scripts/, headless, in a fresh copy of the built
// game directory, and reads back the state dumps the script wrote.
#pragma once

#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "support/full_disk.h"

namespace qv::test {

class ScriptedRun {
 public:
  // False (with the reason in `skipReason`) when the program or its tile pictures are not built.
  bool prepare(const std::string& name) {
    namespace fs = std::filesystem;
    binary_ = fs::path(QV_BINARY_DIR) / "quelvarion";
    const fs::path game = fs::path(QV_BINARY_DIR) / "game";
    if (!fs::exists(binary_) || !fs::exists(game / "QVCHR.DAT")) {
      skipReason = "the program or its tile pictures are not built (targets quelvarion, assets)";
      return false;
    }
    dir_ = fs::temp_directory_path() / ("qv-" + name + "-" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const auto& entry : fs::directory_iterator(game)) {
      fs::copy_file(entry.path(), dir_ / entry.path().filename());
    }
    return true;
  }
  ~ScriptedRun() {
    if (!dir_.empty()) std::filesystem::remove_all(dir_);
  }

  // The exit status of `quelvarion --headless --script tests/scripts/<script> --dir .`, run in
  // the copied game directory, or -1 when it did not exit normally. With `errorFile`, standard
  // error goes into that file of the game directory.
  int run(const std::string& script, const std::string& errorFile = {}) {
    const std::string path = std::string(QV_TEST_DATA) + "/scripts/" + script;
    // Bounded in time, so that a run that hangs fails instead of stopping the suite.
    std::string program = "timeout 300 '" + binary_.string() + "' --headless --script '" + path +
                          "' --dir ." + arguments;
    if (!fullDiskFor.empty()) {
      program = fullDiskCommand(std::filesystem::canonical(dir_) / fullDiskFor, program);
    }
    command_ = "cd '" + dir_.string() + "' && " + program;
    if (!errorFile.empty()) command_ += " 2>'" + errorFile + "'";
    const int result = std::system(command_.c_str());
    return WIFEXITED(result) ? WEXITSTATUS(result) : -1;
  }

  std::string read(const std::string& file) const { return readFile(dir_ / file); }
  static std::string readFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  const std::filesystem::path& dir() const { return dir_; }
  const std::string& command() const { return command_; }

  std::string skipReason;
  std::string arguments;  // more options for the program, each with a blank in front
  std::string fullDiskFor;  // a file of the game directory that cannot be written: the disk is full

 private:
  std::filesystem::path binary_;
  std::filesystem::path dir_;
  std::string command_;
};

// The scalar keys of a state dump ("key": value, one a line), values as written.
inline std::map<std::string, std::string> dumpScalars(const std::string& dump) {
  std::map<std::string, std::string> fields;
  std::istringstream lines(dump);
  for (std::string line; std::getline(lines, line);) {
    const size_t open = line.find('"');
    const size_t close = line.find("\": ", open + 1);
    if (open == std::string::npos || close == std::string::npos) continue;
    std::string value = line.substr(close + 3);
    if (value.empty() || value[0] == '[') continue;
    if (value.back() == ',') value.pop_back();
    if (value.size() >= 2 && value.front() == '"') value = value.substr(1, value.size() - 2);
    fields[line.substr(open + 1, close - open - 1)] = value;
  }
  return fields;
}

inline long dumpNumber(const std::string& dump, const std::string& key) {
  const auto fields = dumpScalars(dump);
  const auto it = fields.find(key);
  if (it == fields.end()) {
    ADD_FAILURE() << "no " << key << " in the dump";
    return 0;
  }
  return std::stol(it->second);
}

inline std::string dumpText(const std::string& dump, const std::string& key) {
  const auto fields = dumpScalars(dump);
  const auto it = fields.find(key);
  return it == fields.end() ? std::string() : it->second;
}

// The rows of one map array of the dump ("cityMap" or "fieldMap"): its two planes.
inline std::vector<std::vector<int>> dumpPlanes(const std::string& dump, const std::string& key) {
  std::vector<std::vector<int>> planes;
  const size_t at = dump.find("\"" + key + "\"");
  if (at == std::string::npos) return planes;
  size_t open = dump.find('[', dump.find('[', at) + 1);
  for (int plane = 0; plane < 2 && open != std::string::npos; ++plane) {
    const size_t close = dump.find(']', open);
    std::stringstream row(dump.substr(open + 1, close - open - 1));
    std::vector<int>& values = planes.emplace_back();
    for (std::string item; std::getline(row, item, ',');) values.push_back(std::stoi(item));
    open = dump.find('[', close);
  }
  return planes;
}

}  // namespace qv::test
