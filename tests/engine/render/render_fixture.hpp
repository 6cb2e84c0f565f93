/*
 * Lets a test build a small scene, draw it on demand and ask what colour a world point has. Things
 * are placed in the world, Render() draws them and keeps the frame, and At() sends a world point
 * through the camera to a pixel of that frame. Changes made after Render() do not show until it is
 * called again.
 */
#pragma once
// A world on a headless screen with one camera, and pixel reads of the rendered frame.
#include <SDL2/SDL.h>

#include <cstdint>

#include "engine/core/world.hpp"
#include "engine/platform/headless_platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace rendertest {

struct Rgba {
  int r, g, b, a;
};

// Expects 32-bit ARGB pixels and a point inside the frame. The row step comes from the pitch,
// since rows may be wider than the picture.
inline Rgba PixelAt(SDL_Surface* frame, int x, int y) {
  uint32_t p = static_cast<uint32_t*>(frame->pixels)[y * (frame->pitch / 4) + x];
  return {static_cast<int>(p >> 16 & 255), static_cast<int>(p >> 8 & 255),
          static_cast<int>(p & 255), static_cast<int>(p >> 24)};
}

// Alpha is not compared, so a wanted colour's fourth value has no effect.
inline bool Near(Rgba got, Rgba want, int tolerance = 8) {
  return std::abs(got.r - want.r) <= tolerance && std::abs(got.g - want.g) <= tolerance &&
         std::abs(got.b - want.b) <= tolerance;
}

inline std::ostream& operator<<(std::ostream& o, Rgba c) {
  return o << "rgb(" << c.r << "," << c.g << "," << c.b << ")";
}

constexpr engine::Color kRed = engine::Color::Hex(0xff0000);
constexpr engine::Color kBlue = engine::Color::Hex(0x0000ff);
constexpr engine::Color kGreen = engine::Color::Hex(0x00ff00);

class Scene {
 public:
  explicit Scene(int width = 720, int height = 1280, engine::Color background = kBlue)
      : platform({.width = width, .height = height}), world({.platform = &platform}) {
    camera = &world.Create("Main Camera")
                  .Add<engine::Camera>(engine::CameraSettings{.background = background});
    camera->entity().tag = "MainCamera";
  }
  // The sprite and colour given in s are replaced; its other settings, such as the sorting order,
  // are kept.
  engine::SpriteRenderer& Square(engine::Vec3 at, float side, engine::Color color,
                                 engine::SpriteRendererSettings s = {}) {
    s.sprite = engine::Sprite::Rect({side, side});
    s.color = color;
    return world.Create({.name = "Square", .position = at}).Add<engine::SpriteRenderer>(s);
  }
  // World point to frame pixel through the camera under test.
  Rgba At(engine::Vec2 worldPoint) {
    // Needs a Render() first, as frame is null until then.
    engine::Vec2 s = camera->WorldToScreen(worldPoint);
    return PixelAt(frame, static_cast<int>(s.x), static_cast<int>(s.y));
  }
  SDL_Surface* Render() { return frame = world.Get<engine::Renderer>().RenderNow(); }

  // Must stay declared before the world, which is given its address: it is then built first and
  // destroyed last.
  engine::HeadlessPlatform platform;
  engine::World world;
  engine::Camera* camera;
  SDL_Surface* frame = nullptr;
};

}  // namespace rendertest
