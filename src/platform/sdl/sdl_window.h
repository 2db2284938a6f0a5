// The window, its renderer and the textures that put the 640 x 400 picture on it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

#include "platform/sdl/sdl_host.h"
#include "platform/sdl/view_layout.h"

namespace qv {

class SdlWindow {
 public:
  // Expects SDL's video to be up; throws DisplayUnavailable when no window can be made.
  explicit SdlWindow(const WindowOptions& options);
  ~SdlWindow();
  SdlWindow(const SdlWindow&) = delete;
  SdlWindow& operator=(const SdlWindow&) = delete;

  // Shows a finished 640 x 400 frame (0xFFRRGGBB), scaled, centred, with black bars.
  void present(std::span<const uint32_t> frame);
  void toggleFullscreen();
  // After the renderer lost its textures.
  void recreateTextures();

  PictureLayout layout() const;
  Density density() const;
  // The shortest time between two frames: one refresh of the window's display, in seconds.
  double refreshInterval() const;
  SDL_Window* handle() const { return window_; }

 private:
  void makePictureTexture();
  SDL_Texture* prescaledTexture(const PictureLayout& layout);

  bool aspect_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* picture_ = nullptr;    // 640 x 400, nearest-neighbour
  SDL_Texture* prescaled_ = nullptr;  // 4:3 only: the whole-number step, sampled linearly
  int prescaledWidth_ = 0;
  int prescaledHeight_ = 0;
};

}  // namespace qv
