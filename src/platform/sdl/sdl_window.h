// The window, its renderer and the textures that put the 640 x 400 picture on it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>

#if defined(__SANITIZE_ADDRESS__) && __has_include(<sanitizer/lsan_interface.h>)
#include <sanitizer/lsan_interface.h>
#define QV_LEAK_CHECKS 1
#endif

#include "platform/sdl/sdl_host.h"
#include "platform/sdl/view_layout.h"

namespace qv {

// The display libraries behind SDL (D-Bus, the GL driver) keep allocations for the life of the
// process; in a leak-checked build those are not reported as the program's own.
struct IgnoreSystemLeaks {
#ifdef QV_LEAK_CHECKS
  IgnoreSystemLeaks() {
    __lsan_disable();
  }
  ~IgnoreSystemLeaks() {
    __lsan_enable();
  }
#else
  IgnoreSystemLeaks() {}
#endif
  IgnoreSystemLeaks(const IgnoreSystemLeaks&) = delete;
  IgnoreSystemLeaks& operator=(const IgnoreSystemLeaks&) = delete;
};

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
