// The replay host: hands out the script's samples, lines and key presses in order, and stops
// the run with the script's line when the program asks for something the script does not hold.
#include "headless/script_host.h"

#include <algorithm>
#include <ostream>
#include <vector>

#include "platform/errors.h"
#include "platform/line_input.h"
#include "platform/os/whole_files.h"
#include "platform/screen.h"

namespace qv {

namespace {

constexpr int kScriptErrorStatus = 3;

const char* commandName(ScriptCommand::Kind kind) {
  switch (kind) {
    case ScriptCommand::At:
      return "at";
    case ScriptCommand::Down:
      return "down";
    case ScriptCommand::Up:
      return "up";
    case ScriptCommand::Wait:
      return "wait";
    case ScriptCommand::Type:
      return "type";
    case ScriptCommand::Key:
      return "key";
    case ScriptCommand::Shot:
      return "shot";
    case ScriptCommand::Dump:
      return "dump";
  }
  return "?";
}

}  // namespace

ScriptHost::ScriptHost(Script script, std::ostream& diagnostics)
    : script_(std::move(script)), diagnostics_(diagnostics) {}

int64_t ScriptHost::sampleCount() const {
  int64_t count = 0;
  for (const ScriptCommand& command : script_.commands) {
    if (command.kind == ScriptCommand::Wait) count += command.count;
  }
  return count;
}

void ScriptHost::setDisplay(Host* display, std::function<void(const MouseSample&)> showPointerAt) {
  display_ = display;
  showPointerAt_ = std::move(showPointerAt);
}

void ScriptHost::attach(const Screen& screen) {
  screen_ = &screen;
  if (display_) display_->attach(screen);
}

const ScriptCommand* ScriptHost::runToAnswer() {
  while (next_ < script_.commands.size()) {
    const ScriptCommand& command = script_.commands[next_];
    const bool down = command.kind == ScriptCommand::Down;
    switch (command.kind) {
      case ScriptCommand::At:
        current_.x = static_cast<int16_t>(command.x);
        current_.y = static_cast<int16_t>(command.y);
        break;
      case ScriptCommand::Down:
      case ScriptCommand::Up:
        (command.button == ScriptCommand::Left ? current_.left : current_.right) = down;
        break;
      case ScriptCommand::Shot:
        takeShot(command);
        break;
      case ScriptCommand::Dump:
        writeDump(command);
        break;
      case ScriptCommand::Wait:
      case ScriptCommand::Type:
      case ScriptCommand::Key:
        return &command;
    }
    ++next_;
  }
  return nullptr;
}

MouseSample ScriptHost::sampleMouse() {
  // Inside a wait that goes on past this sample, with no window to pace and show it, the wait
  // answers again at once: nothing to run.
  if (waitLeft_ > 1 && !display_) {
    --waitLeft_;
    return current_;
  }
  return sampleThroughScript();
}

MouseSample ScriptHost::sampleThroughScript() {
  const ScriptCommand* command = runToAnswer();
  if (!command) throw ProgramEnd{0};
  if (command->kind != ScriptCommand::Wait) {
    fail(*command, std::string("the program takes a mouse sample here, but the next command is '") +
                       commandName(command->kind) + "'");
  }
  if (waitLeft_ == 0) waitLeft_ = command->count;
  if (--waitLeft_ == 0) ++next_;
  if (display_) {
    if (showPointerAt_) showPointerAt_(current_);
    display_->sampleMouse();  // paces and presents; what the window's own mouse does is ignored
  }
  return current_;
}

int64_t ScriptHost::repeatedSamples() {
  return display_ ? std::min(waitLeft_, display_->repeatedSamples()) : waitLeft_;
}

void ScriptHost::skipRepeatedSamples(int64_t count) {
  if (count <= 0) return;
  if (display_) display_->skipRepeatedSamples(count);
  // The last sample of a wait moves on to the command after it, as sampleMouse does.
  waitLeft_ -= count;
  if (waitLeft_ == 0) ++next_;
}

void ScriptHost::setPointerVisible(bool visible) {
  if (display_) display_->setPointerVisible(visible);
}

void ScriptHost::editLine(LineEditor& editor) {
  const ScriptCommand* command = runToAnswer();
  if (!command) throw ProgramEnd{0};
  if (command->kind != ScriptCommand::Type) {
    fail(*command,
         std::string("the program asks for a typed line here, but the next command is '") +
             commandName(command->kind) + "'");
  }
  if (!editor.insert(command->text)) {
    // Not an error: a person typing the same would have seen those characters refused.
    diagnostics_ << describe(script_, {command->line, "some of the text was not accepted"}) << '\n';
  }
  editor.finish();
  ++next_;
}

void ScriptHost::waitForKey() {
  const ScriptCommand* command = runToAnswer();
  // Only a key press answers; anything else is left for the program's next request, so that a
  // fatal error during a replay ends without one.
  if (command && command->kind == ScriptCommand::Key) ++next_;
}

void ScriptHost::beep() {
  if (display_) display_->beep();
}

void ScriptHost::takeShot(const ScriptCommand& command) {
  if (!screen_) fail(command, "there is no screen to take a shot of yet");
  std::vector<uint32_t> pixels(kScreenWidth * kScreenHeight);
  composeFrame(*screen_, pixels);
  if (!writePng(command.text, pixels, kScreenWidth, kScreenHeight)) {
    fail(command, "cannot write " + command.text);
  }
}

void ScriptHost::writeDump(const ScriptCommand& command) {
  if (!dumpSource_) fail(command, "there is no game state to dump yet");
  if (writePlayersFile(command.text, dumpSource_()) != 0) {
    fail(command, "cannot write " + command.text);
  }
}

void ScriptHost::fail(const ScriptCommand& command, const std::string& message) {
  diagnostics_ << describe(script_, {command.line, message}) << '\n';
  diagnostics_.flush();
  throw ProgramEnd{kScriptErrorStatus};
}

}  // namespace qv
