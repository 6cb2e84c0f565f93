#pragma once
// A soft shadow on the ground under a thing that stands: an ellipse, dark in the middle and
// fading to nothing at its rim, at the feet of its entity's drawing. It stays flat on the ground
// when the thing turns, and shrinks and pales while the thing's pose lifts it (a hop, a bob).
#include <optional>

#include "engine/render/drawable.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

struct GroundShadowSettings {
  // Width in world units; 0 takes `widthFactor` of the drawing's width.
  float width = 0;
  float widthFactor = 0.8f;
  float flatness = 0.24f;  // height / width
  float alpha = 0.3f;      // darkness at the middle
  Vec2 offset{};           // from just above the feet, world units
  // Drawn just under its entity's lowest drawable unless given.
  std::optional<int> sortingOrder;
};

class GroundShadow : public Copyable<GroundShadow, Drawable> {
 public:
  explicit GroundShadow(GroundShadowSettings s = {});
  GroundShadowSettings settings;

  // Where the middle of the shadow lies and its size (world units), as drawn now.
  Vec2 Centre() const;
  Vec2 Size() const;

  void OnCreate() override;
  void Draw(RenderContext& context) override;

 private:
  float Lift() const;
  Sprite sprite_;
};

}  // namespace engine
