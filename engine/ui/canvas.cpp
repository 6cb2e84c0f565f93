#include "engine/ui/canvas.hpp"

#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_module.hpp"

namespace engine::ui {

void Canvas::OnCreate() {
  world().Get<UiModule>();
  Entity& cam = world().Create({.name = "UICamera", .parent = &transform(), .layer = kUiLayer});
  cam.Add<Camera>(
      CameraSettings{.depth = 100 + sortingOrder, .clear = false, .cullingMask = 1u << kUiLayer});
  camera_ = &cam;
  Refresh();
}

void Canvas::OnDestroy() {
  if (Entity* cam = camera_.Get()) world().Destroy(*cam);
}

Camera* Canvas::camera() const {
  Entity* cam = camera_.Get();
  return cam ? cam->Get<Camera>() : nullptr;
}

void Canvas::Refresh() {
  Platform* p = world().platform();
  float sw = p ? static_cast<float>(p->screenWidth()) : 720.0f;
  float sh = p ? static_cast<float>(p->screenHeight()) : 1280.0f;
  size_ = {reference.x, sw > 0 ? reference.x * sh / sw : reference.y};
  transform().localScale = {kCanvasScale, kCanvasScale, 1};
  entity().layer = kUiLayer;
  if (Camera* cam = camera()) {
    cam->halfHeight = size_.y * kCanvasScale * 0.5f;
    cam->depth = 100 + sortingOrder;
    cam->entity().layer = kUiLayer;
  }
}

Vec2 Canvas::ScreenToCanvas(Vec2 screen) const {
  Camera* cam = camera();
  if (!cam) return {};
  Vec2 w = cam->ScreenToWorld(screen);
  return transform().InverseTransformPoint(Vec3(w)).xy();
}

Vec2 Canvas::CanvasToScreen(Vec2 local) const {
  Camera* cam = camera();
  if (!cam) return {};
  return cam->WorldToScreen(transform().TransformPoint(Vec3(local)));
}

}  // namespace engine::ui
