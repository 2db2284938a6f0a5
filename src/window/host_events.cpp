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
    case SDLK_n:
      return HostKey::kNeeds;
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
          closeRequested();
          break;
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

void SdlHost::Impl::closeRequested() {
  if (closeAsked) return;
  if (!cityUnsaved || !notices || !cityUnsaved()) throw ProgramEnd{0};
  closeAsked = true;
  // Y and N reach the question as keys even while an input method composes.
  if (editor) SDL_StopTextInput();
}

bool SdlHost::Impl::handleCloseKey(SDL_Keycode code) {
  if (!closeAsked) return false;
  if (code == SDLK_y || code == SDLK_n || code == SDLK_ESCAPE) closeAsked = false;
  if (code == SDLK_y) throw ProgramEnd{0};
  if (!closeAsked) {
    if (editor) {
      SDL_StartTextInput();
      updateInputRect();
    }
  }
  return true;
}

void SdlHost::Impl::handleButton(const SDL_MouseButtonEvent& button, bool down) {
  const Point at = windowPoint(button.x, button.y);
  if (down && closeAsked) return;  // a click on the question is no click of the game's
  if (down) {
    input.press(buttonBit(button.button), at, button.timestamp);
  } else {
    input.release(buttonBit(button.button), at);
  }
}

void SdlHost::Impl::setComposition(const char* text, int start, int length) {
  if (!editor || input.lineDone()) return;
  composition = text ? text : "";
  segmentStart = std::max(0, start);
  segmentLength = std::max(0, length);
  // Past the field's edge the composition is cut (as drawn) and told once, as a full field
  // refuses a character typed directly.
  const int room = editor->startColumn() + editor->maxColumns() - editor->cursorColumn();
  const bool over = compositionCells(composition, kTextColumns) > room;
  if (over && !compositionBeeped) refuse();
  compositionBeeped = over || (compositionBeeped && !composition.empty());
  cursorSince = windowNow();
  updateInputRect();
  // Emptied: the keys pressed after it act now, or after its commit when that comes next.
  if (composition.empty()) {
    compositionBeeped = false;
    if (nextInBatch() != Next::Commit) {
      for (HostKey k : std::exchange(afterComposition, {})) applyEntryKey(k);
    }
  }
}

void SdlHost::Impl::insertText(const char* utf8) {
  if (!editor || input.lineDone()) return;
  composition.clear();
  segmentStart = segmentLength = 0;
  // A character the entry refuses (the field full, or one without a Shift-JIS form) is told
  // with a beep, once for a composition already told.
  if (!editor->insert(utf8) && !compositionBeeped) refuse();
  compositionBeeped = false;
  cursorSince = windowNow();
  updateInputRect();
  // The commit: the keys pressed after it act now.
  for (HostKey k : std::exchange(afterComposition, {})) applyEntryKey(k);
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

void SdlHost::Impl::handleKey(const SDL_KeyboardEvent& key) {
  if (handleCloseKey(key.keysym.sym)) return;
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
    case KeyAction::kNeeds:
      needsShown = !needsShown && static_cast<bool>(drawNeeds);
      break;
    case KeyAction::kEntry:
      handleEntryKey(key, k);
      break;
    case KeyAction::kNone:
      break;
  }
}

// Which Enter or Backspace is the player's. Under IBus and Fcitx SDL hands each key to the
// input method first and drops those it takes, so a key that arrives is the player's; but it
// hands over their commits after the keys of the same moment, so a key pressed just after a
// commit can arrive while the composition still shows, its end waiting behind it in the batch:
// it acts after that end. A key while a composition stays open is the input method's. Through
// XIM the input method shows the composition in a window of its own, and the key that commits
// arrives with the text right behind it, the text with no key of its own: that Enter is the
// input method's.
void SdlHost::Impl::handleEntryKey(const SDL_KeyboardEvent& key, HostKey k) {
  if (!editor || input.lineDone()) return;
  if (k != HostKey::kBackspace && (k != HostKey::kEnter || key.repeat)) return;
  const Next next = nextInBatch();
  if (!composition.empty()) {
    if (next == Next::Commit || next == Next::CompositionEnd) afterComposition.push_back(k);
    return;
  }
  if (k == HostKey::kEnter && next == Next::Commit) return;
  applyEntryKey(k);
}

void SdlHost::Impl::applyEntryKey(HostKey k) {
  if (input.lineDone()) return;
  cursorSince = windowNow();
  if (input.entryKey(k, false, false, *editor) == EntryAction::kErase) updateInputRect();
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
void SdlHost::Impl::pollEvents() {
  batch.clear();
  if (woken) batch.push_back(waited);
  woken = false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) batch.push_back(e);
  for (batchAt = 0; batchAt < batch.size(); ++batchAt) handle(batch[batchAt]);
  batch.clear();
  afterComposition.clear();  // the composition stayed open: they were the input method's
  if (eventsTakenObserver) eventsTakenObserver();
}

}  // namespace qv
