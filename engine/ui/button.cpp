/*
 * Turns pointer events into signals and a darker colour on the entity's Graphic. SetPressedLook
 * alone changes pressed_, and the handlers rely on it to pair each release with a press.
 */
#include "engine/ui/button.hpp"

#include "engine/core/entity.hpp"
#include "engine/ui/scroll_view.hpp"

namespace engine::ui {

void Button::Click() {
  if (interactable && IsActiveAndEnabled()) onClick.Fire();
}

void Button::OnPointerDown(const PointerEvent&) {
  if (!interactable) return;
  SetPressedLook(true);
  onDown.Fire();
}

void Button::OnPointerUp(const PointerEvent&) {
  // Tests pressed_ rather than interactable, so a button switched off while held still gets its
  // colour back.
  if (!pressed_) return;
  SetPressedLook(false);
  onUp.Fire();
}

void Button::OnPointerClick(const PointerEvent&) { Click(); }

Component* Button::ScrollParent() const {
  for (Transform* t = transform().parent(); t; t = t->parent())
    if (auto* s = t->entity().Get<ScrollView>()) return s;
  return nullptr;
}

void Button::OnBeginDrag(const PointerEvent& e) {
  if (auto* s = ScrollParent()) s->OnBeginDrag(e);
}
void Button::OnDrag(const PointerEvent& e) {
  if (auto* s = ScrollParent()) s->OnDrag(e);
}
void Button::OnEndDrag(const PointerEvent& e) {
  if (auto* s = ScrollParent()) s->OnEndDrag(e);
}

void Button::OnDisable() { SetPressedLook(false); }

void Button::SetPressedLook(bool on) {
  // Without this a repeated press would save the darkened colour as the normal one.
  if (on == pressed_) return;
  pressed_ = on;
  auto* g = entity().Get<Graphic>();
  if (!g) return;
  if (on) {
    normal_ = g->color;
    g->color = {normal_.r * darken_, normal_.g * darken_, normal_.b * darken_, normal_.a};
  } else {
    // Keeps the current alpha, so a fade that ran during the press is not undone.
    g->color = {normal_.r, normal_.g, normal_.b, g->color.a};
  }
}

}  // namespace engine::ui
