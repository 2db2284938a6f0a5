// The cost of a frame: composing the shown page and the text layer into RGB, uploading it to an
// OpenGL renderer's streaming texture, scaling it by whole numbers into window-sized pixels, and
// the window's whole present as it chose to draw. Runs on the display named by DISPLAY (for
// example Xvfb), or on the driver SDL_VIDEODRIVER names (dummy: no display at all).
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "model/game.h"
#include "platform/platform.h"
#include "platform/screen.h"
#include "window/frame_scaling.h"
#include "window/sdl_host.h"
#include "window/sdl_window.h"
#include "screen/startup.h"
#include "support/fake_host.h"

namespace qv {
namespace {

// A city just founded from the title menu, as the window would show it.
struct FoundedCity {
  test::FakeHost host;
  std::unique_ptr<Platform> platform =
      std::make_unique<Platform>(host, std::filesystem::path(QV_GAME_DIR));
  std::unique_ptr<Game> game = std::make_unique<Game>(*platform);
  std::vector<uint32_t> frame = std::vector<uint32_t>(kPagePixels);

  FoundedCity() {
    host.leftDown(250, 180);
    host.at(250, 180, 2);
    host.lines.push_back("ＢＥＮＣＨ");
    startUp(*game);
    titleMenu(*game);
  }
};

std::string describeRenderer(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(renderer, &info);
  return std::string(SDL_GetCurrentVideoDriver()) + "/" + (info.name ? info.name : "?");
}

// A window, renderer and picture texture made with the window host's own calls.
class UploadTarget {
 public:
  UploadTarget() {
    window_ = SDL_CreateWindow("frame bench", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED,
                               kScreenWidth, kScreenHeight, SDL_WINDOW_HIDDEN);
    if (!window_) return;
    renderer_ =
        SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer_) return;
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING,
                                 kScreenWidth, kScreenHeight);
    if (texture_) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeNearest);
  }
  ~UploadTarget() {
    if (texture_) SDL_DestroyTexture(texture_);
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (window_) SDL_DestroyWindow(window_);
  }
  UploadTarget(const UploadTarget&) = delete;
  UploadTarget& operator=(const UploadTarget&) = delete;

  bool ready() const { return texture_ != nullptr; }
  std::string name() const { return describeRenderer(renderer_); }
  void upload(const std::vector<uint32_t>& frame) {
    SDL_UpdateTexture(texture_, nullptr, frame.data(), kScreenWidth * 4);
  }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
};

void BM_ComposeFrame(benchmark::State& state) {
  FoundedCity city;
  for (auto _ : state) {
    composeFrame(city.game->screen, city.frame);
    benchmark::DoNotOptimize(city.frame.data());
  }
}
BENCHMARK(BM_ComposeFrame)->Unit(benchmark::kMicrosecond);

void BM_UploadTexture(benchmark::State& state) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return state.SkipWithError("no video");
  UploadTarget target;
  if (!target.ready()) return state.SkipWithError(SDL_GetError());
  FoundedCity city;
  composeFrame(city.game->screen, city.frame);
  for (auto _ : state) target.upload(city.frame);
  state.SetLabel(target.name());
}
BENCHMARK(BM_UploadTexture)->Unit(benchmark::kMicrosecond);

// What a changed frame costs before the renderer draws it: both steps together.
void BM_ComposeAndUpload(benchmark::State& state) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return state.SkipWithError("no video");
  UploadTarget target;
  if (!target.ready()) return state.SkipWithError(SDL_GetError());
  FoundedCity city;
  for (auto _ : state) {
    composeFrame(city.game->screen, city.frame);
    target.upload(city.frame);
  }
  state.SetLabel(target.name());
}
BENCHMARK(BM_ComposeAndUpload)->Unit(benchmark::kMicrosecond);

// A whole frame scaled by whole numbers straight into window-sized pixels, as the window does
// where OpenGL is a software rasteriser (scale 2 and 3).
void BM_ScaleIntoWindowPixels(benchmark::State& state) {
  const int scale = static_cast<int>(state.range(0));
  FoundedCity city;
  composeFrame(city.game->screen, city.frame);
  std::vector<uint32_t> window(static_cast<size_t>(kPagePixels) * scale * scale);
  const PixelTarget target{window.data(), kScreenWidth * scale, kScreenWidth * scale,
                           kScreenHeight * scale, false};
  for (auto _ : state) {
    scaleRowsInto(city.frame, {0, kScreenHeight - 1}, scale, scale, 0, 0, target);
    benchmark::DoNotOptimize(window.data());
  }
}
BENCHMARK(BM_ScaleIntoWindowPixels)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

// The window's whole present at scale N: compose, then upload and draw (a GPU's renderer) or
// scale into the window's pixels and hand them over (a software rasteriser's place).
void BM_ComposeAndPresent(benchmark::State& state) {
  if (!SDL_WasInit(SDL_INIT_VIDEO)) return state.SkipWithError("no video");
  WindowOptions options;
  options.scale = static_cast<int>(state.range(0));
  std::unique_ptr<SdlWindow> window;
  try {
    window = std::make_unique<SdlWindow>(options);
  } catch (const DisplayUnavailable& failure) {
    return state.SkipWithError(failure.reason.c_str());
  }
  FoundedCity city;
  uint32_t flip = 0;
  for (auto _ : state) {
    composeFrame(city.game->screen, city.frame);
    city.frame[0] ^= flip ^= 1;  // a changed frame each time, drawn whole
    city.frame[kPagePixels - 1] ^= flip;
    window->present(city.frame);
  }
  state.SetLabel(std::string(SDL_GetCurrentVideoDriver()) + ": " + window->drawing());
}
BENCHMARK(BM_ComposeAndPresent)->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv

// SDL's video is brought up once, as the window host does, and stays up: SDL 2.26 brought up a
// second time after a quit on X11 quietly falls back to its offscreen driver. Without a display
// SDL itself falls back to that driver; should no driver come up, the dummy driver is tried.
int main(int argc, char** argv) {
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "nearest");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "dummy");
    if (SDL_Init(SDL_INIT_VIDEO) != 0) std::fprintf(stderr, "no video: %s\n", SDL_GetError());
  }
  if (SDL_WasInit(SDL_INIT_VIDEO))
    benchmark::AddCustomContext("video", SDL_GetCurrentVideoDriver());
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  SDL_Quit();
  return 0;
}
