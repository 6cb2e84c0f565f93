#pragma once
// A vertical scroll view: the entity's Rect is the viewport (its descendants are clipped to it)
// and `content` a child Rect anchored at the top, taller than the viewport. Dragging moves the
// content; on release it keeps moving and slows down (inertia), never past either end.
#include "engine/core/component.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

class Rect;

struct ScrollViewSettings {
  float deceleration = 0.135f;  // fraction of the speed left after one second
};

class ScrollView : public Component, public Interactive {
 public:
  explicit ScrollView(ScrollViewSettings s = {}) : deceleration(s.deceleration) {}

  float deceleration;
  Ref<Entity> content;

  // 1 at the top, 0 at the bottom.
  float normalizedPosition() const;
  void SetNormalizedPosition(float v);
  // Scrolls so that a descendant of the content is centred in the viewport (as far as it can).
  void CenterOn(Entity& item);
  float velocity() const { return velocity_; }
  float ScrollRange() const;  // canvas pixels the content can move

  void OnCreate() override;
  void OnBeginDrag(const PointerEvent&) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent&) override;
  void OnUpdate() override;

 private:
  Rect* contentRect() const;
  void SetOffset(float y);
  float PixelsPerScreenPixel() const;
  bool dragging_ = false;
  float velocity_ = 0;  // canvas pixels per second, positive moves the content up
};

}  // namespace engine::ui
