/*
 * Remembers the object's start position and returns it there when a drag ends or the drag reports
 * a shake. Without a DragDropComponent on the entity nothing is hooked up.
 */
#include "game/components/spring_back_drag.hpp"

#include "engine/core/entity.hpp"
#include "game/components/drag_drop_component.hpp"

namespace game {

void SpringBackDrag::OnStart() {
  home_ = transform().position();
  drag_ = entity().Get<DragDropComponent>();
  DragDropComponent* drag = drag_.Get();
  if (!drag) return;
  drag->ShakeEvent().AddListener(*this, [this] { Shake(); });
  drag->EndDragEvent().AddListener(*this, [this] { transform().SetPosition(home_); });
}

void SpringBackDrag::Shake() {
  // The drag is off before shakeEvent_ is raised, so listeners find the object already home.
  if (DragDropComponent* drag = drag_.Get()) drag->SetEnabled(false);
  transform().SetPosition(home_);
  shakeEvent_.Invoke();
}

}  // namespace game
