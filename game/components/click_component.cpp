#include "game/components/click_component.hpp"

#include "engine/core/world.hpp"
#include "game/components/gate.hpp"

namespace game {

void ClickComponent::OnPointerDown(const engine::PointerEvent&) {
  pointerDownTime_ = world().clock.time;
  // A drag whose end never arrived (the object was switched off meanwhile) is over.
  isDrag_ = false;
}

void ClickComponent::OnDrag(const engine::PointerEvent&) { isDrag_ = true; }

void ClickComponent::OnEndDrag(const engine::PointerEvent&) { isDrag_ = false; }

void ClickComponent::OnPointerUp(const engine::PointerEvent&) {
  if (isDrag_ || InputClosed()) return;
  if (world().clock.time - pointerDownTime_ <= kMaxPressSeconds + 1e-9) clickEvent_.Invoke();
}

}  // namespace game
