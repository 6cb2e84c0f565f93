#pragma once
// The root of a UI: a screen-space overlay scaled from the reference resolution (match width:
// the canvas is always reference.x pixels wide and as high as the screen's aspect makes it). The
// canvas owns a camera that draws only the UI layer, above every scene camera. Elements below
// it are laid out, ordered (later siblings on top) and hit-tested by the UI module every frame.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/rect.hpp"

namespace engine {
class Camera;
}

namespace engine::ui {

struct CanvasSettings {
  Vec2 reference{720, 1280};
  int sortingOrder = 0;  // canvases draw and take touches in ascending order (higher on top)
};

// World units per canvas pixel.
constexpr float kCanvasScale = 0.01f;

class Canvas : public Component {
 public:
  explicit Canvas(CanvasSettings s = {}) : reference(s.reference), sortingOrder(s.sortingOrder) {}

  Vec2 reference;
  int sortingOrder;

  void OnCreate() override;
  void OnDestroy() override;

  // Canvas size in canvas pixels and its rectangle around the root (centred).
  Vec2 size() const { return size_; }
  Box box() const { return {size_ * -0.5f, size_ * 0.5f}; }
  // Screen pixels <-> canvas-local pixels.
  Vec2 ScreenToCanvas(Vec2 screen) const;
  Vec2 CanvasToScreen(Vec2 local) const;
  Camera* camera() const;
  // Updates the size from the screen and the camera to match; the UI module calls it.
  void Refresh();

 private:
  Vec2 size_{720, 1280};
  Ref<Entity> camera_;
};

}  // namespace engine::ui
