/*
 * Turns scripted gestures, sensor readings and key presses into raw platform input, and runs the
 * world's frames so that it takes effect. Finger calls go through Send, which queues an event and
 * keeps fingers_ in step, and then through Frames. The guards rely on fingers_: a finger must go
 * down before it can move or lift. Timed gestures get their frame count from FramesFor.
 */
#include "engine/platform/driver.hpp"

#include <cmath>
#include <limits>

#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/platform/runner.hpp"

namespace engine {
namespace {
using Kind = RawInput::FingerEvent::Kind;
constexpr double kTapSeconds = 0.05;
constexpr float kShakeJolt = 3;  // units of gravity, along x
}  // namespace

Driver::Driver(World& world, HeadlessPlatform& platform) : world_(world), platform_(platform) {
  world_.Get<Input>();
}

void Driver::Frames(int n) {
  for (int i = 0; i < n; ++i) RunFrame(world_, platform_);
}

int Driver::FramesFor(double seconds) {
  double step = platform_.FrameDelta();
  // The 1e-6 keeps rounding noise from adding a frame: 0.05 s at 1/60 s a frame stays 3 frames
  // even if the division lands just above 3.
  double frames = std::ceil(seconds / step - 1e-6);
  // NaN and anything beyond an int's range are clamped before the conversion.
  if (!(frames >= 1)) return 1;
  return frames < std::numeric_limits<int>::max() ? static_cast<int>(frames)
                                                  : std::numeric_limits<int>::max();
}

void Driver::Wait(double seconds) { Frames(FramesFor(seconds)); }

Vec2 Driver::ToScreen(Vec2 worldPoint) const {
  return world_.Get<Input>().WorldToScreen(worldPoint);
}

// Runs no frame, so a caller can put several events into one. `screen` is a copy, which lets Up
// pass the map entry erased here.
void Driver::Send(Kind kind, int id, Vec2 screen) {
  platform_.raw().fingers.push_back({.kind = kind, .id = id, .position = screen});
  if (kind == Kind::Up)
    fingers_.erase(id);
  else
    fingers_[id] = screen;
}

void Driver::Down(int id, Vec2 worldPoint) {
  if (FingerDown(id)) {
    Log::Warning("Driver: finger " + std::to_string(id + 1) + " is already down");
    return;
  }
  Send(Kind::Down, id, ToScreen(worldPoint));
  Frames(1);
}

void Driver::Up(int id) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) {
    Log::Warning("Driver: finger " + std::to_string(id + 1) + " is not down");
    return;
  }
  Send(Kind::Up, id, it->second);
  Frames(1);
}

void Driver::MoveFinger(int id, Vec2 worldPoint, double seconds) {
  auto it = fingers_.find(id);
  if (it == fingers_.end()) {
    Log::Warning("Driver: finger " + std::to_string(id + 1) + " is not down");
    return;
  }
  // A copy, since Send overwrites the map entry at each step and the path must keep its starting
  // point.
  Vec2 from = it->second;
  int n = FramesFor(seconds);
  for (int i = 1; i <= n; ++i) {
    // The target is converted each step, so a moving camera keeps the finger on its world path.
    Vec2 to = ToScreen(worldPoint);
    // Runs from 1/n to 1, so the last step lands on the target: 0.2 s gives 12 steps.
    float t = static_cast<float>(i) / static_cast<float>(n);
    Send(Kind::Move, id, from + (to - from) * t);
    Frames(1);
  }
}

void Driver::Tap(Vec2 point) { Hold(point, kTapSeconds); }
void Driver::Press(Vec2 point) { Down(0, point); }
void Driver::Move(Vec2 point, double seconds) { MoveFinger(0, point, seconds); }
void Driver::Release() { Up(0); }

void Driver::Drag(Vec2 from, Vec2 to, double seconds) {
  // Checked here because Press would only warn and return, and Move and Release would then act on
  // the finger already down.
  if (FingerDown(0)) {
    Log::Warning("Driver: finger 1 is already down");
    return;
  }
  Press(from);
  Move(to, seconds);
  Release();
}

void Driver::Hold(Vec2 point, double seconds) {
  if (FingerDown(0)) {
    Log::Warning("Driver: finger 1 is already down");
    return;
  }
  Press(point);
  // Press has already run one frame, so a 0.05 s hold waits 2 more.
  Frames(FramesFor(seconds) - 1);  // the lift comes `seconds` after the press
  Release();
}

void Driver::Finger2Down(Vec2 point) { Down(1, point); }
void Driver::Finger2Move(Vec2 point, double seconds) { MoveFinger(1, point, seconds); }
void Driver::Finger2Up() { Up(1); }
void Driver::Finger3Down(Vec2 point) { Down(2, point); }
void Driver::Finger3Move(Vec2 point, double seconds) { MoveFinger(2, point, seconds); }
void Driver::Finger3Up() { Up(2); }

void Driver::TwoFingers(const std::function<Vec2(float)>& a, const std::function<Vec2(float)>& b,
                        double seconds) {
  if (FingerDown(0) || FingerDown(1)) {
    Log::Warning("Driver: a two-finger gesture needs both fingers up");
    return;
  }
  // Both events are queued before the frame runs, so the fingers land together. A 0.5 s gesture
  // takes 32 frames: one to land, 30 moves, one to lift.
  Send(Kind::Down, 0, ToScreen(a(0)));
  Send(Kind::Down, 1, ToScreen(b(0)));
  Frames(1);
  int n = FramesFor(seconds);
  for (int i = 1; i <= n; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(n);
    Send(Kind::Move, 0, ToScreen(a(t)));
    Send(Kind::Move, 1, ToScreen(b(t)));
    Frames(1);
  }
  Send(Kind::Up, 0, fingers_[0]);
  Send(Kind::Up, 1, fingers_[1]);
  Frames(1);
}

void Driver::Rotate(Vec2 center, double degrees, double seconds) {
  // The sides -1 and 1 keep the fingers opposite each other: over 90 degrees finger 1 goes from
  // (1, 0) to (0, 1) about the center, finger 0 from (-1, 0) to (0, -1).
  auto at = [center, degrees](float side) {
    return [center, degrees, side](float t) {
      float angle = static_cast<float>(degrees) * t * kDeg2Rad;
      return center + Vec2{std::cos(angle), std::sin(angle)} * side;
    };
  };
  TwoFingers(at(-1), at(1), seconds);
}

void Driver::Pinch(Vec2 center, double from, double to, double seconds) {
  auto at = [center, from, to](float side) {
    return [center, from, to, side](float t) {
      float gap = static_cast<float>(from + (to - from) * t);
      return center + Vec2{side * gap / 2, 0};
    };
  };
  TwoFingers(at(-1), at(1), seconds);
}

Vec3 Driver::GravityOf(DeviceOrientation o) {
  switch (o) {
    case DeviceOrientation::Portrait: return {0, -1, 0};
    case DeviceOrientation::PortraitUpsideDown: return {0, 1, 0};
    case DeviceOrientation::LandscapeLeft: return {-1, 0, 0};
    case DeviceOrientation::LandscapeRight: return {1, 0, 0};
    case DeviceOrientation::FaceUp: return {0, 0, -1};
    case DeviceOrientation::FaceDown: return {0, 0, 1};
    case DeviceOrientation::Unknown: break;
  }
  return {0, -1, 0};
}

void Driver::Accel(Vec3 g) {
  platform_.raw().acceleration = g;
  Frames(1);
}

void Driver::Shake() {
  Vec3 rest = platform_.raw().acceleration;
  platform_.raw().acceleration = rest + Vec3{kShakeJolt, 0, 0};
  Frames(1);
  // Put back without running a frame, so the next frame is the first to read the resting value
  // again.
  platform_.raw().acceleration = rest;
}

void Driver::Orient(DeviceOrientation o) {
  platform_.raw().orientation = o;
  // Unknown has no gravity of its own to apply, so the last reading stays.
  if (o != DeviceOrientation::Unknown) platform_.raw().acceleration = GravityOf(o);
  Frames(1);
}

void Driver::KeyPress(Key key, KeyAction action) {
  if (action != KeyAction::Up) {
    platform_.raw().keys.push_back({key, true});
    Frames(1);
  }
  // Tap takes both branches: down in one frame, up in the next.
  if (action != KeyAction::Down) {
    platform_.raw().keys.push_back({key, false});
    Frames(1);
  }
}

}  // namespace engine
