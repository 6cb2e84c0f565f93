/*
 * Moves an object with the finger that pressed it and reports press, drag, end and shake to
 * listeners. A press stores the finger id and the grab offset; drag steps then follow that finger,
 * move the object within its limits and feed the shake counter. Release clears the finger and the
 * count, so the next press starts fresh.
 */
#include "game/components/drag_drop_component.hpp"

#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "engine/input/pointer_event.hpp"
#include "game/components/gate.hpp"
#include "game/components/zoom_camera_component.hpp"
#include "game/ui/ui_manager.hpp"

namespace game {

void DragDropComponent::ChangeMinMaxValue(engine::Vec2 minMaxNewX, engine::Vec2 minMaxNewY) {
  minMaxX_ = minMaxNewX;
  minMaxY_ = minMaxNewY;
}

void DragDropComponent::OnStart() {
  if (UiManager* ui = UiManager::Instance())
    if (engine::Transform* bottom = ui->EndBottom()) endBottom_ = &bottom->entity();
}

void DragDropComponent::OnUpdate() {
  // Waits until no finger is left, so the last finger of a rotation cannot start dragging an
  // object.
  if (IsLockDrag && !InputClosed() && world().Get<engine::Input>().touchCount() == 0)
    IsLockDrag = false;
}

// touchId_ is an index into the current touch list and goes stale when that list changes. With
// fingers 5 and 7 down and 7 held it is 1; once 5 lifts, the count drops from 2 to 1, OnDrag
// searches again and gets 0.
bool DragDropComponent::FindTouch() {
  const auto& touches = world().Get<engine::Input>().touches();
  maxTouchCount_ = static_cast<int>(touches.size());
  touchId_ = -1;
  for (int i = 0; i < maxTouchCount_; ++i)
    if (touches[i].fingerId == fingerId_) {
      touchId_ = i;
      break;
    }
  return touchId_ >= 0;
}

void DragDropComponent::OnPointerDown(const engine::PointerEvent& e) {
  ZoomCameraComponent::IsLockZoom = true;
  fingerId_ = e.fingerId;
  fingerLost_ = false;
  if (!FindTouch()) return;
  auto& input = world().Get<engine::Input>();
  engine::Vec2 finger = input.ScreenToWorld(input.touches()[touchId_].position);
  mouseTouchOffset_ = transform().position() - engine::Vec3(finger);
  pointerDownEvent_.Invoke();
}

void DragDropComponent::OnBeginDrag(const engine::PointerEvent&) { startDragEvent_.Invoke(); }

void DragDropComponent::OnDrag(const engine::PointerEvent& e) {
  if (InputClosed() || IsLockDrag) return;
  // A lost press has already reported its end; it waits for the release.
  if (fingerLost_) return;
  auto& input = world().Get<engine::Input>();
  if (input.touchCount() != maxTouchCount_) FindTouch();
  if (touchId_ < 0 || touchId_ >= input.touchCount())
    LoseFinger();
  else
    MoveToFinger();
  CountShake(e.delta.Length());
}

void DragDropComponent::LoseFinger() {
  touchId_ = fingerId_ = -1;
  shakeCount_ = 0;
  fingerLost_ = true;
  endDragEvent_.Invoke();
}

void DragDropComponent::MoveToFinger() {
  auto& input = world().Get<engine::Input>();
  engine::Vec2 finger = input.ScreenToWorld(input.touches()[touchId_].position);
  engine::Vec3 target = engine::Vec3(finger) + mouseTouchOffset_;
  target.z = transform().position().z;
  transform().SetPosition(Clamped(target));
}

engine::Vec3 DragDropComponent::Clamped(engine::Vec3 p) const {
  // Upper limit first, then the lower one: when the limits cross, the lower limit wins, so an
  // object never ends below the bottom edge whatever its own limits say.
  p.x = std::max(std::min(p.x, minMaxX_.y), minMaxX_.x);
  // With an own limit of -3 and the bottom edge at -2, lower becomes -2.
  float lower = minMaxY_.x;
  if (engine::Entity* bottom = endBottom_.Get())
    lower = std::max(lower, bottom->transform().position().y);
  p.y = std::max(std::min(p.y, minMaxY_.y), lower);
  return p;
}

// Steps of unsuitable length are ignored without resetting the count. Eight good steps from 0.0 to
// 0.7 s raise the event; if the eighth comes at 1.4 s instead, it becomes the first step of a new
// window. A count that stays at eight blocks further shakes until release.
void DragDropComponent::CountShake(float stepPixels) {
  if (shakeCount_ >= shakeCountMax) return;
  if (stepPixels < kShakeStepMin || stepPixels > kShakeStepMax) return;
  double now = world().clock.time;
  if (shakeCount_ == 0) firstShakeTime_ = now;
  if (++shakeCount_ < shakeCountMax) return;
  if (now - firstShakeTime_ <= kShakeWindow) {
    shakeEvent_.Invoke();
  } else {
    shakeCount_ = 1;
    firstShakeTime_ = now;
  }
}

void DragDropComponent::OnPointerUp(const engine::PointerEvent&) {
  touchId_ = fingerId_ = -1;
  shakeCount_ = 0;
  fingerLost_ = false;
  endDragEvent_.Invoke();
}

}  // namespace game
