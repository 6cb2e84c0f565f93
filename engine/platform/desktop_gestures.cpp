/*
 * Turns keys into the sensor readings a phone would give, and maps window positions onto a
 * portrait game view. The key tables yield a tilt or an orientation, which DesktopSensors can hold
 * as its resting reading until WriteTo copies it into a frame's raw input. ViewMapping goes in two
 * steps, window to drawable pixels and then drawable to game screen, using the sizes and view that
 * For computes. The other functions are stateless helpers for view shake, locale codes and links.
 */
#include "engine/platform/desktop_gestures.hpp"

#include <cctype>
#include <cmath>

namespace engine {

Vec3 RestAcceleration(DeviceOrientation o) {
  switch (o) {
    case DeviceOrientation::PortraitUpsideDown: return {0, 1, 0};
    case DeviceOrientation::LandscapeLeft: return {-1, 0, 0};
    case DeviceOrientation::LandscapeRight: return {1, 0, 0};
    case DeviceOrientation::FaceUp: return {0, 0, -1};
    case DeviceOrientation::FaceDown: return {0, 0, 1};
    default: return {0, -1, 0};
  }
}

std::optional<Vec3> TiltFor(Key arrow) {
  switch (arrow) {
    case Key::Left: return Vec3{-0.7f, -0.7f, 0};
    case Key::Right: return Vec3{0.7f, -0.7f, 0};
    case Key::Up: return Vec3{0, -0.7f, -0.7f};
    case Key::Down: return Vec3{0, -0.7f, 0.7f};
    default: return std::nullopt;
  }
}

std::optional<DeviceOrientation> OrientationForKey(Key digit) {
  switch (digit) {
    case Key::D1: return DeviceOrientation::Portrait;
    case Key::D2: return DeviceOrientation::PortraitUpsideDown;
    case Key::D3: return DeviceOrientation::LandscapeLeft;
    case Key::D4: return DeviceOrientation::LandscapeRight;
    case Key::D5: return DeviceOrientation::FaceUp;
    case Key::D6: return DeviceOrientation::FaceDown;
    default: return std::nullopt;
  }
}

const char* OrientationLabel(DeviceOrientation o) {
  switch (o) {
    case DeviceOrientation::Portrait: return "portrait";
    case DeviceOrientation::PortraitUpsideDown: return "upside down";
    case DeviceOrientation::LandscapeLeft: return "landscape left";
    case DeviceOrientation::LandscapeRight: return "landscape right";
    case DeviceOrientation::FaceUp: return "face up";
    case DeviceOrientation::FaceDown: return "face down";
    default: return "unknown";
  }
}

void DesktopSensors::WriteTo(RawInput& raw) {
  // The jolt goes into the output and not into base_, so a level device reads (3, -1, 0) for one
  // frame and (0, -1, 0) on the next. Several Jolt calls before one WriteTo give a single jolt.
  raw.acceleration = jolt_ ? base_ + Vec3{kShakeJolt, 0, 0} : base_;
  raw.orientation = orientation_;
  jolt_ = false;
}

PixelRect FitPortrait(int w, int h) {
  w = std::max(w, 1);
  h = std::max(h, 1);
  int fw = w, fh = h;
  // Compares w/h with 9/16 by cross-multiplying. A 1600 x 900 area is too wide (25600 > 8100), so
  // the width becomes lround(506.25) = 506 and the view starts at x = 547.
  if (static_cast<long>(w) * 16 > static_cast<long>(h) * 9)
    fw = static_cast<int>(std::lround(h * 9.0 / 16.0));
  else
    fh = static_cast<int>(std::lround(w * 16.0 / 9.0));
  fw = std::clamp(fw, 1, w);
  fh = std::clamp(fh, 1, h);
  return {(w - fw) / 2, (h - fh) / 2, fw, fh};
}

ViewMapping ViewMapping::For(int windowW, int windowH, int drawableW, int drawableH) {
  ViewMapping m;
  m.windowWidth = std::max(windowW, 1);
  m.windowHeight = std::max(windowH, 1);
  m.drawableWidth = std::max(drawableW, 1);
  m.drawableHeight = std::max(drawableH, 1);
  m.view = FitPortrait(m.drawableWidth, m.drawableHeight);
  return m;
}

Vec2 ViewMapping::WindowToDrawable(float x, float y) const {
  return {x * drawableWidth / windowWidth, y * drawableHeight / windowHeight};
}

Vec2 ViewMapping::TouchToDrawable(float nx, float ny) const {
  return {nx * drawableWidth, ny * drawableHeight};
}

// A point on a letterbox bar lands on the nearest edge pixel: with a view 506 wide, x stays within
// 0..505.
Vec2 ViewMapping::DrawableToScreen(Vec2 p) const {
  return {Clamp(p.x - view.x, 0, static_cast<float>(view.w - 1)),
          Clamp(p.y - view.y, 0, static_cast<float>(view.h - 1))};
}

Vec2 ShakeOffset(double elapsed, double duration, float amplitude) {
  // Also keeps a zero duration from reaching the division below.
  if (elapsed < 0 || elapsed >= duration) return {};
  float fade = static_cast<float>(1.0 - elapsed / duration);
  double phase = elapsed * 2 * kPi * 28.0;
  return {amplitude * fade * static_cast<float>(std::sin(phase)),
          0.5f * amplitude * fade * static_cast<float>(std::cos(phase * 1.3))};
}

std::string LanguageFromLocale(const char* language) {
  if (!language) return "en";
  std::string code;
  for (int i = 0; i < 2; ++i) {
    unsigned char c = static_cast<unsigned char>(language[i]);
    // A one-letter name such as "C" returns here at its terminating zero, before anything past the
    // end is read.
    if (!std::isalpha(c)) return "en";
    code += static_cast<char>(std::tolower(c));
  }
  return code;
}

bool IsSafeUrl(const std::string& url) {
  std::string lower;
  for (char c : url) {
    unsigned char u = static_cast<unsigned char>(c);
    if (u <= 0x20 || u == 0x7f) return false;
    lower += static_cast<char>(std::tolower(u));
  }
  for (const char* scheme : {"https://", "http://"}) {
    std::string s = scheme;
    if (lower.rfind(s, 0) == 0) {
      // Without a path, query or fragment hostEnd is npos, and substr then takes everything to the
      // end.
      size_t hostEnd = lower.find_first_of("/?#", s.size());
      std::string host = lower.substr(s.size(), hostEnd - s.size());
      return !host.empty() && host[0] != '@' && host[0] != ':';
    }
  }
  return false;
}

}  // namespace engine
