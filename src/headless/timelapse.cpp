// The timelapse written with giflib as the months pass, one frame at a time, so that a run of
// centuries needs no more memory than one frame. The colours are the palette's 16, so every
// frame is 4 bits a pixel with the palette as the file's one colour table.
#include "headless/timelapse.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

#include "model/game.h"
#include "platform/overlay.h"
#include "platform/screen.h"
#include "platform/sjis.h"

#ifdef QV_HAVE_GIF
#include <gif_lib.h>

#include "platform/os/system.h"
#include "platform/os/whole_files.h"
#endif

namespace qv {

namespace {

// A tenth of a second a month: a year in 1.2 seconds.
[[maybe_unused]] constexpr int kFrameDelayCs = 10;
constexpr int kWhiteIndex = 7;

// The island's picture at `scale` pixels a cell, in palette indices, with the date.
[[maybe_unused]] std::vector<uint8_t> islandPicture(const Game& game, int scale) {
  const int side = kMapSize * scale;
  std::vector<uint8_t> pixels(static_cast<size_t>(side) * side);
  for (int y = 0; y < kMapSize; ++y) {
    for (int x = 0; x < kMapSize; ++x) {
      const int type = std::clamp<int>(game.city.cityMap.at(x, y, 0), 0, kTypeCount - 1);
      const auto colour = static_cast<uint8_t>(game.table.integer(type, miniMapColour) & 15);
      for (int dy = 0; dy < scale; ++dy)
        for (int dx = 0; dx < scale; ++dx)
          pixels[static_cast<size_t>(y * scale + dy) * side + x * scale + dx] = colour;
    }
  }
  // The date drawn with the game's glyphs, taken from a screen-sized scratch frame.
  char date[16];
  std::snprintf(date, sizeof date, "%d/%02d", game.city.year, game.city.month);
  std::vector<uint32_t> scratch(kPagePixels, 0);
  drawTextAt(scratch, 0, 0, date, 0xFFFFFFFF, 0xFF000000);
  const int width = std::min(side, 8 * static_cast<int>(std::strlen(date)));
  const int height = std::min(side, 16);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      pixels[static_cast<size_t>(side - height + y) * side + x] =
          scratch[static_cast<size_t>(y) * kScreenWidth + x] == 0xFFFFFFFF ? kWhiteIndex : 0;
  return pixels;
}

}  // namespace

#ifdef QV_HAVE_GIF

struct Timelapse::Writer {
  FileOutput out;  // the file the player named, written through the os layer
  GifFileType* file = nullptr;
  bool failed = false;
  // The picture as the frames so far leave it: each frame after the first holds only the
  // rectangle that changed, laid over the ones before (a growing city changes little a month).
  std::vector<uint8_t> shown;
};

namespace {

int writeGifBytes(GifFileType* gif, const GifByteType* bytes, int length) {
  auto& out = *static_cast<FileOutput*>(gif->UserData);
  out.sputn(reinterpret_cast<const char*>(bytes), length);
  return out.error() == 0 ? length : 0;
}

}  // namespace

Timelapse::Timelapse(const std::string& path, int scale)
    : writer_(std::make_unique<Writer>()), scale_(scale) {
  int status = 0;
  if (int error = writer_->out.open(path); error != 0) {
    error_ = "cannot write the timelapse " + path + ": " + systemErrorText(error);
    return;
  }
  writer_->file = EGifOpen(&writer_->out, writeGifBytes, &status);
  if (!writer_->file) {
    error_ = "cannot write the timelapse " + path + ": " + GifErrorString(status);
    return;
  }
  std::array<GifColorType, 16> colours;
  for (size_t i = 0; i < colours.size(); ++i)
    colours[i] = {DefaultPalette[i].r, DefaultPalette[i].g, DefaultPalette[i].b};
  ColorMapObject* map = GifMakeMapObject(16, colours.data());
  const int side = kMapSize * scale_;
  EGifSetGifVersion(writer_->file, true);
  if (!map || EGifPutScreenDesc(writer_->file, side, side, 4, 0, map) == GIF_ERROR) {
    writer_->failed = true;
  }
  GifFreeMapObject(map);
  // Played in a loop.
  unsigned char loop[] = {1, 0, 0};
  if (EGifPutExtensionLeader(writer_->file, APPLICATION_EXT_FUNC_CODE) == GIF_ERROR ||
      EGifPutExtensionBlock(writer_->file, 11, "NETSCAPE2.0") == GIF_ERROR ||
      EGifPutExtensionBlock(writer_->file, 3, loop) == GIF_ERROR ||
      EGifPutExtensionTrailer(writer_->file) == GIF_ERROR) {
    writer_->failed = true;
  }
  if (writer_->failed) error_ = "cannot write the timelapse " + path;
}

Timelapse::~Timelapse() {
  if (writer_ && writer_->file) EGifCloseFile(writer_->file, nullptr);
}

void Timelapse::addFrame(const Game& game) {
  if (!writer_->file || writer_->failed) return;
  GraphicsControlBlock control{};
  control.DelayTime = kFrameDelayCs;
  control.DisposalMode = DISPOSE_DO_NOT;
  control.TransparentColor = NO_TRANSPARENT_COLOR;
  GifByteType extension[4];
  EGifGCBToExtension(&control, extension);
  const int side = kMapSize * scale_;
  std::vector<uint8_t> pixels = islandPicture(game, scale_);
  // The rectangle that differs from what is shown (all of it for the first frame; at least one
  // pixel, so that the frame still counts its month).
  int left = 0, top = 0, right = side - 1, bottom = side - 1;
  if (writer_->shown.size() == pixels.size()) {
    left = side, top = side, right = -1, bottom = -1;
    for (int y = 0; y < side; ++y) {
      for (int x = 0; x < side; ++x) {
        const size_t i = static_cast<size_t>(y) * side + x;
        if (pixels[i] == writer_->shown[i]) continue;
        left = std::min(left, x), right = std::max(right, x);
        top = std::min(top, y), bottom = std::max(bottom, y);
      }
    }
    if (right < 0) left = top = right = bottom = 0;
  }
  const int width = right - left + 1;
  if (EGifPutExtension(writer_->file, GRAPHICS_EXT_FUNC_CODE, 4, extension) == GIF_ERROR ||
      EGifPutImageDesc(writer_->file, left, top, width, bottom - top + 1, false, nullptr) ==
          GIF_ERROR) {
    writer_->failed = true;
    return;
  }
  for (int y = top; y <= bottom; ++y) {
    if (EGifPutLine(writer_->file, pixels.data() + static_cast<size_t>(y) * side + left, width) ==
        GIF_ERROR) {
      writer_->failed = true;
      return;
    }
  }
  writer_->shown = std::move(pixels);
  ++frames_;
}

bool Timelapse::finish(const Game& game) {
  if (!writer_->file) return false;
  if (frames_ == 0) addFrame(game);
  int status = 0;
  const bool closed = EGifCloseFile(writer_->file, &status) == GIF_OK && writer_->out.close() == 0;
  writer_->file = nullptr;
  if (writer_->failed || !closed) {
    if (error_.empty()) error_ = "the timelapse could not be written whole";
    return false;
  }
  return true;
}

#else

struct Timelapse::Writer {};

Timelapse::Timelapse(const std::string&, int scale) : scale_(scale) {
  error_ = "this build writes no GIF (built without giflib)";
}
Timelapse::~Timelapse() = default;
void Timelapse::addFrame(const Game&) {}
bool Timelapse::finish(const Game&) {
  return false;
}

#endif

}  // namespace qv
