// Writes a live game as a replay script: equal samples fold into one wait, each entered line
// becomes a type, each key wait a key.
#include "headless/recorder.h"

#include <algorithm>
#include <ostream>
#include <string>

#include "headless/script.h"
#include "platform/line_input.h"
#include "platform/sjis.h"

namespace qv {

namespace {

void writeLine(std::ostream& out, const ScriptCommand& command) {
  out << commandText(command) << '\n';
}

void writeButton(std::ostream& out, bool down, ScriptCommand::Button button) {
  ScriptCommand command;
  command.kind = down ? ScriptCommand::Down : ScriptCommand::Up;
  command.button = button;
  writeLine(out, command);
}

}  // namespace

Recorder::Recorder(Host& live, std::ostream& out) : live_(live), out_(out) {}

Recorder::~Recorder() {
  finish();
}

void Recorder::finish() {
  writeWait();
  out_.flush();
}

void Recorder::flushEvery(int64_t periodMs, std::function<int64_t()> clockMs,
                          std::function<void()> beforeFlush, std::function<void()> afterFlush) {
  periodMs_ = periodMs;
  clockMs_ = std::move(clockMs);
  beforeFlush_ = std::move(beforeFlush);
  afterFlush_ = std::move(afterFlush);
  lastFlushMs_ = clockMs_();
}

void Recorder::mark(std::string_view text) {
  writeWait();
  out_ << "# " << text << '\n';
  out_.flush();
}

// The samples counted so far go down as a wait of their own: a replay of waits one after
// another takes the same samples as of one.
void Recorder::flushWhenDue() {
  if (!clockMs_) return;
  const int64_t now = clockMs_();
  if (now - lastFlushMs_ < periodMs_) return;
  lastFlushMs_ = now;
  if (beforeFlush_) beforeFlush_();
  writeWait();
  out_.flush();
  if (afterFlush_) afterFlush_();
}

void Recorder::writeWait() {
  // Minutes run unpaced come to more samples than one wait may hold.
  while (pending_ > 0) {
    ScriptCommand wait;
    wait.kind = ScriptCommand::Wait;
    wait.count = std::min(pending_, kLongestWait);
    writeLine(out_, wait);
    pending_ -= wait.count;
  }
}

MouseSample Recorder::sampleMouse() {
  const MouseSample sample = live_.sampleMouse();
  const bool moved = sample.x != last_.x || sample.y != last_.y;
  if (moved || sample.left != last_.left || sample.right != last_.right) writeWait();
  if (moved) {
    ScriptCommand at;
    at.kind = ScriptCommand::At;
    at.x = sample.x;
    at.y = sample.y;
    writeLine(out_, at);
  }
  if (sample.left != last_.left) writeButton(out_, sample.left, ScriptCommand::Left);
  if (sample.right != last_.right) writeButton(out_, sample.right, ScriptCommand::Right);
  // Each change is in the file as soon as the game has it: a game that is killed or crashes
  // leaves a recording up to its last move, and a watcher can follow the game by it.
  if (!(sample == last_)) out_.flush();
  last_ = sample;
  ++pending_;
  flushWhenDue();
  return sample;
}

void Recorder::skipRepeatedSamples(int64_t count) {
  live_.skipRepeatedSamples(count);
  pending_ += count;
  flushWhenDue();
}

void Recorder::editLine(LineEditor& editor) {
  live_.editLine(editor);
  writeWait();
  ScriptCommand type;
  type.kind = ScriptCommand::Type;
  // What the line ended with: a replay typing it whole leaves the entry in the same state.
  for (char c : sjisToUtf8(editor.text())) {
    if (c != '\n' && c != '\r') type.text += c;
  }
  writeLine(out_, type);
  out_.flush();
}

void Recorder::waitForKey() {
  live_.waitForKey();
  writeWait();
  ScriptCommand key;
  key.kind = ScriptCommand::Key;
  writeLine(out_, key);
  out_.flush();
}

}  // namespace qv
