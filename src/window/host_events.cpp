// The window host's events: the pointer and its buttons, the keys of the line entry with the
// input method's composition, and the window's own keys (help, fast-forward, pause, mute,
// fullscreen, screenshot).
#include <SDL.h>

#include <algorithm>

#include "platform/errors.h"
#include "platform/overlay.h"
#include "window/host_state.h"

namespace qv {

namespace {

bool isModifierKey(SDL_Keycode key) {
  switch (key) {
    case SDLK_LSHIFT:
    case SDLK_RSHIFT:
    case SDLK_LCTRL:
    case SDLK_RCTRL:
    case SDLK_LALT:
    case SDLK_RALT:
    case SDLK_LGUI:
    case SDLK_RGUI:
    case SDLK_CAPSLOCK:
    case SDLK_NUMLOCKCLEAR:
    case SDLK_SCROLLLOCK:
    case SDLK_MODE:
      return true;
    default:
      return false;
  }
}

bool isEnter(SDL_Keycode key) {
  return key == SDLK_RETURN || key == SDLK_KP_ENTER;
}

// The key as the input rules know it.
HostKey hostKey(SDL_Keycode code, bool alt) {
  if (isModifierKey(code)) return HostKey::kModifier;
  if (alt && isEnter(code)) return HostKey::kFullscreen;
  switch (code) {
    case SDLK_RETURN:
    case SDLK_KP_ENTER:
      return HostKey::kEnter;
    case SDLK_BACKSPACE:
      return HostKey::kBackspace;
    case SDLK_F1:
      return HostKey::kHelp;
    case SDLK_F3:
      return HostKey::kHistory;
    case SDLK_ESCAPE:
      return HostKey::kEscape;
    case SDLK_PAGEDOWN:
    case SDLK_RIGHT:
    case SDLK_SPACE:
    case SDLK_DOWN:
      return HostKey::kNextPage;
    case SDLK_PAGEUP:
    case SDLK_LEFT:
    case SDLK_UP:
      return HostKey::kPreviousPage;
    case SDLK_HOME:
      return HostKey::kFirstPage;
    case SDLK_END:
      return HostKey::kLastPage;
    case SDLK_p:
    case SDLK_PAUSE:
      return HostKey::kPause;
    case SDLK_m:
      return HostKey::kMute;
    case SDLK_TAB:
      return HostKey::kFastForward;
    case SDLK_F11:
      return HostKey::kFullscreen;
    case SDLK_F12:
      return HostKey::kScreenshot;
    default:
      return HostKey::kOther;
  }
}

uint8_t buttonBit(Uint8 button) {
  if (button == SDL_BUTTON_LEFT) return kLeftButton;
  if (button == SDL_BUTTON_RIGHT) return kRightButton;
  return 0;
}

}  // namespace

Point SdlHost::Impl::windowPoint(int x, int y) const {
  return windowToScreen(window.layout(), window.density(), x, y);
}

void SdlHost::Impl::sizeChanged() {
  window.sizeChanged();
  framePace.setInterval(1000 * window.refreshInterval());
  cursor.fit(window.layout(), window.density());
  updateInputRect();
  dirty = true;
}

void SdlHost::Impl::handle(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      throw ProgramEnd{0};
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          throw ProgramEnd{0};
        case SDL_WINDOWEVENT_ENTER:
          pointerInside = true;
          break;
        case SDL_WINDOWEVENT_LEAVE:
          pointerInside = false;
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          input.focusGained(e.window.timestamp);
          break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          sizeChanged();
          break;
        case SDL_WINDOWEVENT_EXPOSED:
        case SDL_WINDOWEVENT_SHOWN:
        case SDL_WINDOWEVENT_RESTORED:
          window.exposed();
          break;
        default:
          break;
      }
      dirty = true;
      break;
    case SDL_RENDER_DEVICE_RESET:
      window.recreateTextures();
      dirty = true;
      break;
    case SDL_RENDER_TARGETS_RESET:
      dirty = true;
      break;
    case SDL_MOUSEMOTION:
      input.moveTo(windowPoint(e.motion.x, e.motion.y));
      break;
    case SDL_MOUSEBUTTONDOWN:
      handleButton(e.button, true);
      break;
    case SDL_MOUSEBUTTONUP:
      handleButton(e.button, false);
      break;
    case SDL_KEYDOWN:
      handleKey(e.key);
      break;
    case SDL_KEYUP:
      // Released: any later press of a key is the player's, not the input method's.
      compositionJustEnded = false;
      break;
    case SDL_TEXTEDITING:
      setComposition(e.edit.text, e.edit.start, e.edit.length);
      break;
    case SDL_TEXTEDITING_EXT:
      setComposition(e.editExt.text, e.editExt.start, e.editExt.length);
      SDL_free(e.editExt.text);
      break;
    case SDL_TEXTINPUT:
      if (editor) {
        if (!composition.empty()) compositionJustEnded = true;
        composition.clear();
        segmentStart = segmentLength = 0;
        editor->insert(e.text.text);
        updateInputRect();
      }
      break;
    default:
      break;
  }
}

void SdlHost::Impl::handleButton(const SDL_MouseButtonEvent& button, bool down) {
  const Point at = windowPoint(button.x, button.y);
  if (down) {
    input.press(buttonBit(button.button), at, button.timestamp);
  } else {
    input.release(buttonBit(button.button), at);
  }
}

void SdlHost::Impl::setComposition(const char* text, int start, int length) {
  if (!editor) return;
  std::string next = text ? text : "";
  if (next.empty() && !composition.empty()) compositionJustEnded = true;
  composition = std::move(next);
  segmentStart = std::max(0, start);
  segmentLength = std::max(0, length);
  updateInputRect();
}

void SdlHost::Impl::handleKey(const SDL_KeyboardEvent& key) {
  const HostKey k = hostKey(key.keysym.sym, (key.keysym.mod & KMOD_ALT) != 0);
  switch (input.keyDown(k, key.repeat != 0)) {
    case KeyAction::kFullscreen:
      window.toggleFullscreen();
      sizeChanged();
      break;
    case KeyAction::kScreenshot:
      saveScreenshot();
      break;
    case KeyAction::kMute:
      sound.setMuted(!sound.muted());
      if (notices) tell((*notices)[sound.muted() ? TextId::soundOff : TextId::soundOn]);
      break;
    case KeyAction::kFastForward:
      setFastForward(!fastForward);
      break;
    case KeyAction::kEntry:
      handleEntryKey(key, k);
      break;
    case KeyAction::kNone:
      break;
  }
}

void SdlHost::Impl::handleEntryKey(const SDL_KeyboardEvent& key, HostKey k) {
  if (k == HostKey::kModifier || !editor) return;
  // A key pressed while the input method composes, or the one that just ended its
  // composition, is the input method's: it neither ends the line nor erases.
  const bool imeBusy = !composition.empty() || compositionJustEnded;
  compositionJustEnded = false;
  if (input.entryKey(k, key.repeat != 0, imeBusy, *editor) == EntryAction::kErase) {
    updateInputRect();
  }
}

// The candidate window goes to the active segment of the composition (or its cursor), so that
// it stays beside the characters it offers to replace.
void SdlHost::Impl::updateInputRect() {
  if (!editor) return;
  int column = editor->cursorColumn();
  int cells = 1;
  if (!composition.empty()) {
    column += compositionCells(composition, segmentStart);
    if (segmentLength > 0) {
      cells = std::max(1, compositionCells(composition, segmentStart + segmentLength) -
                              compositionCells(composition, segmentStart));
    }
  }
  column = std::clamp(column, 1, kTextColumns);
  cells = std::min(cells, kTextColumns - column + 1);
  candidateRect = screenToWindow(window.layout(), window.density(), 8 * (column - 1),
                                 16 * (editor->row() - 1), 8 * cells, 16);
  SDL_Rect rect{candidateRect.x, candidateRect.y, candidateRect.w, candidateRect.h};
  SDL_SetTextInputRect(&rect);
}

// Handles every event waiting. Events that arrive together are handled together; once the
// queue is empty, whatever key the input method sent with the end of a composition has come.
void SdlHost::Impl::pollEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) handle(e);
  compositionJustEnded = false;
  if (eventsTakenObserver) eventsTakenObserver();
}

}  // namespace qv
