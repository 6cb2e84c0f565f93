/*
 * Converts each SDL event into finger, key, wheel and text entries appended to the frame's
 * RawInput. Handle routes by event type; mouse buttons and touches become finger events whose ids
 * come from one shared pool, so a mouse press and a touch cannot hold the same id at once. Pressed
 * fingers free their id when their Up is recorded, while pinned and placed ones wait in pins_ for
 * LiftPins. Keys also drive the desktop sensor gestures, which change sensors_ and reach RawInput
 * through EndPoll after the events. Positions go through mapping_, so it must be set first.
 */
#include "engine/platform/sdl_input.hpp"

namespace engine {

// Letters, digits and keypad 1 to 9 are converted by offset, so the Key enumerators must run
// unbroken in SDL's order: SDLK_c is 2 past SDLK_a and gives Key::A + 2. A key with no entry gives
// Unknown, which KeyEvent drops.
Key KeyFromSdl(SDL_Keycode k) {
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<Key>(static_cast<int>(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<Key>(static_cast<int>(Key::D0) + (k - SDLK_0));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return static_cast<Key>(static_cast<int>(Key::D1) + (k - SDLK_KP_1));
  switch (k) {
    // Keypad 0 comes after keypad 9 in SDL's codes, so the range above cannot cover it.
    case SDLK_KP_0: return Key::D0;
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return Key::Escape;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return Key::Enter;
    case SDLK_BACKSPACE: return Key::Backspace;
    case SDLK_SPACE: return Key::Space;
    case SDLK_TAB: return Key::Tab;
    case SDLK_LEFT: return Key::Left;
    case SDLK_RIGHT: return Key::Right;
    case SDLK_UP: return Key::Up;
    case SDLK_DOWN: return Key::Down;
    case SDLK_LSHIFT:
    case SDLK_RSHIFT: return Key::Shift;
    case SDLK_F1: return Key::F1;
    default: return Key::Unknown;
  }
}

void SdlInputTranslator::Handle(const SDL_Event& e, RawInput& raw) {
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      if (e.button.which != SDL_TOUCH_MOUSEID) MouseButton(e.button, raw);
      break;
    case SDL_MOUSEMOTION:
      if (e.motion.which != SDL_TOUCH_MOUSEID) MouseMotion(e.motion, raw);
      break;
    case SDL_MOUSEWHEEL:
      // A flipped wheel reports its values reversed, so they are negated back. Adding keeps all
      // the turns that arrive within one frame.
      if (e.wheel.which != SDL_TOUCH_MOUSEID)
        raw.wheel +=
            e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.preciseY : e.wheel.preciseY;
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERUP:
    case SDL_FINGERMOTION:
      if (e.tfinger.touchId != SDL_MOUSE_TOUCHID) Touch(e.tfinger, raw);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP: KeyEvent(e.key, raw); break;
    case SDL_TEXTINPUT:
      // Several commits can arrive in one frame, so text is appended. A commit also ends the
      // composition.
      raw.text += e.text.text;
      composition_.clear();
      break;
    case SDL_TEXTEDITING: composition_ = e.edit.text; break;
    default: break;
  }
}

// The view test needs drawable pixels while fingers are recorded in screen ones, so both are
// computed. Releases skip the view test: a drag that ends in the bars still lifts its finger.
void SdlInputTranslator::MouseButton(const SDL_MouseButtonEvent& e, RawInput& raw) {
  Vec2 drawable = mapping_.WindowToDrawable(static_cast<float>(e.x), static_cast<float>(e.y));
  Vec2 p = mapping_.DrawableToScreen(drawable);
  bool down = e.type == SDL_MOUSEBUTTONDOWN;
  if (e.button == SDL_BUTTON_LEFT) {
    if (down) {
      // Presses in the letterbox bars are not on the screen.
      if (leftDown_ || !mapping_.view.Contains(drawable)) return;
      // leftDown_ stays false for a placed finger, so mouse motion does not drag it, and its pin
      // lacks untilCtrl, so releasing Ctrl does not lift it.
      if (placingFinger_) {
        placingFinger_ = false;
        int id = FreeId(1);
        pins_[id] = {.at = p};
        swallowLeftUp_ = true;
        raw.fingers.push_back({RawInput::FingerEvent::Down, id, p});
        Report("Finger placed");
        return;
      }
      // If finger 0 is pinned, FreeId(0) gives 1, and the new press stands beside the pinned one.
      leftId_ = FreeId(0);
      leftDown_ = true;
      leftPosition_ = p;
      raw.fingers.push_back({RawInput::FingerEvent::Down, leftId_, p});
    } else if (swallowLeftUp_) {
      swallowLeftUp_ = false;
    } else if (leftDown_) {
      leftDown_ = false;
      // No Up is recorded here: the id passes from the left button to pins_ and so stays in use
      // until Ctrl is released.
      if (ctrlHeld_) {
        pins_[leftId_] = {.at = leftPosition_, .untilCtrl = true};
        Report("Finger pinned");
      } else {
        raw.fingers.push_back({RawInput::FingerEvent::Up, leftId_, p});
      }
    }
  } else if (e.button == SDL_BUTTON_RIGHT) {
    if (down) {
      if (!mapping_.view.Contains(drawable)) return;
      // A finger still held by the right button is lifted first, which frees its id for the new
      // press.
      LiftRight(raw);
      rightId_ = FreeId(1);
      rightDown_ = true;
      rightPosition_ = p;
      raw.fingers.push_back({RawInput::FingerEvent::Down, rightId_, p});
    } else {
      LiftRight(raw);
    }
  }
}

void SdlInputTranslator::MouseMotion(const SDL_MouseMotionEvent& e, RawInput& raw) {
  if (!leftDown_) return;  // the other mouse fingers stay where they were pressed
  Vec2 p = mapping_.DrawableToScreen(
      mapping_.WindowToDrawable(static_cast<float>(e.x), static_cast<float>(e.y)));
  // Motion that maps to the same screen point adds no Move event.
  if (p == leftPosition_) return;
  leftPosition_ = p;
  raw.fingers.push_back({RawInput::FingerEvent::Move, leftId_, p});
}

void SdlInputTranslator::Touch(const SDL_TouchFingerEvent& e, RawInput& raw) {
  Vec2 drawable = mapping_.TouchToDrawable(e.x, e.y);
  Vec2 p = mapping_.DrawableToScreen(drawable);
  auto it = touches_.find(e.fingerId);
  if (e.type == SDL_FINGERDOWN) {
    if (it != touches_.end() || !mapping_.view.Contains(drawable)) return;
    int id = FreeId(0);
    touches_[e.fingerId] = id;
    touchPositions_[id] = p;
    raw.fingers.push_back({RawInput::FingerEvent::Down, id, p});
    return;
  }
  // A touch that began outside the view has no entry, so its moves and release are ignored even
  // once it slides inside.
  if (it == touches_.end()) return;
  // Copied out because erasing the entry invalidates the iterator.
  int id = it->second;
  if (e.type == SDL_FINGERUP) {
    touches_.erase(it);
    touchPositions_.erase(id);
    raw.fingers.push_back({RawInput::FingerEvent::Up, id, p});
  } else if (touchPositions_[id] != p) {
    touchPositions_[id] = p;
    raw.fingers.push_back({RawInput::FingerEvent::Move, id, p});
  }
}

void SdlInputTranslator::KeyEvent(const SDL_KeyboardEvent& e, RawInput& raw) {
  // Auto-repeat is dropped, so a held key gives one press and one gesture.
  if (e.repeat) return;
  if (e.keysym.sym == SDLK_LCTRL || e.keysym.sym == SDLK_RCTRL) {
    ctrlHeld_ = e.type == SDL_KEYDOWN;
    if (!ctrlHeld_) LiftPins(raw, true);
    return;
  }
  Key key = KeyFromSdl(e.keysym.sym);
  if (key == Key::Unknown) return;
  bool down = e.type == SDL_KEYDOWN;
  // Recorded before the gesture checks, so the game receives the key even when it also works a
  // sensor.
  raw.keys.push_back({key, down});
  if (!down || (e.keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI))) return;
  // This comes before the text entry test, so Shift with an arrow tilts even while the player
  // types.
  if (e.keysym.mod & KMOD_SHIFT) {
    if (TiltFor(key)) Tilt(key);
    return;
  }
  if (textEntry_) return;
  if (key == Key::D0) {
    Level();
  } else if (key == Key::Space) {
    Shake();
  } else if (auto o = OrientationForKey(key)) {
    Orient(*o);
  }
}

void SdlInputTranslator::Tilt(Key arrow) {
  auto reading = TiltFor(arrow);
  if (!reading) return;
  sensors_.Tilt(*reading);
  // Indexed by distance from Key::Left, so the enumerators must run Left, Right, Up, Down: Key::Up
  // is 2 past Left and gives "up".
  const char* names[] = {"left", "right", "up", "down"};
  Report(std::string("Tilted ") + names[static_cast<int>(arrow) - static_cast<int>(Key::Left)]);
}

void SdlInputTranslator::Level() {
  sensors_.Level();
  Report("Level");
}

void SdlInputTranslator::Shake() {
  sensors_.Jolt();
  Report("Shake");
}

void SdlInputTranslator::Orient(DeviceOrientation o) {
  sensors_.Orient(o);
  std::string label = OrientationLabel(o);
  // ASCII arithmetic, so the label must start with a lowercase letter: 'p' becomes 'P'.
  label[0] = static_cast<char>(label[0] - 'a' + 'A');
  Report(label);
}

void SdlInputTranslator::LiftRight(RawInput& raw) {
  if (!rightDown_) return;
  rightDown_ = false;
  raw.fingers.push_back({RawInput::FingerEvent::Up, rightId_, rightPosition_});
}

void SdlInputTranslator::LiftPins(RawInput& raw, bool onlyCtrl) {
  for (auto it = pins_.begin(); it != pins_.end();) {
    if (onlyCtrl && !it->second.untilCtrl) {
      ++it;
      continue;
    }
    raw.fingers.push_back({RawInput::FingerEvent::Up, it->first, it->second.at});
    // erase returns the next entry, which is why the loop header does not advance the iterator.
    it = pins_.erase(it);
  }
}

void SdlInputTranslator::LiftFingers(RawInput& raw) {
  placingFinger_ = false;
  LiftRight(raw);
  LiftPins(raw, false);
}

std::vector<Vec2> SdlInputTranslator::standingFingers() const {
  std::vector<Vec2> at;
  if (rightDown_) at.push_back(rightPosition_);
  for (const auto& [id, pin] : pins_) at.push_back(pin.at);
  return at;
}

void SdlInputTranslator::ReleaseAll(RawInput& raw) {
  if (leftDown_) raw.fingers.push_back({RawInput::FingerEvent::Up, leftId_, leftPosition_});
  leftDown_ = false;
  // The release of a placing click may go to another window. Left set, the flag would swallow the
  // next press's release and keep that finger down.
  swallowLeftUp_ = false;
  LiftRight(raw);
  // The release of Ctrl goes to another window now; placed fingers stay until lifted.
  ctrlHeld_ = false;
  LiftPins(raw, true);
  for (auto& [id, p] : touchPositions_) raw.fingers.push_back({RawInput::FingerEvent::Up, id, p});
  touches_.clear();
  touchPositions_.clear();
}

bool SdlInputTranslator::IdInUse(int id) const {
  if (leftDown_ && id == leftId_) return true;
  if (rightDown_ && id == rightId_) return true;
  return pins_.count(id) > 0 || touchPositions_.count(id) > 0;
}

// With 0 and 1 in use, FreeId(0) gives 2. The id is not reserved, so the caller must record it
// before asking for another.
int SdlInputTranslator::FreeId(int from) const {
  int id = from;
  while (IdInUse(id)) ++id;
  return id;
}

}  // namespace engine
