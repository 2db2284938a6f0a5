// What SDL does not tell about the desktop a window lives on: whether a window manager runs
// there (without one, the desktop's fullscreen requests go unanswered) and the window's actual
// size as the display server has it.
#pragma once

#include <SDL.h>

#include <optional>

namespace qv {

struct PixelSize {
  int w = 0;
  int h = 0;
};

// True when a window manager answers the desktop's requests, and when that cannot be told.
bool windowManagerRunning(SDL_Window* window);

// The window's size as the display server has it, or nothing when that cannot be asked.
std::optional<PixelSize> actualWindowSize(SDL_Window* window);

// Whether the machine has a graphics device that the accelerated renderer could use: a GPU's
// device node. Without one, OpenGL here is a software rasteriser.
bool graphicsDevicePresent();

}  // namespace qv
