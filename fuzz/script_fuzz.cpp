// The replay script reader on any text: every line is a command, skipped or an error, in order;
// each command holds values a replay can use, and the text the recorder writes for the commands
// reads back to the same commands.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "headless/script.h"
#include "platform/screen.h"

namespace {

using namespace qv;
using namespace qv::fuzz;

bool isBlank(char c) {
  return c == ' ' || c == '\t';
}

int lineCount(std::string_view text) {
  if (text.empty()) return 0;
  int lines = 0;
  for (char c : text) lines += c == '\n';
  return text.back() == '\n' ? lines : lines + 1;
}

bool sameCommand(const ScriptCommand& a, const ScriptCommand& b) {
  return a.kind == b.kind && a.x == b.x && a.y == b.y && a.button == b.button &&
         a.count == b.count && a.text == b.text;
}

void checkCommand(const ScriptCommand& c) {
  switch (c.kind) {
    case ScriptCommand::At:
      QV_FUZZ_CHECK(c.x >= 0 && c.x < kScreenWidth && c.y >= 0 && c.y < kScreenHeight);
      break;
    case ScriptCommand::Down:
    case ScriptCommand::Up:
      QV_FUZZ_CHECK(c.button == ScriptCommand::Left || c.button == ScriptCommand::Right);
      break;
    case ScriptCommand::Wait:
      QV_FUZZ_CHECK(c.count >= 1 && c.count <= 1'000'000'000);
      break;
    case ScriptCommand::Type:
      QV_FUZZ_CHECK(c.text.find('\n') == std::string::npos);
      break;
    case ScriptCommand::Key:
      break;
    case ScriptCommand::Shot:
    case ScriptCommand::Dump:
      QV_FUZZ_CHECK(!c.text.empty() && !isBlank(c.text.front()) && !isBlank(c.text.back()));
      QV_FUZZ_CHECK(c.text.find('\n') == std::string::npos);
      break;
    default:
      QV_FUZZ_CHECK(false);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text = asText(data, size);
  const Script script = parseScript(text, "fuzz.txt");
  QV_FUZZ_CHECK(script.name == "fuzz.txt");

  // Commands and errors each name a line of the text, in order, no line twice.
  const int lines = lineCount(text);
  int last = 0;
  size_t c = 0, e = 0;
  while (c < script.commands.size() || e < script.errors.size()) {
    const bool takeCommand =
        e == script.errors.size() ||
        (c < script.commands.size() && script.commands[c].line < script.errors[e].line);
    const int line = takeCommand ? script.commands[c++].line : script.errors[e++].line;
    QV_FUZZ_CHECK(line > last && line <= lines);
    last = line;
  }
  for (const ScriptError& error : script.errors) {
    QV_FUZZ_CHECK(!error.message.empty());
    QV_FUZZ_CHECK(describe(script, error)
                      .starts_with("script fuzz.txt:" + std::to_string(error.line) + ": "));
  }
  for (const ScriptCommand& command : script.commands) checkCommand(command);

  // A recording of the same commands, one a line, with the line ends of a script written on a
  // system that ends lines with CR LF.
  std::string recorded;
  for (const ScriptCommand& command : script.commands) recorded += commandText(command) + "\r\n";
  const Script again = parseScript(recorded, "again.txt");
  QV_FUZZ_CHECK(again.errors.empty());
  QV_FUZZ_CHECK(again.commands.size() == script.commands.size());
  for (size_t i = 0; i < again.commands.size(); ++i) {
    QV_FUZZ_CHECK(sameCommand(again.commands[i], script.commands[i]));
    QV_FUZZ_CHECK(again.commands[i].line == static_cast<int>(i) + 1);
  }
  return 0;
}
