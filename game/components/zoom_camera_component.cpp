/*
 * Turns the change in distance between two fingers into a new camera half-height or object scale.
 * The camera polls the touches each frame and clamps the result, while the object works from its
 * mouse callbacks, with the scale stored at the press deciding which end event fires.
 */
#include "game/components/zoom_camera_component.hpp"

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "game/core/game_controller.hpp"

namespace game {

float PinchDelta(const engine::Touch& zero, const engine::Touch& one) {
  // Taking off each finger's last movement gives its previous position: fingers now 180 pixels
  // apart that were 200 apart yield 20.
  engine::Vec2 prevZero = zero.position - zero.deltaPosition;
  engine::Vec2 prevOne = one.position - one.deltaPosition;
  float prevTouchDeltaMag = engine::Distance(prevZero, prevOne);
  float touchDeltaMag = engine::Distance(zero.position, one.position);
  return prevTouchDeltaMag - touchDeltaMag;
}

void ZoomCameraComponent::OnCreate() { mainCamera_ = entity().Get<engine::Camera>(); }

void ZoomCameraComponent::OnUpdate() {
  if (GameController::IsWinGame()) return;
  const auto& touches = world().Get<engine::Input>().touches();
  if (IsLockZoom) {
    // The lock outlasts the drag until all fingers are up, so lifting one of three cannot start a
    // zoom.
    if (!touches.empty()) return;
    IsLockZoom = false;
  }
  engine::Camera* camera = mainCamera_.Get();
  if (touches.size() != 2 || !camera) return;
  // At the default speed, closing by 20 pixels adds 0.2 to the half-height.
  float size = camera->halfHeight + PinchDelta(touches[0], touches[1]) * orthoZoomSpeed;
  if (size < orthographicSizeRange.x)
    size = orthographicSizeRange.x;
  else if (size > orthographicSizeRange.y)
    size = orthographicSizeRange.y;
  camera->halfHeight = size;
}

void ZoomObjectComponent::OnStart() { vecNormal_ = transform().localScale; }

void ZoomObjectComponent::OnMouseDown() {
  pointerDownEvent.Invoke();
  scaleOld_ = transform().localScale.x;
}

void ZoomObjectComponent::OnMouseDrag() {
  const auto& touches = world().Get<engine::Input>().touches();
  if (GameController::IsWinGame() || touches.size() != 2) return;
  float diff = PinchDelta(touches[0], touches[1]);
  // A reference, so the assignment at the end resizes the object directly.
  engine::Vec3& scale = transform().localScale;
  if (diff > 0 && scale.x <= vecNormal_.x * PrentMinScale) diff = 0;
  if (diff < 0 && scale.x >= vecNormal_.x * PrentMaxScale) diff = 0;
  if ((NotZoomSmall && diff > 0) || (NotZoomBig && diff < 0)) return;
  engine::Vec3 target = scale - engine::Vec3(diff, diff, diff);
  engine::Vec3 change = target - scale;
  float maxStep = SpeedZoom * static_cast<float>(world().clock.delta);
  float length = change.Length();
  // The step is capped by vector length: a diff of 20 has length 34.6, so with a maxStep of 0.1
  // each axis shrinks by about 0.058.
  scale = length <= maxStep || length < 1e-9f ? target : scale + change * (maxStep / length);
}

void ZoomObjectComponent::OnMouseUp() {
  float now = transform().localScale.x;
  if (scaleOld_ > now)
    endZoomSmallEvent.Invoke();
  else if (scaleOld_ < now)
    endZoomBigEvent.Invoke();
}

}  // namespace game
