#pragma once
// Plays a World frame by frame on a HeadlessPlatform, for tests and scripts, with the fingers,
// keys and sensors of a player. Points are world units of the main camera (converted to screen
// pixels of the platform when each event is sent); durations are seconds of game time. Fingers
// move in a straight line, one step per frame. Every input call runs at least one frame, so its
// effect is visible to Input when it returns.
//
// Finger 1 of the scripts is finger id 0 (the primary pointer), finger 2 is id 1 and finger 3
// is id 2. A call that
// does not fit the fingers' state (a Release with no finger down, a Press on a finger already
// down) logs a warning and does nothing; FingerDown() tells beforehand.
#include <functional>
#include <map>

#include "engine/core/world.hpp"
#include "engine/platform/headless_platform.hpp"

namespace engine {

enum class KeyAction { Tap, Down, Up };

class Driver {
 public:
  // Also creates the world's Input module, so that no frame's input is missed.
  Driver(World& world, HeadlessPlatform& platform);

  void Frames(int n);
  // Lets at least `seconds` of game time pass (whole frames; at least one frame).
  void Wait(double seconds);

  // Finger 1: press, lift 0.05 s later.
  void Tap(Vec2 point);
  void Press(Vec2 point);
  void Move(Vec2 point, double seconds = 0.2);
  void Release();
  void Drag(Vec2 from, Vec2 to, double seconds = 0.3);
  // Press, keep still for `seconds`, release.
  void Hold(Vec2 point, double seconds);

  void Finger2Down(Vec2 point);
  void Finger2Move(Vec2 point, double seconds = 0.2);
  void Finger2Up();
  void Finger3Down(Vec2 point);
  void Finger3Move(Vec2 point, double seconds = 0.2);
  void Finger3Up();
  // Any finger by id (0 is finger 1 of the scripts).
  void Down(int id, Vec2 worldPoint);
  void MoveFinger(int id, Vec2 worldPoint, double seconds = 0.2);
  void Up(int id);

  // Two fingers 1 unit either side of `center` turn by `degrees` (counter-clockwise when
  // positive). Both touch down at the start and lift at the end; both must be up before.
  void Rotate(Vec2 center, double degrees, double seconds = 0.5);
  // Two fingers centred on `center` go from `from` to `to` units apart along x.
  void Pinch(Vec2 center, double from, double to, double seconds = 0.5);

  // The accelerometer reads `g` (units of gravity) from now on.
  void Accel(Vec3 g);
  // The accelerometer jumps by 3 g sideways for one frame.
  void Shake();
  // The device turns; the accelerometer reads the gravity of that orientation.
  void Orient(DeviceOrientation orientation);
  void KeyPress(Key key, KeyAction action = KeyAction::Tap);

  bool FingerDown(int fingerId) const { return fingers_.contains(fingerId); }
  // Gravity as the accelerometer reads it with the device held in `orientation`.
  static Vec3 GravityOf(DeviceOrientation orientation);
  // Frames that cover `seconds` of game time (at least one).
  int FramesFor(double seconds);

  World& world() { return world_; }
  HeadlessPlatform& platform() { return platform_; }

 private:
  Vec2 ToScreen(Vec2 worldPoint) const;
  void Send(RawInput::FingerEvent::Kind kind, int id, Vec2 screen);
  // Fingers 0 and 1 touch down at a(0) and b(0), follow their paths (world units, t in 0..1)
  // for `seconds`, and lift.
  void TwoFingers(const std::function<Vec2(float)>& a, const std::function<Vec2(float)>& b,
                  double seconds);

  World& world_;
  HeadlessPlatform& platform_;
  std::map<int, Vec2> fingers_;  // fingers down, at their screen positions
};

}  // namespace engine
