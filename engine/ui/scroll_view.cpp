/*
 * Scrolls by changing one number, the content's anchoredPosition.y, from 0 at the top to
 * ScrollRange() at the bottom. SetOffset clamps each change, and the next layout pass moves the
 * content. A drag shifts the offset directly while tracking a speed, which OnUpdate plays out once
 * the drag has ended.
 */
#include "engine/ui/scroll_view.hpp"

#include <cmath>

#include "engine/core/world.hpp"
#include "engine/input/pointer_event.hpp"
#include "engine/platform/platform.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/rect.hpp"

namespace engine::ui {

void ScrollView::OnCreate() {
  if (!entity().Get<RectMask>()) entity().Add<RectMask>();
}

Rect* ScrollView::contentRect() const {
  Entity* c = content.Get();
  return c ? c->Get<Rect>() : nullptr;
}

float ScrollView::ScrollRange() const {
  Rect* c = contentRect();
  Rect* view = entity().Get<Rect>();
  if (!c || !view) return 0;
  return std::max(0.0f, c->size().y - view->size().y);
}

void ScrollView::SetOffset(float y) {
  if (Rect* c = contentRect()) c->anchoredPosition.y = Clamp(y, 0, ScrollRange());
}

float ScrollView::normalizedPosition() const {
  Rect* c = contentRect();
  float range = ScrollRange();
  // Content with no room to move counts as at the top. With a range of 1200, an offset of 300
  // reads as 0.75.
  return (!c || range <= 0) ? 1.0f : 1.0f - c->anchoredPosition.y / range;
}

void ScrollView::SetNormalizedPosition(float v) {
  SetOffset((1.0f - Clamp(v, 0, 1)) * ScrollRange());
  velocity_ = 0;
}

void ScrollView::CenterOn(Entity& item) {
  Rect* c = contentRect();
  Rect* view = entity().Get<Rect>();
  if (!c || !view) return;
  // The item's distance below the content's top edge, in content pixels.
  Vec3 local = c->transform().InverseTransformPoint(item.transform().position());
  float below = -(local.y - c->local().max.y);
  // An item 1000 below the top, in a view 800 high, asks for an offset of 600.
  SetOffset(below - view->size().y / 2);
  velocity_ = 0;
}

float ScrollView::PixelsPerScreenPixel() const {
  auto* canvas = entity().GetInParent<Canvas>();
  Platform* p = world().platform();
  float screenH = p ? static_cast<float>(p->screenHeight()) : 1280.0f;
  return canvas && screenH > 0 ? canvas->size().y / screenH : 1.0f;
}

void ScrollView::OnBeginDrag(const PointerEvent&) {
  dragging_ = true;
  velocity_ = 0;
}

void ScrollView::OnDrag(const PointerEvent& e) {
  Rect* c = contentRect();
  if (!c) return;
  float dy = -e.delta.y * PixelsPerScreenPixel();  // screen y grows downward
  SetOffset(c->anchoredPosition.y + dy);
  double dt = world().clock.unscaledDelta;
  // Averaging with the previous value evens out jerky moves: from rest, two moves at 1000 give
  // 500, then 750.
  if (dt > 0) velocity_ = Lerp(velocity_, static_cast<float>(dy / dt), 0.5f);
}

void ScrollView::OnEndDrag(const PointerEvent&) { dragging_ = false; }

void ScrollView::OnUpdate() {
  if (dragging_ || velocity_ == 0) return;
  Rect* c = contentRect();
  if (!c) return;
  float dt = static_cast<float>(world().clock.unscaledDelta);
  float before = c->anchoredPosition.y;
  SetOffset(before + velocity_ * dt);
  // The power of dt makes the slowdown independent of the frame rate: two steps of half a second
  // multiply to the same factor as one full second.
  velocity_ *= std::pow(deceleration, dt);
  // An offset that did not change is held at an end, so the remaining speed is dropped.
  if (std::fabs(velocity_) < 1.0f || c->anchoredPosition.y == before) velocity_ = 0;
}

}  // namespace engine::ui
