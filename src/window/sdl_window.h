// The window and the drawing of the 640 x 400 picture on it: with SDL's accelerated renderer on
// a real GPU, or scaled by the host straight into the window's own pixels where OpenGL would
// be a software rasteriser.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "window/desktop.h"
#include "window/frame_scaling.h"
#include "window/sdl_host.h"
#include "window/view_layout.h"
#include "window/window_system.h"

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
  // After every size change: lays the picture out again from the window's actual size.
  void sizeChanged();
  // Borderless desktop fullscreen on or off; where the switch does not take, the window stays.
  void toggleFullscreen();
  bool fullscreen() const { return fullscreen_; }
  // The size of the window when not fullscreen (the current one, or the last before it).
  PixelSize windowedSize() const { return windowed_; }
  // After the renderer lost its textures.
  void recreateTextures();
  // The window system lost what the window showed (covered, unmapped, minimised): the next
  // frame is handed over whole, not only the rows that changed.
  void exposed() { surfaceFresh_ = true; }

  PictureLayout layout() const { return layout_; }
  Density density() const { return density_; }
  // The shortest time between two frames: one refresh of the window's display, in seconds.
  double refreshInterval() const;
  SDL_Window* handle() const { return window_; }
  // How the picture is drawn, in a few words (for --verbose).
  const std::string& drawing() const { return drawing_; }

 private:
  void chooseDrawing();
  bool makeRenderer(Uint32 flags);
  void dropRenderer();
  void makePictureTexture();
  SDL_Texture* prescaledTexture(const PictureLayout& layout);
  void presentWithRenderer(std::span<const uint32_t> frame);
  void presentToSurface(std::span<const uint32_t> frame);
  bool setOwnFullscreen(bool on);

  bool aspect_;
  bool windowManager_ = true;
  SDL_Window* window_ = nullptr;
  std::string drawing_;
  PictureLayout layout_;
  Density density_;
  bool fullscreen_ = false;
  PixelSize windowed_;
  SDL_Rect windowedRect_{};  // where the window stood before the host's own fullscreen

  // SDL's renderer (a real GPU).
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* picture_ = nullptr;    // 640 x 400, nearest-neighbour
  SDL_Texture* prescaled_ = nullptr;  // 4:3 only: the whole-number step, sampled linearly
  int prescaledWidth_ = 0;
  int prescaledHeight_ = 0;

  // The window's own pixels (software rasteriser): what they show, to redraw only what changed.
  SDL_Surface* surface_ = nullptr;
  bool surfaceFresh_ = true;  // the whole surface needs drawing
  std::vector<uint32_t> shown_;
  std::vector<uint32_t> staging_;  // for a surface that is not 32-bit RGB
  SDL_Surface* prescaledSurface_ = nullptr;
};

}  // namespace qv
