/*
 * Turns anchors, pivot and offsets into a size and a local position, and reports the resulting box
 * in local or world space. Layout stores the size that the other methods work from, so it has to
 * run before their answers mean anything. SetSize replaces that size without waiting for the next
 * layout.
 */
#include "engine/ui/rect.hpp"

#include <algorithm>

#include "engine/core/entity.hpp"
#include "engine/ui/canvas.hpp"

namespace engine::ui {
namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void Rect::Layout(const Box& parent) {
  Vec2 span = parent.size();
  Vec2 lo = parent.min + Mul(span, anchorMin);
  Vec2 hi = parent.min + Mul(span, anchorMax);
  // Stretched over a parent 720 wide, a sizeDelta of -40 leaves 680; an inset larger than the span
  // stops at 0.
  size_ = hi - lo + sizeDelta;
  size_ = {std::max(size_.x, 0.0f), std::max(size_.y, 0.0f)};
  Vec2 p = lo + Mul(hi - lo, pivot) + anchoredPosition;
  transform().localPosition.x = p.x;
  transform().localPosition.y = p.y;
}

void Rect::SetSize(Vec2 s) {
  // Keeps the anchors: the size delta is what is left over the anchors' span.
  sizeDelta = sizeDelta + (s - size_);
  size_ = s;
}

Vec3 Rect::WorldCenter() const {
  Box b = local();
  return transform().TransformPoint(Vec3(b.center()));
}

Box Rect::WorldBox() const {
  Box b = local();
  Mat4 m = transform().WorldMatrix();
  // Rotation or a mirrored scale can make any corner the extreme one, so all four are transformed.
  Vec2 corners[4] = {m.Point(Vec3(b.min)).xy(), m.Point(Vec3(Vec2{b.max.x, b.min.y})).xy(),
                     m.Point(Vec3(b.max)).xy(), m.Point(Vec3(Vec2{b.min.x, b.max.y})).xy()};
  Box out{corners[0], corners[0]};
  for (Vec2 c : corners) {
    out.min = {std::min(out.min.x, c.x), std::min(out.min.y, c.y)};
    out.max = {std::max(out.max.x, c.x), std::max(out.max.y, c.y)};
  }
  return out;
}

Box LocalBoxOf(Entity& e) {
  if (auto* r = e.Get<Rect>()) return r->local();
  if (auto* c = e.Get<Canvas>()) return c->box();
  return {};
}

}  // namespace engine::ui
