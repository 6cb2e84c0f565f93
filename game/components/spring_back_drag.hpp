#pragma once
// A draggable object that only a shake moves for good.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/object.hpp"
#include "game/components/event.hpp"

namespace game {

class DragDropComponent;

// Beside a DragDropComponent. Every drag springs back to where the object stood when the level
// started; a shake (the DragDropComponent's ShakeEvent) turns the dragging off, puts the object
// back there and raises ShakeEvent. Without a DragDropComponent nothing happens.
class SpringBackDrag : public engine::Component {
 public:
  Event& ShakeEvent() { return shakeEvent_; }
  void OnStart() override;

 private:
  void Shake();

  Event shakeEvent_;
  engine::Ref<DragDropComponent> drag_;
  engine::Vec3 home_{};  // world units
};

}  // namespace game
