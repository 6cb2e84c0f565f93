#include "engine/render/camera.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"

namespace engine {

Vec2 Camera::screenSize() const {
  Platform* p = world().platform();
  return p ? Vec2{static_cast<float>(p->screenWidth()), static_cast<float>(p->screenHeight())}
           : Vec2{720, 1280};
}

float Camera::aspect() const {
  Vec2 s = screenSize();
  float h = s.y * viewport.h;
  return h > 0 ? (s.x * viewport.w) / h : 1.0f;
}

float Camera::unitsPerPixel() const {
  float h = screenSize().y * viewport.h;
  return h > 0 ? 2 * halfHeight / h : 1.0f;
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  Vec2 s = screenSize();
  float left = viewport.x * s.x, top = (1 - viewport.y - viewport.h) * s.y;
  float u = unitsPerPixel();
  Vec3 c = transform().position();
  float cx = left + viewport.w * s.x / 2, cy = top + viewport.h * s.y / 2;
  return {c.x + (screen.x - cx) * u, c.y - (screen.y - cy) * u};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  Vec2 s = screenSize();
  float left = viewport.x * s.x, top = (1 - viewport.y - viewport.h) * s.y;
  float u = unitsPerPixel();
  Vec3 c = transform().position();
  float cx = left + viewport.w * s.x / 2, cy = top + viewport.h * s.y / 2;
  return {cx + (world.x - c.x) / u, cy - (world.y - c.y) / u};
}

Camera* Camera::Main(World& world) {
  Camera* best = nullptr;
  for (Camera* cam : world.FindAll<Camera>()) {
    if (!cam->IsActiveAndEnabled()) continue;
    if (cam->entity().tag == "MainCamera") return cam;
    if (!best || cam->depth < best->depth) best = cam;
  }
  return best;
}

}  // namespace engine
