#pragma once
// Turns its object about the axis into the screen with two fingers, once a press on the object
// is held and exactly two fingers touch the screen (the second may be anywhere). Turns of less
// than kMinDegreesPerFrame in a frame are dropped. While it turns it sets
// DragDropComponent::IsLockDrag, so that a drag of the same object stops following the finger.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "game/components/event.hpp"

namespace game {

class RotateComponent : public engine::Copyable<RotateComponent> {
 public:
  static constexpr float kMinDegreesPerFrame = 1;

  // Raised once on the release of a press during which the object turned.
  Event& RotateDone() { return rotateDone_; }

  // +1 when turning `from` onto `to` about `origin` is counter-clockwise, -1 when clockwise
  // (points in a y-up plane).
  static int DirectionRotate(engine::Vec2 origin, engine::Vec2 from, engine::Vec2 to);

  bool isRotating() const { return isRotate_; }
  float angleRotate() const { return angleRotate_; }  // signed degrees of the last frame

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;
  void OnUpdate() override;

 private:
  Event rotateDone_;
  bool isTouch_ = false;
  bool isRotate_ = false;
  float angleRotate_ = 0;
};

}  // namespace game
