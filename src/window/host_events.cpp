// The window host's events: the pointer and its buttons, the keys of the line entry with the
// input method's composition, and the window's own keys (help, fast-forward, pause, mute,
// fullscreen, screenshot).
#include <SDL.h>

#include <algorithm>
#include <utility>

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
      break;
    case SDL_TEXTEDITING:
      setComposition(e.edit.text, e.edit.start, e.edit.length);
      break;
    case SDL_TEXTEDITING_EXT:
      setComposition(e.editExt.text, e.editExt.start, e.editExt.length);
      SDL_free(e.editExt.text);
      break;
    case SDL_TEXTINPUT:
      insertText(e.text.text);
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
  if (!editor || lineDone) return;
  composition = text ? text : "";
  segmentStart = std::max(0, start);
  segmentLength = std::max(0, length);
  // Past the field's edge the composition is cut (as drawn) and told once, as a full field
  // refuses a character typed directly.
  const int room = editor->startColumn() + editor->maxColumns() - editor->cursorColumn();
  const bool over = compositionCells(composition, kTextColumns) > room;
  if (over && !compositionBeeped) refuse();
  compositionBeeped = over || (compositionBeeped && !composition.empty());
  cursorSince = hostNow();
  updateInputRect();
  // Emptied: the keys pressed after it act now, or after its commit when that comes next.
  if (composition.empty()) {
    compositionBeeped = false;
    if (nextInBatch() != Next::Commit) {
      for (SDL_Keycode code : std::exchange(afterComposition, {})) applyEntryKey(code);
    }
  }
}

void SdlHost::Impl::insertText(const char* utf8) {
  if (!editor || lineDone) return;
  composition.clear();
  segmentStart = segmentLength = 0;
  // A character the entry refuses (the field full, or one without a Shift-JIS form) is told
  // with a beep, once for a composition already told.
  if (!editor->insert(utf8) && !compositionBeeped) refuse();
  compositionBeeped = false;
  cursorSince = hostNow();
  updateInputRect();
  // The commit: the keys pressed after it act now.
  for (SDL_Keycode code : std::exchange(afterComposition, {})) applyEntryKey(code);
}

void SdlHost::Impl::refuse() {
  ++refusals;
  sound.play();
}

SdlHost::Impl::Next SdlHost::Impl::nextInBatch() const {
  for (size_t i = batchAt + 1; i < batch.size(); ++i) {
    const SDL_Event& e = batch[i];
    switch (e.type) {
      case SDL_KEYDOWN:
        if (isModifierKey(e.key.keysym.sym)) break;
        return Next::Key;
      case SDL_TEXTINPUT:
        return Next::Commit;
      case SDL_TEXTEDITING:
        return e.edit.text[0] ? Next::Composition : Next::CompositionEnd;
      case SDL_TEXTEDITING_EXT:
        return e.editExt.text && e.editExt.text[0] ? Next::Composition : Next::CompositionEnd;
      default:
        break;
    }
  }
  return Next::Nothing;
}

// Which Enter or Backspace is the player's. Under IBus and Fcitx SDL hands each key to the
// input method first and drops those it takes, so a key that arrives is the player's; but it
// hands over their commits after the keys of the same moment, so a key pressed just after a
// commit can arrive while the composition still shows, its end waiting behind it in the batch:
// it acts after that end. A key while a composition stays open is the input method's. Through
// XIM the input method shows the composition in a window of its own, and the key that commits
// arrives with the text right behind it, the text with no key of its own: that Enter is the
// input method's.
void SdlHost::Impl::handleEntryKey(const SDL_KeyboardEvent& key) {
  const SDL_Keycode code = key.keysym.sym;
  if (lineDone || (code != SDLK_BACKSPACE && (!isEnter(code) || key.repeat))) return;
  const Next next = nextInBatch();
  if (!composition.empty()) {
    if (next == Next::Commit || next == Next::CompositionEnd) afterComposition.push_back(code);
    return;
  }
  if (isEnter(code) && next == Next::Commit) return;
  applyEntryKey(code);
}

void SdlHost::Impl::applyEntryKey(SDL_Keycode code) {
  if (lineDone) return;
  cursorSince = hostNow();
  if (isEnter(code)) {
    editor->finish();
    lineDone = true;
  } else {
    editor->backspace();
    updateInputRect();
  }
}

bool SdlHost::Impl::handleHelpKey(SDL_Keycode code) {
  const int last = static_cast<int>(helpPages.size()) - 1;
  switch (code) {
    case SDLK_F1:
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

// The keys of the window itself, outside a line entry: help, fast-forward, pause and mute.
bool SdlHost::Impl::handleWindowKey(const SDL_KeyboardEvent& key) {
  if (key.repeat) return false;
  switch (key.keysym.sym) {
    case SDLK_F1:
      if (!helpPages.empty()) helpPage = 0;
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
      if (notices) tell(sound.muted() ? notices->soundOff : notices->soundOn);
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
    handleEntryKey(key);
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

// Handles every event waiting as one batch: what the input method sent with a key is then
// all there, and a key can be told from the input method's own by what follows it.
void SdlHost::Impl::pollEvents(const SDL_Event* first) {
  batch.clear();
  if (first) batch.push_back(*first);
  SDL_Event e;
  while (SDL_PollEvent(&e)) batch.push_back(e);
  for (batchAt = 0; batchAt < batch.size(); ++batchAt) handle(batch[batchAt]);
  batch.clear();
  afterComposition.clear();  // the composition stayed open: they were the input method's
  if (eventsTakenObserver) eventsTakenObserver();
}

}  // namespace qv
