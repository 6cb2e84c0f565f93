/*
 * Converts between screen pixels and world units using one scale, taken from the viewport's
 * height, for both axes. Screen size, scale and centre are worked out afresh on each call, so a
 * change of window size or viewport needs no notification. The main camera lookup keeps its last
 * tagged find per world.
 */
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

// With the default halfHeight 6.4 and a full viewport 1280 pixels high this is 12.8 / 1280 = 0.01.
// A viewport without height gives 1, which keeps WorldToScreen from dividing by zero.
float Camera::unitsPerPixel() const {
  float h = screenSize().y * viewport.h;
  return h > 0 ? 2 * halfHeight / h : 1.0f;
}

Vec2 Camera::ViewportCenter() const {
  Vec2 s = screenSize();
  // The viewport counts y from the bottom, pixels from the top: y = 0, h = 0.25 on 1280 rows gives
  // top = 960.
  float left = viewport.x * s.x, top = (1 - viewport.y - viewport.h) * s.y;
  return {left + viewport.w * s.x / 2, top + viewport.h * s.y / 2};
}

Vec2 Camera::ScreenToWorld(Vec2 screen) const {
  Vec2 c = ViewportCenter();
  float u = unitsPerPixel();
  Vec3 eye = transform().position();
  return {eye.x + (screen.x - c.x) * u, eye.y - (screen.y - c.y) * u};
}

Vec2 Camera::WorldToScreen(Vec3 world) const {
  Vec2 c = ViewportCenter();
  float u = unitsPerPixel();
  Vec3 eye = transform().position();
  return {c.x + (world.x - eye.x) / u, c.y - (world.y - eye.y) / u};
}

namespace {
// The last camera found tagged "MainCamera", kept while it stays so.
struct MainCameraCache : Module {
  explicit MainCameraCache(World&) {}
  Ref<Camera> camera;
};
}  // namespace

Camera* Camera::Main(World& world) {
  auto& cache = world.Get<MainCameraCache>();
  // Checked on every call, since the camera may have been disabled or retagged since it was
  // stored.
  if (Camera* cam = cache.camera.Get();
      cam && cam->IsActiveAndEnabled() && cam->entity().tag == "MainCamera")
    return cam;
  Camera* best = nullptr;
  for (Camera* cam : world.FindAll<Camera>()) {
    if (!cam->IsActiveAndEnabled()) continue;
    if (cam->entity().tag == "MainCamera") {
      cache.camera = cam;
      return cam;
    }
    // The fallback is not cached, so a camera tagged later wins at once; on equal depth the first
    // found stays.
    if (!best || cam->depth < best->depth) best = cam;
  }
  return best;
}

}  // namespace engine
