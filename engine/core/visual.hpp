#pragma once
// Small interfaces that let modules work with things drawn on screen without knowing their type:
// fades (tweens, animators) and sizes (colliders that fit their sprite or text).
#include "engine/core/math.hpp"

namespace engine {

class Entity;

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

// The drawn box of an entity's first sized drawable (a sprite, a text), in its local units;
// empty when it has none.
Bounds DrawnBounds(const Entity& entity);
// Points of that box in local units: its bottom middle (where a thing stands) and its centre.
Vec2 FeetOf(const Entity& entity);
Vec2 CentreOf(const Entity& entity);

}  // namespace engine
