// The beep: a short tone queued to the audio device; silent when there is none.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace qv {

class BeepSound {
 public:
  // `volume` 0..100 scales the tone.
  explicit BeepSound(int volume = 100);
  BeepSound(const BeepSound&) = delete;
  BeepSound& operator=(const BeepSound&) = delete;

  // Starts opening the audio device, once a process, on a thread of its own: the sound libraries
  // and servers take from a few to a hundred milliseconds, which the game need not wait for.
  void open();
  // Opens first if need be (waiting for an opening under way), then queues one tone unless one
  // is still waiting to be heard, so a burst of beeps never piles up. Nothing while muted.
  void play();
  void setMuted(bool muted) { muted_ = muted; }
  bool muted() const { return muted_; }

 private:
  bool muted_ = false;
  std::vector<int16_t> tone_;
};

}  // namespace qv
