// The reader of replay scripts, and the writer of their lines.
#include "headless/script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>

#include "platform/os/whole_files.h"
#include "platform/screen.h"

namespace qv {

namespace {

// An unknown word is echoed at most this long: a line of garbage may have no blank in it.
constexpr size_t kLongestEchoedWord = 40;

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view trim(std::string_view s) {
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// Splits off the first word; `rest` keeps everything after the single blank that ends it.
std::string_view firstWord(std::string_view s, std::string_view& rest) {
  size_t end = 0;
  while (end < s.size() && !isBlank(s[end])) ++end;
  std::string_view word = s.substr(0, end);
  rest = end < s.size() ? s.substr(end + 1) : std::string_view{};
  return word;
}

std::vector<std::string_view> words(std::string_view s) {
  std::vector<std::string_view> result;
  s = trim(s);
  while (!s.empty()) {
    std::string_view rest;
    result.push_back(firstWord(s, rest));
    s = trim(rest);
  }
  return result;
}

// The command's name in quotes, built by appending: GCC 12 warns (-Wrestrict, falsely) when a
// one-character literal is put in front of a temporary string.
std::string quoted(std::string_view name) {
  std::string text(1, '\'');
  text += name;
  text += '\'';
  return text;
}

bool parseNumber(std::string_view word, int64_t& value) {
  if (word.empty()) return false;
  auto [ptr, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  return ec == std::errc{} && ptr == word.data() + word.size();
}

// Reads one command line; returns an error message, or an empty string when the line is good.
std::string parseCommand(std::string_view line, ScriptCommand& command) {
  std::string_view rest;
  std::string_view name = firstWord(line, rest);
  std::vector<std::string_view> args = words(rest);

  if (name == "at") {
    command.kind = ScriptCommand::At;
    int64_t x = 0, y = 0;
    if (args.size() != 2 || !parseNumber(args[0], x) || !parseNumber(args[1], y)) {
      return "'at' needs two whole numbers: at X Y";
    }
    if (x < 0 || x >= kScreenWidth || y < 0 || y >= kScreenHeight) {
      return "'at' is outside the screen (X 0..639, Y 0..399)";
    }
    command.x = static_cast<int>(x);
    command.y = static_cast<int>(y);
    return {};
  }
  if (name == "down" || name == "up") {
    command.kind = name == "down" ? ScriptCommand::Down : ScriptCommand::Up;
    if (args.size() == 1 && args[0] == "left") {
      command.button = ScriptCommand::Left;
    } else if (args.size() == 1 && args[0] == "right") {
      command.button = ScriptCommand::Right;
    } else {
      return quoted(name) + " needs a button: left or right";
    }
    return {};
  }
  if (name == "wait") {
    command.kind = ScriptCommand::Wait;
    int64_t n = 0;
    if (args.size() != 1 || !parseNumber(args[0], n)) return "'wait' needs a whole number: wait N";
    if (n < 1 || n > kLongestWait) return "'wait' needs N from 1 to 1000000000";
    command.count = n;
    return {};
  }
  if (name == "type") {
    // The rest of the line as it stands: blanks are part of what is typed.
    command.kind = ScriptCommand::Type;
    command.text = std::string(rest);
    return {};
  }
  if (name == "key") {
    command.kind = ScriptCommand::Key;
    if (!args.empty()) return "'key' takes nothing after it";
    return {};
  }
  if (name == "shot" || name == "dump") {
    command.kind = name == "shot" ? ScriptCommand::Shot : ScriptCommand::Dump;
    std::string_view path = trim(rest);
    if (path.empty()) return quoted(name) + " needs a file name";
    command.text = std::string(path);
    return {};
  }
  if (name.size() > kLongestEchoedWord) {
    std::string shortened(name.substr(0, kLongestEchoedWord));
    shortened += "...";
    return "unknown command " + quoted(std::string_view(shortened));
  }
  return "unknown command " + quoted(name);
}

}  // namespace

Script parseScript(std::string_view text, std::string name) {
  Script script;
  script.name = std::move(name);
  int lineNumber = 0;
  while (!text.empty()) {
    size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);

    std::string_view content = line;
    while (!content.empty() && isBlank(content.front())) content.remove_prefix(1);
    if (trim(content).empty() || content.front() == '#') continue;

    ScriptCommand command;
    command.line = lineNumber;
    std::string error = parseCommand(content, command);
    if (error.empty()) {
      script.commands.push_back(std::move(command));
    } else if (script.errors.size() < kReportedErrors) {
      script.errors.push_back({lineNumber, std::move(error)});
    } else {
      ++script.unreportedErrors;
    }
  }
  return script;
}

namespace {

// The whole file, or the reason it is not read. A FIFO or a device is refused before a byte is
// read, and opening does not block on a FIFO without a writer.
std::string readWholeFile(const std::string& path, std::string& text) {
  FileRead file = readFileBounded(path, static_cast<size_t>(kLongestScriptBytes) + 1);
  if (file.error != 0) return "cannot be read";
  if (file.kind != FileKind::Plain) return "is not a regular file";
  if (file.bytes.size() > static_cast<size_t>(kLongestScriptBytes)) {
    return "is longer than " + std::to_string(kLongestScriptBytes >> 20) + " MiB";
  }
  text = std::move(file.bytes);
  return {};
}

}  // namespace

Script readScript(const std::string& path) {
  std::string text;
  if (std::string problem = readWholeFile(path, text); !problem.empty()) {
    Script script;
    script.name = path;
    script.errors.push_back({0, std::move(problem)});
    return script;
  }
  return parseScript(text, path);
}

std::string describe(const Script& script, const ScriptError& error) {
  std::string text = "script " + script.name;
  if (error.line > 0) {
    text += ':';
    text += std::to_string(error.line);
  }
  return printableText(text + ": " + error.message);
}

std::vector<std::string> errorReport(const Script& script) {
  std::vector<std::string> lines;
  for (const ScriptError& error : script.errors) lines.push_back(describe(script, error));
  if (script.unreportedErrors > 0) {
    lines.push_back(printableText("script " + script.name + ": " +
                                  std::to_string(script.unreportedErrors) + " more bad line" +
                                  (script.unreportedErrors == 1 ? "" : "s") + " not shown"));
  }
  return lines;
}

std::string commandText(const ScriptCommand& command) {
  const char* button = command.button == ScriptCommand::Left ? "left" : "right";
  switch (command.kind) {
    case ScriptCommand::At:
      return "at " + std::to_string(command.x) + " " + std::to_string(command.y);
    case ScriptCommand::Down:
      return std::string("down ") + button;
    case ScriptCommand::Up:
      return std::string("up ") + button;
    case ScriptCommand::Wait:
      return "wait " + std::to_string(command.count);
    case ScriptCommand::Type:
      return command.text.empty() ? "type" : "type " + command.text;
    case ScriptCommand::Key:
      return "key";
    case ScriptCommand::Shot:
      return "shot " + command.text;
    case ScriptCommand::Dump:
      return "dump " + command.text;
  }
  return {};
}

}  // namespace qv
