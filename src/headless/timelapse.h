// The timelapse: the whole island as an animated GIF, one frame at the start of each game month
// of the run, each cell a square of its mini-map colour, the date in the lower-left corner.
#pragma once

#include <memory>
#include <string>

namespace qv {

struct Game;

class Timelapse {
 public:
  // Opens the file; `error()` tells when it cannot be written (or this build writes no GIF).
  Timelapse(const std::string& path, int scale);
  ~Timelapse();
  Timelapse(const Timelapse&) = delete;
  Timelapse& operator=(const Timelapse&) = delete;

  const std::string& error() const { return error_; }
  void addFrame(const Game& game);
  // Ends the file (with the city as it stands when no month began in the run); false with
  // error() when it could not be written whole.
  bool finish(const Game& game);
  int frames() const { return frames_; }

 private:
  struct Writer;
  std::unique_ptr<Writer> writer_;
  std::string error_;
  [[maybe_unused]] int scale_;  // unused in a build without giflib
  int frames_ = 0;
};

}  // namespace qv
