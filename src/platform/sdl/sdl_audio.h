// The beep: a short tone queued to the audio device; silent when there is none.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace qv {

class BeepSound {
 public:
  // `volume` 0..100 scales the tone.
  explicit BeepSound(int volume = 100) : volume_(volume) {}
  ~BeepSound();
  BeepSound(const BeepSound&) = delete;
  BeepSound& operator=(const BeepSound&) = delete;

  // Opens the audio device if it can; once, and left out of the way of the first frame.
  void open();
  // Opens first if need be, then queues one tone unless one is still waiting to be heard, so a burst of beeps never piles up.
  // Nothing while muted.
  void play();
  void setMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }

 private:
  int volume_;
  bool opened_ = false;
  SDL_AudioDeviceID device_ = 0;
  bool muted_ = false;
  std::vector<int16_t> tone_;
};

}  // namespace qv
