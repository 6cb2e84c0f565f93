#pragma once
// A clickable UI element. Put it on an entity with a Rect and a Graphic (the touch area).
// onClick fires on a release over the button that was pressed on it without a drag. Drags that
// start on a button are passed to the nearest ScrollView above it, so lists of buttons scroll.
#include "engine/core/component.hpp"
#include "engine/ui/events.hpp"
#include "engine/ui/graphic.hpp"

namespace engine::ui {

struct ButtonSettings {
  bool interactable = true;
  float pressedDarken = 0.85f;  // colour factor of the target graphic while pressed
};

class Button : public Component, public Interactive {
 public:
  explicit Button(ButtonSettings s = {}) : interactable(s.interactable), darken_(s.pressedDarken) {}

  bool interactable;
  Signal onClick, onDown, onUp;

  // Simulates a full click (tests, keyboard activation); honours interactable.
  void Click();
  bool pressed() const { return pressed_; }

  void OnPointerDown(const PointerEvent&) override;
  void OnPointerUp(const PointerEvent&) override;
  void OnPointerClick(const PointerEvent&) override;
  void OnBeginDrag(const PointerEvent& e) override;
  void OnDrag(const PointerEvent& e) override;
  void OnEndDrag(const PointerEvent& e) override;
  void OnDisable() override;

 private:
  void SetPressedLook(bool on);
  Component* ScrollParent() const;
  float darken_;
  bool pressed_ = false;
  Color normal_{};
};

}  // namespace engine::ui
