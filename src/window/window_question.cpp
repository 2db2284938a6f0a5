// What the window shows before the game has a picture of its own: the question whether to
// resume the last session, and the bar of a resume's replay.
#include <SDL.h>

#include "platform/errors.h"
#include "platform/overlay.h"
#include "window/host_state.h"

namespace qv {

bool SdlHost::ask(const TextPage& question) {
  Impl& s = *impl_;
  std::vector<uint32_t> frame(kPagePixels);
  drawTextPage(frame, question, 0, 1);
  s.window.present(frame);
  for (;;) {
    SDL_Event e;
    if (!SDL_WaitEventTimeout(&e, 250)) continue;
    switch (e.type) {
      case SDL_QUIT:
        throw ProgramEnd{0};
      case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_CLOSE) throw ProgramEnd{0};
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) s.sizeChanged();
        s.window.present(frame);
        break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_y) return true;
        if (e.key.keysym.sym == SDLK_n || e.key.keysym.sym == SDLK_ESCAPE) return false;
        break;
      default:
        break;
    }
  }
}

void SdlHost::showProgress(std::string_view sjisLabel, double fraction) {
  Impl& s = *impl_;
  std::vector<uint32_t> frame(kPagePixels);
  drawProgress(frame, sjisLabel, fraction);
  s.window.present(frame);
  // The events wait for the game; only the window's own need of a redraw is met meanwhile.
  SDL_PumpEvents();
  s.dirty = true;
  if (s.frameObserver) s.frameObserver(frame);
}

}  // namespace qv
