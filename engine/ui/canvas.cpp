/*
 * Fits a UI root to the screen and keeps a camera entity of its own in step with it. OnCreate
 * registers with the UI module and makes the camera, Refresh recomputes the size and view, and the
 * coordinate conversions go through that camera.
 */
#include "engine/ui/canvas.hpp"

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/platform/platform.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui_module.hpp"

namespace engine::ui {

void Canvas::OnCreate() {
  world().Get<UiModule>().AddCanvas(*this);
  Entity& cam = world().Create({.name = "UICamera", .parent = &transform(), .layer = kUiLayer});
  cam.Add<Camera>(CameraSettings{.depth = 100 + sortingOrder,
                                 .clear = false,
                                 .cullingMask = 1u << kUiLayer,
                                 .steadyLayers = true});
  camera_ = &cam;
  Refresh();
}

void Canvas::OnDestroy() {
  if (auto* ui = world().Find<UiModule>()) ui->RemoveCanvas(*this);
  if (Entity* cam = camera_.Get()) world().Destroy(*cam);
}

Camera* Canvas::camera() const {
  Entity* cam = camera_.Get();
  return cam ? cam->Get<Camera>() : nullptr;
}

Vec2 Canvas::SizeFor(Vec2 screen, Vec2 reference, CanvasFit fit) {
  // Guards the divisions below; a screen with no area yields the reference size.
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return reference;
  float scale = screen.x / reference.x;  // screen pixels per canvas pixel
  // On 1080 x 2400 with a 720 x 1280 reference the ratios are 1.5 and 1.875. Inside takes 1.5,
  // giving 720 x 1600. On 1920 x 1280 it takes 1, giving 1920 x 1280, where Width gives 720 x 480.
  if (fit == CanvasFit::Inside) scale = std::min(scale, screen.y / reference.y);
  return screen * (1 / scale);
}

void Canvas::Refresh() {
  Platform* p = world().platform();
  Vec2 screen =
      p ? Vec2{static_cast<float>(p->screenWidth()), static_cast<float>(p->screenHeight())}
        : reference;
  size_ = SizeFor(screen, reference, fit);
  transform().localScale = {kCanvasScale, kCanvasScale, 1};
  entity().layer = kUiLayer;
  if (Camera* cam = camera()) {
    // A canvas 1600 pixels high spans 16 world units, so the half height is 8.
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
