// The one boundary between the game and the machine it runs on. A host owns the window (or the
// script), the pointing device, the keyboard, the sound and the pace of the program.
#pragma once

#include <cstdint>
#include <cstring>

namespace qv {

class Screen;
class LineEditor;

// One sample of the pointing device, in screen pixels (x 0..639, y 0..399).
struct MouseSample {
  int16_t x = 0;
  int16_t y = 0;
  bool left = false;
  bool right = false;
  // Byte for byte, which the fields, with no padding between them, make the same as field by field.
  bool operator==(const MouseSample& other) const {
    return std::memcmp(this, &other, sizeof(MouseSample)) == 0;
  }
};
static_assert(sizeof(MouseSample) == 6);

class Host {
 public:
  virtual ~Host() = default;

  // The screen whose shown page and text layer the host presents. Called once, before any sample.
  virtual void attach(const Screen& screen) = 0;

  // Whether a pointing device can be had at all; false makes every mouse operation fail with 68.
  virtual bool pointingDevicePresent() = 0;

  // The next mouse sample. Paced by the host (a window waits for the next tick; a script hands
  // out its next sample). A window presents the screen here when it has changed since the last
  // frame. May throw ProgramEnd (window closed, script used up).
  virtual MouseSample sampleMouse() = 0;

  // How many of the next samples are sure to repeat the last one handed out, with nothing of the
  // host's own happening before any of them (the rest of a script's wait). A host that paces or
  // shows its samples promises none.
  virtual int64_t repeatedSamples() { return 0; }
  // Takes `count` (at most repeatedSamples()) of those samples at once, as that many calls of
  // sampleMouse would, without handing them out.
  virtual void skipRepeatedSamples(int64_t /*count*/) {}

  // Whether the pointer is drawn over the presented frame.
  virtual void setPointerVisible(bool visible) = 0;

  // Runs one keyboard line entry until Enter: the host feeds typed text (UTF-8) and Backspace to
  // the editor, which echoes on the text layer. Returns when Enter ends the line.
  virtual void editLine(LineEditor& editor) = 0;

  // Whether a person looks at a screen and can answer "press any key".
  virtual bool hasInteractiveScreen() = 0;

  // Waits for one key press (after discarding keys already typed).
  virtual void waitForKey() = 0;

  // One short tone, queued without stopping the game.
  virtual void beep() = 0;
};

}  // namespace qv
