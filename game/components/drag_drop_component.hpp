#pragma once
// Lets the player move its object with one finger. The object keeps the offset at which it was
// grabbed, stays inside its limits and never goes below the bottom edge of the play area
// (UiManager's EndBottom). It raises four events; what a drop means is for the quest to decide
// (the component never snaps or sends an object back). Needs a collider so that the pointer can
// hit the object; a disabled component receives nothing.
#include <limits>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "game/components/event.hpp"

namespace engine {
class Entity;
}

namespace game {

inline constexpr float kUnlimited = std::numeric_limits<float>::max();

struct DragDropSettings {
  engine::Vec2 minMaxX{-kUnlimited, kUnlimited};  // lower, upper world x
  engine::Vec2 minMaxY{-kUnlimited, kUnlimited};  // lower, upper world y
};

class DragDropComponent : public engine::Copyable<DragDropComponent> {
 public:
  // While set (by a two-finger rotation), drags neither move objects nor count shakes. Cleared
  // by the first drag component that sees no finger on the screen while the level is not won.
  static inline bool IsLockDrag = false;
  // Drag steps of this many screen pixels count towards a shake.
  static constexpr float kShakeStepMin = 25, kShakeStepMax = 60;
  static constexpr int shakeCountMax = 8;
  static constexpr double kShakeWindow = 1.0;  // seconds for all eight steps

  explicit DragDropComponent(DragDropSettings s = {}) : minMaxX_(s.minMaxX), minMaxY_(s.minMaxY) {}

  Event& PointerDownEvent() { return pointerDownEvent_; }
  Event& StartDragEvent() { return startDragEvent_; }
  // Every release of the press, moved or not, and once when the pressing finger is lost.
  Event& EndDragEvent() { return endDragEvent_; }
  // The eighth quick step of one press within a second; at most once per press.
  Event& ShakeEvent() { return shakeEvent_; }

  void ChangeMinMaxValue(engine::Vec2 minMaxNewX, engine::Vec2 minMaxNewY);
  engine::Vec2 minMaxX() const { return minMaxX_; }
  engine::Vec2 minMaxY() const { return minMaxY_; }

  void OnStart() override;
  void OnUpdate() override;
  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnBeginDrag(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

 private:
  bool FindTouch();
  void MoveToFinger();
  void CountShake(float stepPixels);
  void LoseFinger();
  engine::Vec3 Clamped(engine::Vec3 p) const;

  engine::Vec2 minMaxX_, minMaxY_;
  Event pointerDownEvent_, startDragEvent_, endDragEvent_, shakeEvent_;
  engine::Ref<engine::Entity> endBottom_;
  engine::Vec3 mouseTouchOffset_{};
  int maxTouchCount_ = 0;
  int touchId_ = -1;
  int fingerId_ = -1;
  bool fingerLost_ = false;  // the current press lost its finger and has reported it
  double firstShakeTime_ = 0;
  int shakeCount_ = 0;
};

}  // namespace game
