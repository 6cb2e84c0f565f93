#pragma once
// An orthographic camera: it looks down -z from its entity's position; halfHeight world units
// from the centre to the top of its viewport; the width follows the screen's aspect. Screen
// coordinates are pixels, origin top-left, y down.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine {

// The layer of UI elements: drawn by their canvas's own camera only.
constexpr int kUiLayer = 5;

struct Viewport {
  float x = 0, y = 0, w = 1, h = 1;  // fractions of the screen, origin bottom-left
  bool operator==(const Viewport&) const = default;
};

struct CameraSettings {
  float halfHeight = 6.4f;
  Viewport viewport{};
  int depth = 0;  // cameras draw in ascending depth
  Color background = Color::Hex(0x000000);
  bool clear = true;
  unsigned cullingMask = ~(1u << kUiLayer);  // bit per layer
  // What it draws the same frame after frame is kept as layers (for a UI; see SteadyLayers).
  bool steadyLayers = false;
};

class Camera : public Copyable<Camera> {
 public:
  explicit Camera(CameraSettings s = {})
      : halfHeight(s.halfHeight),
        viewport(s.viewport),
        depth(s.depth),
        background(s.background),
        clear(s.clear),
        cullingMask(s.cullingMask),
        steadyLayers(s.steadyLayers) {}

  float halfHeight;
  Viewport viewport;
  int depth;
  Color background;
  bool clear;
  unsigned cullingMask;
  bool steadyLayers;

  // Screen size in pixels: the platform's, or 720 x 1280 without one.
  Vec2 screenSize() const;
  float aspect() const;  // width / height of the viewport
  float halfWidth() const { return halfHeight * aspect(); }
  // World units per screen pixel.
  float unitsPerPixel() const;
  Vec2 ScreenToWorld(Vec2 screen) const;
  Vec2 WorldToScreen(Vec3 world) const;

  // The active camera tagged "MainCamera", else the active camera of lowest depth; null if none.
  static Camera* Main(World& world);

 private:
  // The viewport's centre in screen pixels.
  Vec2 ViewportCenter() const;
};

}  // namespace engine
