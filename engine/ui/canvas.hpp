#pragma once
// The root of a UI: a screen-space overlay scaled from the reference resolution. The canvas owns
// a camera that draws only the UI layer, above every scene camera. Elements below it are laid
// out, ordered (later siblings on top) and hit-tested by the UI module every frame.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/ui/rect.hpp"

namespace engine {
class Camera;
}

namespace engine::ui {

// How the reference resolution maps onto the screen.
enum class CanvasFit {
  // The whole reference rectangle is always on screen, at one scale on both axes: the canvas is
  // reference-sized along the screen's tighter axis and longer along the other one (a taller
  // screen adds height, a wider one adds width). A scene camera fitted by the same rule sees the
  // same design area, so UI and scene keep their places against each other on every shape.
  Inside,
  // The canvas is always reference.x wide and as high as the screen's aspect makes it.
  Width,
};

struct CanvasSettings {
  Vec2 reference{720, 1280};
  CanvasFit fit = CanvasFit::Inside;
  int sortingOrder = 0;  // canvases draw and take touches in ascending order (higher on top)
};

// World units per canvas pixel.
constexpr float kCanvasScale = 0.01f;

class Canvas : public Component {
 public:
  explicit Canvas(CanvasSettings s = {})
      : reference(s.reference), fit(s.fit), sortingOrder(s.sortingOrder) {}

  Vec2 reference;
  CanvasFit fit;
  int sortingOrder;

  void OnCreate() override;
  void OnDestroy() override;

  // The canvas size, in canvas pixels, on a screen of `screen` pixels.
  static Vec2 SizeFor(Vec2 screen, Vec2 reference, CanvasFit fit);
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
