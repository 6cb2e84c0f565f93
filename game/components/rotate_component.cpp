/*
 * Turns an object by the change of angle between two fingers from one frame to the next. A press
 * sets isTouch_, OnUpdate then adds each frame's turn to the local z angle, and the release ends
 * the turn and raises rotateDone_.
 */
#include "game/components/rotate_component.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/world.hpp"
#include "engine/input/input.hpp"
#include "game/components/drag_drop_component.hpp"

namespace game {
namespace {

// Screen pixels (y down) as a y-up plane, so that angles keep their on-screen sense.
engine::Vec2 Up(engine::Vec2 screen) { return {screen.x, -screen.y}; }

}  // namespace

int RotateComponent::DirectionRotate(engine::Vec2 origin, engine::Vec2 from, engine::Vec2 to) {
  // From (1, 0) to (0, 1) about the origin the cross product is 1, so the result is +1; points in
  // one line also give +1.
  float cross = engine::Cross(from - origin, to - origin);
  return cross >= 0 ? 1 : -1;
}

void RotateComponent::OnPointerDown(const engine::PointerEvent&) { isTouch_ = true; }

void RotateComponent::OnPointerUp(const engine::PointerEvent&) {
  isTouch_ = false;
  if (!isRotate_) return;
  isRotate_ = false;
  rotateDone_.Invoke();
}

void RotateComponent::OnUpdate() {
  const auto& touches = world().Get<engine::Input>().touches();
  if (!isTouch_ || touches.size() != 2) return;
  // Set before the threshold test, so two fingers held still also lead to RotateDone on release.
  isRotate_ = true;
  DragDropComponent::IsLockDrag = true;
  engine::Vec2 prev0 = Up(touches[0].position - touches[0].deltaPosition);
  engine::Vec2 prev1 = Up(touches[1].position - touches[1].deltaPosition);
  engine::Vec2 lastRotate = prev0 - prev1;
  engine::Vec2 currentRotate = Up(touches[0].position) - Up(touches[1].position);
  angleRotate_ = 0;
  float lengths = lastRotate.Length() * currentRotate.Length();
  if (lengths < 1e-15f) return;
  // Rounding can push the quotient just past 1, where acos would return NaN.
  float cosine = std::clamp(engine::Dot(lastRotate, currentRotate) / lengths, -1.0f, 1.0f);
  float angle = std::acos(cosine) * 57.29578f;
  if (angle < kMinDegreesPerFrame) return;
  angleRotate_ = angle * static_cast<float>(DirectionRotate({}, lastRotate, currentRotate));
  transform().localEuler.z += angleRotate_;
}

}  // namespace game
