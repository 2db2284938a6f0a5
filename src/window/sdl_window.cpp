// The window and the drawing of the picture. On a real GPU SDL's accelerated renderer scales it
// by whole numbers (nearest neighbour), or for 4:3 by a whole-number prescale followed by linear
// filtering (sharp bilinear). Where OpenGL is a software rasteriser (llvmpipe, softpipe, swrast)
// it costs far more memory and time than it saves, so the host scales the frame itself into the
// window's own pixels and hands over only the rows that changed.
#include "window/sdl_window.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "window/desktop.h"

namespace qv {

namespace {

// Used when SDL gives no display mode or a rate of 0, so refreshInterval() then answers 1/60 s,
// about 16.7 ms.
constexpr int kFallbackRefresh = 60;
constexpr unsigned kGlRenderer = 0x1F01;  // GL_RENDERER

// SDL_GetError() holds the text of SDL's latest failure, so this must be called before another SDL
// call can replace it.
[[noreturn]] void unavailable(const char* what) {
  throw DisplayUnavailable{std::string(what) + ": " + SDL_GetError()};
}

// A scale given in the options wins; otherwise the first display's usable area decides. With 1920
// x 1040 usable and the 4:3 picture, the width allows 3 and the height (1040 - 32) / 480 = 2, so
// the window opens at 2.
int chooseScale(const WindowOptions& options) {
  if (options.scale > 0) return options.scale;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) != 0) return 1;
  return openingScale(usable.w, usable.h, options.aspect);
}

// The name of the OpenGL implementation behind the renderer just made, if it uses OpenGL.
std::string glRendererName() {
  // A renderer that does not use OpenGL leaves no current context, and the empty name then counts
  // as "not a software rasteriser".
  if (!SDL_GL_GetCurrentContext()) return "";
  using GetString = const unsigned char* (*)(unsigned);
  const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* name = getString ? getString(kGlRenderer) : nullptr;
  return name ? reinterpret_cast<const char*>(name) : "";
}

bool isSoftwareRasteriser(std::string name) {
  // The cast to unsigned char is needed because tolower() is undefined for negative char values.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  for (const char* known : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
    if (name.find(known) != std::string::npos) return true;
  }
  return false;
}

// Decides whether presentToSurface() may keep the pixels already in the window; a field added to
// PictureLayout must be compared here too, or a change in it would leave the old picture standing.
bool sameLayout(const PictureLayout& a, const PictureLayout& b) {
  return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height &&
         a.scale == b.scale && a.prescale == b.prescale;
}

}  // namespace

SdlWindow::SdlWindow(const WindowOptions& options) : aspect_(options.aspect) {
  const IgnoreSystemLeaks ignore;
  const int scale = chooseScale(options);
  const int unitHeight = options.aspect ? kScreenHeight * 6 / 5 : kScreenHeight;
  int width = kScreenWidth * scale, height = unitHeight * scale;
  // A given size replaces the one from the scale only when both sides are set, and is raised to at
  // least 640 x 400 (640 x 480 for 4:3) so that the picture fits at scale 1.
  if (options.width > 0 && options.height > 0) {
    width = std::max(options.width, kScreenWidth);
    height = std::max(options.height, unitHeight);
  }
  const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_HIDDEN;
  window_ = SDL_CreateWindow("QUELVARION", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width,
                             height, flags);
  if (!window_) unavailable("cannot open a window");
  setWindowIcon(window_);
  SDL_SetWindowMinimumSize(window_, kScreenWidth, unitHeight);
  // Must be known before toggleFullscreen() and sizeChanged() run below, since both take another
  // path without a window manager.
  windowManager_ = windowManagerRunning(window_);
  // The destructor does not run when a constructor throws, so the window has to be destroyed here.
  try {
    chooseDrawing();
  } catch (...) {
    SDL_DestroyWindow(window_);
    throw;
  }
  // Set before the switch to fullscreen, because sizeChanged() leaves windowed_ alone while
  // fullscreen; a window that opens fullscreen still has a size to report.
  windowed_ = {width, height};
  if (options.fullscreen) toggleFullscreen();
  SDL_ShowWindow(window_);
  sizeChanged();
}

SdlWindow::~SdlWindow() {
  // Renderer and textures go before the window they draw on. The window's own surface belongs to
  // SDL and goes with the window, so surface_ is not freed.
  dropRenderer();
  if (prescaledSurface_) SDL_FreeSurface(prescaledSurface_);
  SDL_DestroyWindow(window_);
}

// Succeeds only with both the renderer and its picture texture. After a failure nothing is left
// behind, so the caller can try again with other flags.
bool SdlWindow::makeRenderer(Uint32 flags) {
  renderer_ = SDL_CreateRenderer(window_, -1, flags);
  if (!renderer_) return false;
  makePictureTexture();
  if (picture_) return true;
  dropRenderer();
  return false;
}

// Destroying a renderer also frees its textures, so they must go first. The pointers end up null,
// which makes a second call harmless and sends present() to the surface path.
void SdlWindow::dropRenderer() {
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  if (picture_) SDL_DestroyTexture(picture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  prescaled_ = picture_ = nullptr;
  renderer_ = nullptr;
}

// Tries the ways of drawing in order of preference and leaves either renderer_ or surface_ set, or
// throws. `why` collects the reason the earlier choices fell through, for the text in drawing_.
void SdlWindow::chooseDrawing() {
  std::string why;
  if (const char* asked = SDL_GetHint(SDL_HINT_RENDER_DRIVER); asked && *asked) {
    // The player named a renderer: SDL's choice then stands.
    if (makeRenderer(SDL_RENDERER_TARGETTEXTURE) || makeRenderer(0)) {
      SDL_RendererInfo info{};
      SDL_GetRendererInfo(renderer_, &info);
      drawing_ = std::string("renderer ") + info.name + " (as SDL_RENDER_DRIVER asks)";
      return;
    }
    why = std::string("no renderer ") + asked;
  } else if (!graphicsDevicePresent()) {
    why = "no GPU found";
  } else if (makeRenderer(SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    // Has to be read while the new renderer's context is current, so before dropRenderer().
    const std::string gl = glRendererName();
    if (!isSoftwareRasteriser(gl)) {
      drawing_ = std::string("accelerated renderer ") + info.name + (gl.empty() ? "" : " on " + gl);
      return;
    }
    // SDL does not allow a renderer and the window surface on the same window, so the renderer
    // goes before SDL_GetWindowSurface() is called.
    dropRenderer();
    why = "OpenGL is " + gl;
  } else {
    why = "no accelerated renderer";
  }
  // The window's own pixels, shared with the X server, not an OpenGL texture.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  surface_ = SDL_GetWindowSurface(window_);
  if (surface_) {
    drawing_ = "software, scaled straight into the window (" + why + ")";
    return;
  }
  if (makeRenderer(SDL_RENDERER_SOFTWARE)) {
    drawing_ = "SDL's software renderer (" + why + ")";
    return;
  }
  unavailable("cannot draw in the window");
}

// On failure picture_ stays null: makeRenderer() then gives the renderer up, and
// presentWithRenderer() skips the frame.
void SdlWindow::makePictureTexture() {
  picture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                               kScreenWidth, kScreenHeight);
  if (picture_) SDL_SetTextureScaleMode(picture_, SDL_ScaleModeNearest);
}

void SdlWindow::recreateTextures() {
  if (!renderer_) return;
  if (prescaled_) SDL_DestroyTexture(prescaled_);
  // Only the picture texture is made again here; prescaledTexture() makes the other one when the
  // next 4:3 frame needs it.
  prescaled_ = nullptr;
  if (picture_) SDL_DestroyTexture(picture_);
  makePictureTexture();
}

void SdlWindow::sizeChanged() {
  int pointsW = 0, pointsH = 0;
  SDL_GetWindowSize(window_, &pointsW, &pointsH);
  if (!windowManager_) {
    // Nobody answers the desktop's requests, so SDL's idea of the size can be wrong: the X
    // server's is the one that counts, and SDL is told it.
    if (const std::optional<PixelSize> actual = actualWindowSize(window_);
        actual && (actual->w != pointsW || actual->h != pointsH)) {
      SDL_SetWindowSize(window_, actual->w, actual->h);
      pointsW = actual->w;
      pointsH = actual->h;
    }
  }
  // On the surface path pixels equal window units. With a renderer they can differ: a 1280 x 800
  // window with 2560 x 1600 output gets scale 4 and density 2.
  int pixelsW = pointsW, pixelsH = pointsH;
  if (renderer_) SDL_GetRendererOutputSize(renderer_, &pixelsW, &pixelsH);
  layout_ = layoutPicture(pixelsW, pixelsH, aspect_);
  // A side of 0 falls back to density 1, which avoids dividing by zero here and in
  // screenToWindow(), which divides by the density.
  density_ =
      pointsW > 0 && pointsH > 0 && pixelsW > 0 && pixelsH > 0
          ? Density{static_cast<double>(pixelsW) / pointsW, static_cast<double>(pixelsH) / pointsH}
          : Density{};
  // Relies on toggleFullscreen() setting fullscreen_ before it calls this; otherwise the display's
  // size would be remembered as the window's.
  if (!fullscreen_) windowed_ = {pointsW, pointsH};
  surfaceFresh_ = true;
}

double SdlWindow::refreshInterval() const {
  SDL_DisplayMode mode;
  int refresh = kFallbackRefresh;
  if (SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate > 0) {
    refresh = mode.refresh_rate;
  }
  return 1.0 / refresh;
}

void SdlWindow::toggleFullscreen() {
  const bool wanted = !fullscreen_;
  if (windowManager_) {
    if (SDL_SetWindowFullscreen(window_, wanted ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) {
      fullscreen_ = wanted;
    }
  } else {
    // setOwnFullscreen(false) returns true as well, so `wanted` is needed for leaving to give
    // false. A failed attempt to enter also gives false.
    fullscreen_ = setOwnFullscreen(wanted) && wanted;
  }
  sizeChanged();
}

// Without a window manager the host covers the display with the window itself, and checks
// with the X server that it took.
bool SdlWindow::setOwnFullscreen(bool on) {
  if (!on) {
    SDL_SetWindowSize(window_, windowedRect_.w, windowedRect_.h);
    SDL_SetWindowPosition(window_, windowedRect_.x, windowedRect_.y);
    return true;
  }
  SDL_Rect bounds;
  const int display = SDL_GetWindowDisplayIndex(window_);
  if (display < 0 || SDL_GetDisplayBounds(display, &bounds) != 0) return false;
  // Saved before the window moves, since both leaving fullscreen and the failed attempt below
  // restore from windowedRect_.
  SDL_GetWindowPosition(window_, &windowedRect_.x, &windowedRect_.y);
  SDL_GetWindowSize(window_, &windowedRect_.w, &windowedRect_.h);
  SDL_SetWindowPosition(window_, bounds.x, bounds.y);
  SDL_SetWindowSize(window_, bounds.w, bounds.h);
  SDL_RaiseWindow(window_);
  const std::optional<PixelSize> actual = actualWindowSize(window_);
  // Only a measured size equal to the display's counts as success; when the size cannot be read,
  // the window is put back.
  if (actual && actual->w == bounds.w && actual->h == bounds.h) return true;
  setOwnFullscreen(false);
  return false;
}

void SdlWindow::present(std::span<const uint32_t> frame) {
  const IgnoreSystemLeaks ignore;
  if (renderer_) {
    presentWithRenderer(frame);
  } else {
    presentToSurface(frame);
  }
}

// The width takes its full scale here and the height only the whole-number part. At scale 2 the
// 4:3 picture is 1280 x 960, prescale is 960 / 400 = 2, and the texture is 1280 x 800; only the
// height is left to stretch.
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

void SdlWindow::presentWithRenderer(std::span<const uint32_t> frame) {
  if (!picture_) return;
  SDL_UpdateTexture(picture_, nullptr, frame.data(), kScreenWidth * 4);
  const PictureLayout& layout = layout_;
  const SDL_Rect dest{layout.x, layout.y, layout.width, layout.height};

  // The clear must reach the window itself, not the prescaled texture, because it paints the black
  // bars.
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  SDL_Texture* prescaled = aspect_ ? prescaledTexture(layout) : nullptr;
  if (prescaled && SDL_SetRenderTarget(renderer_, prescaled) == 0) {
    SDL_RenderCopy(renderer_, picture_, nullptr, nullptr);
    // Back to the window before the second copy, or the texture would be drawn into itself.
    SDL_SetRenderTarget(renderer_, nullptr);
    SDL_RenderCopy(renderer_, prescaled, nullptr, &dest);
  } else {
    // Without render targets the 4:3 picture is scaled by nearest neighbour alone.
    SDL_RenderCopy(renderer_, picture_, nullptr, &dest);
  }
  SDL_RenderPresent(renderer_);
}

void SdlWindow::presentToSurface(std::span<const uint32_t> frame) {
  // Asked for at each frame because SDL replaces the surface when the window is resized, and the
  // old pointer is then invalid.
  SDL_Surface* surface = SDL_GetWindowSurface(window_);
  if (!surface) return;
  const PictureLayout layout = layoutPicture(surface->w, surface->h, aspect_);
  // The size test also catches the first frame, when shown_ is still empty and has nothing to
  // compare with.
  if (surface != surface_ || !sameLayout(layout, layout_) || shown_.size() != frame.size()) {
    surface_ = surface;
    layout_ = layout;
    surfaceFresh_ = true;
  }
  // Both ends of the band are inclusive: 0 to 399 is the whole picture. No band at all means that
  // nothing changed, and the window is left as it is.
  std::optional<RowBand> band = RowBand{0, kScreenHeight - 1};
  if (!surfaceFresh_) band = changedRows(shown_, frame);
  if (!band) return;

  const SDL_PixelFormat& format = *surface->format;
  // True for 32-bit pixels with green in the second-lowest byte and red and blue in either order;
  // red in the lowest byte is passed on as the last field of PixelTarget.
  const bool argb = format.BytesPerPixel == 4 && format.Gmask == 0x0000FF00 &&
                    ((format.Rmask == 0x00FF0000 && format.Bmask == 0x000000FF) ||
                     (format.Rmask == 0x000000FF && format.Bmask == 0x00FF0000));
  // The bars are painted only on a full redraw, as the partial updates below stay within the
  // picture.
  if (surfaceFresh_) SDL_FillRect(surface, nullptr, SDL_MapRGB(&format, 0, 0, 0));

  if (aspect_) {
    // Sharp bilinear: the whole-number prescale, then SDL's linear stretch to the 4:3 size.
    const int w = kScreenWidth * layout.scale, h = kScreenHeight * layout.prescale;
    // The linear stretch needs the same 32-bit format on both sides, so the prescaled surface
    // takes the window's format where it can.
    const Uint32 kind = argb ? format.format : static_cast<Uint32>(SDL_PIXELFORMAT_ARGB8888);
    if (!prescaledSurface_ || prescaledSurface_->w != w || prescaledSurface_->h != h ||
        prescaledSurface_->format->format != kind) {
      if (prescaledSurface_) SDL_FreeSurface(prescaledSurface_);
      prescaledSurface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, kind);
      // A new surface holds none of the earlier rows, so all of them must be scaled into it, not
      // only the changed ones.
      band = RowBand{0, kScreenHeight - 1};
    }
    // Leaves before shown_ is updated, so the next frame compares with the old picture and tries
    // again.
    if (!prescaledSurface_) return;
    const PixelTarget target{static_cast<uint32_t*>(prescaledSurface_->pixels),
                             prescaledSurface_->pitch / 4, w, h,
                             argb && format.Rmask == 0x000000FF};
    scaleRowsInto(frame, *band, layout.scale, layout.prescale, 0, 0, target);
    SDL_Rect dest{layout.x, layout.y, layout.width, layout.height};
    // The linear stretch does not clip. In a surface 600 pixels wide the picture starts at x =
    // -20, and SDL_BlitScaled(), which clips and converts formats, takes over.
    const bool inside = dest.x >= 0 && dest.y >= 0 && dest.x + dest.w <= surface->w &&
                        dest.y + dest.h <= surface->h;
    if (!(argb && inside &&
          SDL_SoftStretchLinear(prescaledSurface_, nullptr, surface, &dest) == 0)) {
      SDL_BlitScaled(prescaledSurface_, nullptr, surface, &dest);
    }
    band = RowBand{0, kScreenHeight - 1};
  } else if (argb) {
    if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
    const PixelTarget target{static_cast<uint32_t*>(surface->pixels), surface->pitch / 4,
                             surface->w, surface->h, format.Rmask == 0x000000FF};
    scaleRowsInto(frame, *band, layout.scale, layout.scale, layout.x, layout.y, target);
    if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
  } else {
    // Any other pixel format: scaled into 32-bit staging, then converted by SDL.
    staging_.resize(static_cast<size_t>(surface->w) * surface->h);
    const PixelTarget target{staging_.data(), surface->w, surface->w, surface->h, false};
    scaleRowsInto(frame, *band, layout.scale, layout.scale, layout.x, layout.y, target);
    // `end` is exclusive, and both are cut to the surface. With y = -20, scale 1 and rows 0 to 30,
    // top is 0 and end is 11, so 11 rows are converted.
    const int top = std::clamp(layout.y + band->first * layout.scale, 0, surface->h);
    const int end = std::clamp(layout.y + (band->last + 1) * layout.scale, 0, surface->h);
    if (end > top) {
      if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
      SDL_ConvertPixels(
          surface->w, end - top, SDL_PIXELFORMAT_ARGB8888,
          staging_.data() + static_cast<size_t>(top) * surface->w, surface->w * 4, format.format,
          static_cast<uint8_t*>(surface->pixels) + top * surface->pitch, surface->pitch);
      if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
    }
  }

  if (surfaceFresh_) {
    SDL_UpdateWindowSurface(window_);
  } else {
    // Equals the scale when the picture is not 4:3. With scale 2, y = 50 and rows 10 to 12, the
    // area starts at 70 and is 6 pixels high. For 4:3 the whole picture replaces it below.
    const int unit = layout.height / kScreenHeight;
    SDL_Rect rows{layout.x, layout.y + band->first * unit, layout.width,
                  (band->last - band->first + 1) * unit};
    if (aspect_) rows = SDL_Rect{layout.x, layout.y, layout.width, layout.height};
    SDL_Rect whole{0, 0, surface->w, surface->h};
    // The picture can reach past a window smaller than itself, so the area is cut to the surface
    // before SDL gets it.
    SDL_Rect visible;
    if (SDL_IntersectRect(&rows, &whole, &visible))
      SDL_UpdateWindowSurfaceRects(window_, &visible, 1);
  }
  // Recorded only once the frame has been handed over, since the next call finds its changed rows
  // against this copy.
  shown_.assign(frame.begin(), frame.end());
  surfaceFresh_ = false;
}

}  // namespace qv
