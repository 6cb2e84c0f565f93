#pragma once
// Turns SDL events into RawInput: the left mouse button is finger 0, real touches are fingers,
// the right mouse button holds a second finger (id 1) where it was pressed, the wheel, keys,
// typed text, and the desktop sensor gestures (Shift + arrows, 0, Space, 1..6). Releasing the
// left button with Ctrl held leaves that finger pinned where it is, so that the mouse can press
// another one (three cars held at once); letting go of Ctrl lifts the fingers it pinned. Each
// new mouse finger takes the lowest finger id not in use.
#include <SDL.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/platform/desktop_gestures.hpp"
#include "engine/platform/raw_input.hpp"

namespace engine {

Key KeyFromSdl(SDL_Keycode key);

class SdlInputTranslator {
 public:
  // Applies one event to raw. Events SDL synthesises (mouse from touch, touch from mouse)
  // are ignored so that one contact never shows up twice.
  void Handle(const SDL_Event& event, RawInput& raw);
  // After the frame's events: the sensor reading for this frame.
  void EndPoll(RawInput& raw) { sensors_.WriteTo(raw); }

  void SetMapping(const ViewMapping& mapping) { mapping_ = mapping; }
  const ViewMapping& mapping() const { return mapping_; }

  // Sensor gestures, also used by the device panel. Each reports a label to onGesture.
  void Tilt(Key arrow);
  void Level();
  void Shake();
  void Orient(DeviceOrientation orientation);
  const DesktopSensors& sensors() const { return sensors_; }

  // The next left click in the view places a finger there (the lowest free id from 1) instead
  // of pressing one; it stays down until LiftFingers. Each call places one more.
  void PlaceFingerOnNextClick() { placingFinger_ = true; }
  // Lifts every finger that the mouse is not pressing: placed, pinned and the right button's.
  void LiftFingers(RawInput& raw);
  bool placingFinger() const { return placingFinger_; }
  // Fingers down that the mouse does not move (placed, pinned, the right button's), in screen
  // pixels; the overlay draws them.
  std::vector<Vec2> standingFingers() const;

  // Lifts every finger the mouse or a touch holds (the window lost focus mid-press).
  void ReleaseAll(RawInput& raw);

  // While the player types into an answer box, digits and Space are text, not gestures.
  void SetTextEntry(bool active) { textEntry_ = active; }
  // IME text being composed and not yet committed (shown by the overlay).
  const std::string& composition() const { return composition_; }

  std::function<void(const std::string& label)> onGesture;

 private:
  // A finger that stays down without a button held; `untilCtrl` ones lift with Ctrl.
  struct Pin {
    Vec2 at;
    bool untilCtrl = false;
  };
  void MouseButton(const SDL_MouseButtonEvent& e, RawInput& raw);
  void MouseMotion(const SDL_MouseMotionEvent& e, RawInput& raw);
  void Touch(const SDL_TouchFingerEvent& e, RawInput& raw);
  void KeyEvent(const SDL_KeyboardEvent& e, RawInput& raw);
  bool IdInUse(int id) const;
  int FreeId(int from) const;
  void LiftPins(RawInput& raw, bool onlyCtrl);
  void LiftRight(RawInput& raw);
  void Report(const std::string& label) {
    if (onGesture) onGesture(label);
  }

  ViewMapping mapping_;
  DesktopSensors sensors_;
  bool leftDown_ = false;
  int leftId_ = 0;
  Vec2 leftPosition_;
  bool swallowLeftUp_ = false;
  bool rightDown_ = false;
  int rightId_ = 1;
  Vec2 rightPosition_;
  bool placingFinger_ = false;
  bool ctrlHeld_ = false;
  std::map<int, Pin> pins_;              // finger id -> where it stands
  std::map<SDL_FingerID, int> touches_;  // SDL finger -> our finger id
  std::map<int, Vec2> touchPositions_;
  bool textEntry_ = false;
  std::string composition_;
};

}  // namespace engine
