// The beep: a short tone queued to the audio device; silent when there is none.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <vector>

namespace qv {

class BeepSound {
 public:
  BeepSound();  // opens the audio device if it can
  ~BeepSound();
  BeepSound(const BeepSound&) = delete;
  BeepSound& operator=(const BeepSound&) = delete;

  // Queues one tone unless one is still waiting to be heard, so a burst of beeps never piles up.
  void play();

 private:
  SDL_AudioDeviceID device_ = 0;
  std::vector<int16_t> tone_;
};

}  // namespace qv
