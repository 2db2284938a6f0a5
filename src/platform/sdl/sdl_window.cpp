// The window and the drawing of the picture: whole-number nearest-neighbour scaling, or for
// 4:3 a whole-number prescale followed by linear filtering (sharp bilinear).
#include "platform/sdl/sdl_window.h"

#include <string>

namespace qv {

namespace {

// Used by refreshInterval() when the display names no rate.
constexpr int kFallbackRefresh = 60;

[[noreturn]] void unavailable(const char* what) {
  throw DisplayUnavailable{std::string(what) + ": " + SDL_GetError()};
}

// A positive scale from the options wins. Otherwise the scale comes from the usable area of
// display 0, and is 1 when SDL cannot tell that area.
int chooseScale(const WindowOptions& options) {
  if (options.scale > 0) return options.scale;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return openingScale(usable.w, usable.h, options.aspect);
}

}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options) : aspect_(options.aspect) {
  const IgnoreSystemLeaks ignore;
  const int scale = chooseScale(options);
  // Square pixels keep the 400 rows; 4:3 needs 400 * 6 / 5 = 480 for a width of 640. At scale 2
  // the window then opens at 1280 x 960.
  const int unitHeight = options.aspect ? kScreenHeight * 6 / 5 : kScreenHeight;
  // Hidden until the renderer and the picture texture exist, so a failed start shows no window.
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("QUELVARION", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             kScreenWidth * scale, unitHeight * scale, flags);
  if (!window_) unavailable("cannot open a window");
  SDL_SetWindowMinimumSize(window_, kScreenWidth, unitHeight);

  renderer_ =
      SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  // A constructor that throws runs no destructor, so each failure from here on destroys what has
  // been made so far.
  if (!renderer_) {
    SDL_DestroyWindow(window_);
    unavailable("cannot draw in the window");
  }
  makePictureTexture();
  if (!picture_) {
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
    unavailable("cannot make the picture texture");
  }
  SDL_ShowWindow(window_);
}

// SDL frees a renderer's textures along with it, so the textures must go first, while their
// pointers still hold.
SdlWindow::~SdlWindow() {
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  if (picture_) SDL_DestroyTexture(picture_);
  SDL_DestroyRenderer(renderer_);
  SDL_DestroyWindow(window_);
}

void SdlWindow::makePictureTexture() {
  // Streaming, because present() rewrites the pixels for each frame; ARGB8888 matches the frame's
  // 0xFFRRGGBB words.
  picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (picture_) SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
}

// The prescaled texture is only dropped here: prescaledTexture() makes it again for the next 4:3
// frame.
void SdlWindow::recreateTextures() {
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  prescaled_ = nullptr;
  if (picture_) SDL_DestroyTexture(picture_);
  makePictureTexture();
}

PictureLayout SdlWindow::layout() const {
  int w = kScreenWidth, h = kScreenHeight;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  return layoutPicture(w, h, aspect_);
}

// Renderer pixels per window point on each axis: 2560 pixels over 1280 points give 2.0. A size of
// zero gives the default Density instead of a division by zero.
Density SdlWindow::density() const {
  int pixelsW = 0, pixelsH = 0, pointsW = 0, pointsH = 0;
  SDL_GetRendererOutputSize(renderer_, &pixelsW, &pixelsH);
  SDL_GetWindowSize(window_, &pointsW, &pointsH);
  if (pixelsW <= 0 || pixelsH <= 0 || pointsW <= 0 || pointsH <= 0) return {};
  return {static_cast<double>(pixelsW) / pointsW, static_cast<double>(pixelsH) / pointsH};
}

double SdlWindow::refreshInterval() const {
  SDL_DisplayMode mode;
  int refresh = kFallbackRefresh;
  // SDL reports a rate of 0 when it is unknown; the interval is then 1/60 s.
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
    refresh = mode.refresh_rate;
  }
  return 1.0 / refresh;
}

void SdlWindow::toggleFullscreen() {
  const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
  SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

// Keeps one texture and remakes it only when the wanted size changes. With scale 2 and prescale 3
// it is 1280 x 1200. After a failed creation the pointer is null, so the next call tries again.
SDL_Texture* SdlWindow::prescaledTexture(const PictureLayout& layout) {
  const int w = kScreenWidth * layout.scale;
  const int h = kScreenHeight * layout.prescale;
  if (prescaled_ && prescaledWidth_ == w && prescaledHeight_ == h) return prescaled_;
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  prescaled_ =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  prescaledWidth_ = w;
  prescaledHeight_ = h;
  if (prescaled_) SDL_SetTextureScaleMode(prescaled_, SDL_ScaleModeLinear);
  return prescaled_;
}

void SdlWindow::present(std::span<const uint32_t> frame) {
  // Null when recreateTextures() could not make the texture again.
  if (!picture_) return;
  const IgnoreSystemLeaks ignore;
  // The pitch is 640 * 4 = 2560 bytes, so the rows must follow each other without gaps and the
  // frame must hold all 400.
  SDL_UpdateTexture(picture_, nullptr, frame.data(), kScreenWidth * 4);
  const PictureLayout layout = this->layout();
  const SDL_Rect dest{layout.x, layout.y, layout.width, layout.height};

  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Clears the whole output, which leaves the bars black around `dest`.
  SDL_RenderClear(renderer_);
  SDL_Texture* prescaled = aspect_ ? prescaledTexture(layout) : nullptr;
  if (prescaled && SDL_SetRenderTarget(renderer_, prescaled) == 0) {
    // Fills the whole target, so nothing of the previous frame remains and no clear is needed.
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    // The window must be the target again before the copy, or the texture would be drawn onto
    // itself.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, prescaled, nullptr, &dest);
  } else {
    // Without render targets the 4:3 picture is scaled by nearest neighbour alone.
    SDL_RenderCopy(renderer_, picture_, nullptr, &dest);
  }
  SDL_RenderPresent(renderer_);
}

}  // namespace qv
