#pragma once
// Small components that turn touches on their object into quest actions. Each needs a collider
// so that the pointer can hit its object; a disabled one receives nothing.
#include "engine/core/component.hpp"
#include "game/components/event.hpp"

namespace game {

// A short tap (at most kMaxPressSeconds from press to release) on the object raises
// ClickEvent; a press that became a drag, a long press and every tap after victory (or with no
// GameController) raise nothing.
class ClickComponent : public engine::Copyable<ClickComponent> {
 public:
  static constexpr double kMaxPressSeconds = 0.2;
  Event& ClickEvent() { return clickEvent_; }

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnEndDrag(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 private:
  Event clickEvent_;
  double pointerDownTime_ = 0;
  bool isDrag_ = false;
};

// Press and release passed through, unfiltered.
class TouchComponent : public engine::Copyable<TouchComponent> {
 public:
  Event onPointerDownEvent;
  Event onPointerUpEvent;
  void OnPointerDown(const engine::PointerEvent&) override { onPointerDownEvent.Invoke(); }
  void OnPointerUp(const engine::PointerEvent&) override { onPointerUpEvent.Invoke(); }
};

// Press-and-hold objects: ClickEventDown on press, ClickEventUp as soon as the finger leaves
// the object, by sliding off or by lifting.
class TouchDownEnter : public engine::Copyable<TouchDownEnter> {
 public:
  Event ClickEventDown;
  Event ClickEventUp;
  void OnPointerDown(const engine::PointerEvent&) override { ClickEventDown.Invoke(); }
  void OnPointerExit(const engine::PointerEvent&) override { ClickEventUp.Invoke(); }
};

}  // namespace game
