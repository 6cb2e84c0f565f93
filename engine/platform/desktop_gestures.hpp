#pragma once
// Phone gestures made with a keyboard and mouse (tilts, turns, shakes), and the portrait view
// fitted into a desktop window. No SDL calls: everything here is plain maths and tables.
#include <optional>
#include <string>

#include "engine/platform/raw_input.hpp"

namespace engine {

// The accelerometer at rest, in units of gravity, for each way the device can be held
// (x right, y up along the screen, z out of the screen towards the viewer).
Vec3 RestAcceleration(DeviceOrientation orientation);
// Shift + arrow: gravity leans 45 degrees that way from upright portrait. Left/right lean in
// the screen's plane; up/down tip the top edge away from / towards the viewer.
std::optional<Vec3> TiltFor(Key arrow);
// Keys 1..6: portrait, upside down, landscape left, landscape right, face up, face down.
std::optional<DeviceOrientation> OrientationForKey(Key digit);
// "portrait", "upside down", "landscape left", ... for feedback text.
const char* OrientationLabel(DeviceOrientation orientation);

constexpr float kShakeJolt = 3.0f;  // g added sideways (+x) for exactly one frame

// The sensors a desktop pretends to have: a reading that stays until changed, plus jolts.
class DesktopSensors {
 public:
  void Tilt(Vec3 reading) { base_ = reading; }
  void Level() { base_ = {0, -1, 0}; }
  void Jolt() { jolt_ = true; }
  void Orient(DeviceOrientation o) {
    orientation_ = o;
    base_ = RestAcceleration(o);
  }
  // This frame's reading into raw; a pending jolt shows in this frame only.
  void WriteTo(RawInput& raw);
  Vec3 base() const { return base_; }
  DeviceOrientation orientation() const { return orientation_; }

 private:
  Vec3 base_{0, -1, 0};
  DeviceOrientation orientation_ = DeviceOrientation::Portrait;
  bool jolt_ = false;
};

// A rectangle in pixels.
struct PixelRect {
  int x = 0, y = 0, w = 0, h = 0;
  bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }
  bool operator==(const PixelRect&) const = default;
};

// The largest 9:16 portrait rectangle centred in a drawable area of w x h pixels (the rest
// is letterbox bars). Never smaller than 1 x 1.
PixelRect FitPortrait(int drawableWidth, int drawableHeight);

// How window coordinates reach the game's screen: the window in points, its drawable area in
// pixels (larger on high-density displays) and the game view inside the drawable area.
struct ViewMapping {
  int windowWidth = 450, windowHeight = 800;
  int drawableWidth = 450, drawableHeight = 800;
  PixelRect view{0, 0, 450, 800};

  static ViewMapping For(int windowW, int windowH, int drawableW, int drawableH);
  Vec2 WindowToDrawable(float x, float y) const;
  // Normalised touch coordinates (0..1 of the window) to drawable pixels.
  Vec2 TouchToDrawable(float nx, float ny) const;
  // Drawable pixel to game screen pixel, clamped onto the view.
  Vec2 DrawableToScreen(Vec2 p) const;
  Vec2 ScreenToDrawable(Vec2 p) const { return {p.x + view.x, p.y + view.y}; }
};

// Offset in pixels of the view shaken `elapsed` seconds ago; zero once `duration` has passed.
Vec2 ShakeOffset(double elapsed, double duration, float amplitude);

// Two lower-case letters of a locale's language ("en" when missing or not a language code).
std::string LanguageFromLocale(const char* language);
// Links the desktop may hand to the system browser: http(s) with a host, no spaces or
// control characters. Anything else (file:, custom schemes, option-like text) is refused.
bool IsSafeUrl(const std::string& url);

}  // namespace engine
