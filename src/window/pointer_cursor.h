// The hardware cursor made from the game's pointer picture at the window's scale, so that
// moving the pointer costs no frame.
#pragma once

#include <SDL.h>

#include "window/view_layout.h"

namespace qv {

class PointerCursor {
 public:
  PointerCursor() = default;
  ~PointerCursor();
  PointerCursor(const PointerCursor&) = delete;
  PointerCursor& operator=(const PointerCursor&) = delete;

  // Makes (again, when the scale changed) and sets the cursor for the picture's layout.
  void fit(const PictureLayout& layout, Density density);

 private:
  SDL_Cursor* cursor_ = nullptr;
  int scaleX_ = 0;
  int scaleY_ = 0;
};

}  // namespace qv
