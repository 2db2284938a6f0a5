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

// A press this close to the window gaining focus is the click that gave it focus (ms).
constexpr int64_t kFocusClickMs = 60;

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

}  // namespace

void SdlHost::Impl::movePointer(int x, int y) {
  pointer = windowToScreen(window.layout(), window.density(), x, y);
}

void SdlHost::Impl::sizeChanged() {
  window.sizeChanged();
  refreshInterval = window.refreshInterval();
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
        case SDL_WINDOWEVENT_FOCUS_GAINED: {
          focusGainedAt = e.window.timestamp;
          // The focusing click may come just before the focus: take it back.
          for (uint8_t bit : {kLeft, kRight}) {
            if (focusGainedAt - pressedAt[bit] < kFocusClickMs) takeBackPress(bit);
          }
          break;
        }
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
      movePointer(e.motion.x, e.motion.y);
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

void SdlHost::Impl::changeButtons(uint8_t down) {
  buttons = down;
  // A game that stopped taking samples for long enough loses its oldest changes, not its latest.
  if (unseen.size() == kMostUnseen) unseen.pop_front();
  unseen.push_back({pointer, down});
}

void SdlHost::Impl::takeBackPress(uint8_t bit) {
  const auto pressed = [bit](const ButtonChange& c) { return (c.buttons & bit) != 0; };
  if (std::none_of(unseen.begin(), unseen.end(), pressed)) return;
  if (buttons & bit) swallowed |= bit;  // its release is not the game's either
  buttons &= ~bit;
  // Without the press, the changes left that change nothing are dropped.
  uint8_t before = handedOut ? (handedOut->left ? kLeft : 0) | (handedOut->right ? kRight : 0) : 0;
  std::deque<ButtonChange> kept;
  for (ButtonChange c : unseen) {
    c.buttons &= ~bit;
    if (c.buttons != before) kept.push_back(c);
    before = c.buttons;
  }
  unseen = std::move(kept);
}

void SdlHost::Impl::handleButton(const SDL_MouseButtonEvent& button, bool down) {
  movePointer(button.x, button.y);
  const uint8_t bit = button.button == SDL_BUTTON_LEFT    ? kLeft
                      : button.button == SDL_BUTTON_RIGHT ? kRight
                                                          : 0;
  if (!bit) return;
  if (!down) {
    if (swallowed & bit) {
      swallowed &= ~bit;
    } else if (buttons & bit) {
      changeButtons(buttons & ~bit);
    }
    return;
  }
  const int64_t t = button.timestamp;
  if (t - focusGainedAt < kFocusClickMs || held()) {
    // The focusing click, or one that closes the help or falls in a pause: not the game's.
    if (helpPage >= 0 && t - focusGainedAt >= kFocusClickMs) helpPage = -1;
    swallowed |= bit;
    return;
  }
  pressedAt[bit] = t;
  if (!(buttons & bit)) changeButtons(buttons | bit);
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

bool SdlHost::Impl::handleHelpKey(SDL_Keycode code) {
  const int last = historyShown ? historyPages() - 1 : static_cast<int>(helpPages.size()) - 1;
  switch (code) {
    case SDLK_F1:
    case SDLK_F3:
    case SDLK_ESCAPE:
      helpPage = -1;
      return true;
    case SDLK_PAGEDOWN:
    case SDLK_RIGHT:
    case SDLK_SPACE:
    case SDLK_DOWN:
      helpPage = std::min(helpPage + 1, last);
      return true;
    case SDLK_PAGEUP:
    case SDLK_LEFT:
    case SDLK_UP:
      helpPage = std::max(helpPage - 1, 0);
      return true;
    case SDLK_HOME:
      helpPage = 0;
      return true;
    case SDLK_END:
      helpPage = last;
      return true;
    default:
      return false;
  }
}

// The keys of the window itself, outside a line entry: help, history, fast-forward, pause, mute.
bool SdlHost::Impl::handleWindowKey(const SDL_KeyboardEvent& key) {
  if (key.repeat) return false;
  switch (key.keysym.sym) {
    case SDLK_F1:
      historyShown = false;
      if (!helpPages.empty()) helpPage = 0;
      return true;
    case SDLK_F3:
      historyShown = static_cast<bool>(drawHistory);
      if (historyShown) helpPage = 0;
      return true;
    case SDLK_TAB:
      setFastForward(!fastForward);
      return true;
    case SDLK_p:
    case SDLK_PAUSE:
      paused = !paused;
      return true;
    case SDLK_m:
      sound.setMuted(!sound.muted());
      if (notices) tell((*notices)[sound.muted() ? TextId::soundOff : TextId::soundOn]);
      return true;
    default:
      return false;
  }
}

void SdlHost::Impl::handleKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  const bool alt = (key.keysym.mod & KMOD_ALT) != 0;
  if (code == SDLK_F11 || (alt && isEnter(code))) {
    if (!key.repeat) {
      window.toggleFullscreen();
      sizeChanged();
    }
    return;
  }
  if (code == SDLK_F12) {
    if (!key.repeat) saveScreenshot();
    return;
  }
  if (helpPage >= 0) {
    handleHelpKey(code);
    return;
  }
  if (editor) {
    if (isModifierKey(code)) return;
    // A key pressed while the input method composes, or the one that just ended its
    // composition, is the input method's: it neither ends the line nor erases.
    const bool imeBusy = !composition.empty() || compositionJustEnded;
    compositionJustEnded = false;
    if (isEnter(code) && !key.repeat && !imeBusy) {
      editor->finish();
      lineDone = true;
    } else if (code == SDLK_BACKSPACE && !imeBusy) {
      editor->backspace();
      updateInputRect();
    }
    return;
  }
  if (waitingForKey) {
    if (!key.repeat && !isModifierKey(code)) keyPressed = true;
    return;
  }
  handleWindowKey(key);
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
