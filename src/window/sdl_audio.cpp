// The beep tone: about 2 kHz for a tenth of a second, with short ramps so that it does not click.
#include "window/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <mutex>
#include <numbers>
#include <thread>

#include "window/desktop.h"

namespace qv {

namespace {

constexpr int kRate = 48000;
constexpr double kFrequency = 2000;
constexpr double kSeconds = 0.1;
constexpr double kRampSeconds = 0.004;
constexpr double kLoudness = 0.25;

// The one audio device of the process. Its opening and closing are left out of the window's
// lifetime: closing an SDL device waits on its thread for two buffers to drain and the sound
// library to let go (50 to 100 ms), which would hold up every exit. The device is opened once,
// shared by every window the process makes, and never closed: the process's end releases it.
struct AudioDevice {
  std::once_flag started;
  std::mutex mutex;
  std::condition_variable done;
  bool opened = false;       // under the mutex
  SDL_AudioDeviceID id = 0;  // written by the opening thread, read once `opened` is set

  void openOnItsThread() {
    const IgnoreSystemLeaks ignore;
    quietenSoundLibrary();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      sayNoSound();
    } else {
      SDL_AudioSpec want{};
      want.freq = kRate;
      want.format = AUDIO_S16SYS;
      want.channels = 1;
      want.samples = 1024;
      SDL_AudioSpec have{};
      id = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
      if (id == 0) {
        sayNoSound();
      } else {
        SDL_PauseAudioDevice(id, 0);
      }
    }
    const std::lock_guard lock(mutex);
    opened = true;
    done.notify_all();
  }

  // Waits for an opening under way; true when there is a device to play on.
  bool ready() {
    std::unique_lock lock(mutex);
    done.wait(lock, [this] { return opened; });
    return id != 0;
  }
};

// Reachable for the whole run, never destroyed: the opening thread may outlive every window.
AudioDevice& audioDevice() {
  static AudioDevice* const device = new AudioDevice;
  return *device;
}

}  // namespace

BeepSound::BeepSound(int volume) {
  const int count = static_cast<int>(kRate * kSeconds);
  const int ramp = static_cast<int>(kRate * kRampSeconds);
  const double level = std::clamp(volume, 0, 100) / 100.0;
  tone_.resize(count);
  for (int i = 0; i < count; ++i) {
    const double envelope = std::min({1.0, double(i) / ramp, double(count - 1 - i) / ramp});
    const double wave = std::sin(2 * std::numbers::pi * kFrequency * i / kRate);
    tone_[i] = static_cast<int16_t>(std::lround(32767 * kLoudness * level * envelope * wave));
  }
}

void BeepSound::open() {
  AudioDevice& device = audioDevice();
  std::call_once(device.started,
                 [&device] { std::thread([&device] { device.openOnItsThread(); }).detach(); });
}

void BeepSound::play() {
  if (muted_) return;
  open();
  AudioDevice& device = audioDevice();
  if (!device.ready()) return;
  if (SDL_GetQueuedAudioSize(device.id) > 0) return;
  SDL_QueueAudio(device.id, tone_.data(), static_cast<Uint32>(tone_.size() * sizeof(int16_t)));
}

}  // namespace qv
