// The window's place on the desktop: the name the desktop knows the game by, its icon, and the
// system libraries behind SDL kept from printing on standard error.
#pragma once

#include <SDL.h>

namespace qv {

// Starts SDL's video under the desktop entry's name (the X11 window class, the Wayland
// application id; a name the user set in the environment stays). A display server that this
// environment cannot reach is not tried, since its client library would print a line about
// it. False when no driver starts.
bool startVideo();

// Before SDL's audio starts: the sound library's own lines (ALSA on a machine without a sound
// card) are dropped, for SDL reports the failure itself.
void quietenSoundLibrary();

// One line on standard error: there is no sound, and the game goes on without it.
void sayNoSound();

// Puts the game's icon on the window.
void setWindowIcon(SDL_Window* window);

}  // namespace qv
