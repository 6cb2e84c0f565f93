#pragma once
// Base of drawn UI elements: a colour and whether the element takes touches. The UI module sets
// sortingOrder from the hierarchy, so later siblings draw on top of earlier ones.
#include "engine/core/visual.hpp"
#include "engine/render/drawable.hpp"

namespace engine::ui {

class Graphic : public Drawable, public Tinted, public Bounded {
 public:
  Color color{1, 1, 1, 1};
  bool raycastTarget = true;

  Color tint() const override { return color; }
  void SetTint(Color c) override { color = c; }
  Bounds LocalBounds() const override;

 protected:
  // Sets the drawing limit of the RectMask ancestors for this graphic; false when nothing of it
  // can show. Drawing ends with ctx.SetClip(nullptr).
  bool ClipTo(RenderContext& ctx) const;
};

// UI components that handle pointer events themselves (buttons, scroll views, input fields).
// A touch on a plain graphic goes to the nearest ancestor that has one, else to the graphic.
class Interactive {
 public:
  virtual ~Interactive() = default;
};

// Clips the drawing and the touches of its descendants to its own rectangle.
class RectMask : public Copyable<RectMask> {};

}  // namespace engine::ui
