#pragma once
// What the platform saw since the last frame, before the Input module turns it into touches,
// key states and sensor readings. Positions are screen pixels, origin top-left, y down.
#include <string>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

enum class Key {
  Unknown,
  Escape,
  Enter,
  Backspace,
  Space,
  Tab,
  Left,
  Right,
  Up,
  Down,
  Shift,
  F1,
  D0,
  D1,
  D2,
  D3,
  D4,
  D5,
  D6,
  D7,
  D8,
  D9,
  A,
  B,
  C,
  D,
  E,
  F,
  G,
  H,
  I,
  J,
  K,
  L,
  M,
  N,
  O,
  P,
  Q,
  R,
  S,
  T,
  U,
  V,
  W,
  X,
  Y,
  Z,
};
// "escape", "left", "a", "7", ...; Key::Unknown for anything else.
Key KeyFromName(const std::string& name);

enum class DeviceOrientation {
  Unknown,
  Portrait,
  PortraitUpsideDown,
  LandscapeLeft,
  LandscapeRight,
  FaceUp,
  FaceDown,
};

struct RawInput {
  struct FingerEvent {
    enum Kind { Down, Move, Up } kind;
    int id;  // 0 is the first finger (or the left mouse button)
    Vec2 position;
  };
  struct KeyEvent {
    Key key;
    bool down;
  };
  std::vector<FingerEvent> fingers;  // this frame, in order
  std::vector<KeyEvent> keys;        // this frame, in order
  std::string text;                  // typed this frame, UTF-8
  float wheel = 0;                   // wheel steps this frame, positive away from the user
  Vec3 acceleration{0, -1, 0};       // current reading, units of gravity
  DeviceOrientation orientation = DeviceOrientation::Portrait;
  int screenWidth = 720;
  int screenHeight = 1280;

  void ClearFrameEvents() {
    fingers.clear();
    keys.clear();
    text.clear();
    wheel = 0;
  }
};

}  // namespace engine
