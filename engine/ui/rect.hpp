#pragma once
// Placement of a UI element inside its parent's rectangle, in canvas pixels (the reference
// resolution, 720 wide). Anchors are fractions of the parent rectangle; the pivot is a fraction
// of this rectangle; `size` is added to the span of the anchors (with both anchors at one point
// it is simply the size). The canvas lays rectangles out every frame and writes the result into
// the entity's local position; scale and rotation stay free for tweens.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"

namespace engine::ui {

struct Box {
  Vec2 min{}, max{};
  Vec2 size() const { return max - min; }
  Vec2 center() const { return (min + max) * 0.5f; }
  bool Contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  bool operator==(const Box&) const = default;
};

struct RectSettings {
  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 size{100, 100};
  Vec2 position{};  // of the pivot, from the anchors' reference point
};

// Common anchor presets.
inline RectSettings Stretch(Vec2 inset = {}) {
  return {.anchorMin = {0, 0}, .anchorMax = {1, 1}, .size = inset * -2.0f};
}
inline RectSettings At(Vec2 anchor, Vec2 position, Vec2 size, Vec2 pivot = {0.5f, 0.5f}) {
  return {
      .anchorMin = anchor, .anchorMax = anchor, .pivot = pivot, .size = size, .position = position};
}

class Rect : public Copyable<Rect> {
 public:
  explicit Rect(RectSettings s = {})
      : anchorMin(s.anchorMin),
        anchorMax(s.anchorMax),
        pivot(s.pivot),
        sizeDelta(s.size),
        anchoredPosition(s.position) {}

  Vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;

  // Lays this rectangle out in its parent's local rectangle (canvas pixels).
  void Layout(const Box& parent);
  // Own rectangle around the pivot, in local canvas pixels.
  Box local() const {
    return {{-pivot.x * size_.x, -pivot.y * size_.y},
            {(1 - pivot.x) * size_.x, (1 - pivot.y) * size_.y}};
  }
  Vec2 size() const { return size_; }
  // World position of the rectangle's centre and its world-space box (ignores rotation).
  Vec3 WorldCenter() const;
  Box WorldBox() const;
  // Sets the size directly (for layout groups and fitters).
  void SetSize(Vec2 s);

 private:
  Vec2 size_{100, 100};
};

// The rectangle of an entity: its Rect, or (for the canvas root) the canvas's own rectangle.
Box LocalBoxOf(Entity& e);

}  // namespace engine::ui
