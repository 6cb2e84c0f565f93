#pragma once
// Small interfaces that let modules work with things drawn on screen without knowing their type:
// fades (tweens, animators) and sizes (colliders that fit their sprite or text).
#include "engine/core/math.hpp"

namespace engine {

// Axis-aligned box in local units of its entity.
struct Bounds {
  Vec2 center{};
  Vec2 size{};
  bool empty() const { return size.x <= 0 || size.y <= 0; }
};

// A component drawn with a colour; alpha 0 is invisible.
class Tinted {
 public:
  virtual ~Tinted() = default;
  virtual Color tint() const = 0;
  virtual void SetTint(Color c) = 0;
  float alpha() const { return tint().a; }
  void SetAlpha(float a) { SetTint(tint().WithAlpha(a)); }
};

// A component with a drawn size (sprites, texts); empty bounds when it has none.
class Bounded {
 public:
  virtual ~Bounded() = default;
  virtual Bounds LocalBounds() const = 0;
};

}  // namespace engine
