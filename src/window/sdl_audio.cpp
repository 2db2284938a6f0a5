// The beep tone: about 2 kHz for a tenth of a second, with short ramps so that it does not click.
#include "window/sdl_audio.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "window/desktop.h"

namespace qv {

namespace {

constexpr int kRate = 48000;
constexpr double kFrequency = 2000;
constexpr double kSeconds = 0.1;
constexpr double kRampSeconds = 0.004;
constexpr double kLoudness = 0.25;

}  // namespace

void BeepSound::open() {
  if (started_) return;
  started_ = true;
  opening_ = std::thread([this] { openDevice(); });
}

void BeepSound::waitForDevice() {
  if (opening_.joinable()) opening_.join();
}

void BeepSound::openDevice() {
  const IgnoreSystemLeaks ignore;
  quietenSoundLibrary();
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    sayNoSound();
    return;
  }
  SDL_AudioSpec want{};
  want.freq = kRate;
  want.format = AUDIO_S16SYS;
  want.channels = 1;
  want.samples = 1024;
  SDL_AudioSpec have{};
  device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device_ == 0) {
    sayNoSound();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  const int count = static_cast<int>(kRate * kSeconds);
  const int ramp = static_cast<int>(kRate * kRampSeconds);
  const double level = std::clamp(volume_, 0, 100) / 100.0;
  tone_.resize(count);
  for (int i = 0; i < count; ++i) {
    const double envelope = std::min({1.0, double(i) / ramp, double(count - 1 - i) / ramp});
    const double wave = std::sin(2 * std::numbers::pi * kFrequency * i / kRate);
    tone_[i] = static_cast<int16_t>(std::lround(32767 * kLoudness * level * envelope * wave));
  }
  SDL_PauseAudioDevice(device_, 0);
}

BeepSound::~BeepSound() {
  waitForDevice();
  if (device_ == 0) return;
  SDL_CloseAudioDevice(device_);
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void BeepSound::play() {
  if (muted_) return;
  open();
  waitForDevice();
  if (device_ == 0) return;
  if (SDL_GetQueuedAudioSize(device_) > 0) return;
  SDL_QueueAudio(device_, tone_.data(), static_cast<Uint32>(tone_.size() * sizeof(int16_t)));
}

}  // namespace qv
