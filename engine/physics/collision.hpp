#pragma once
// Results handed out by the physics module: contacts between solid colliders and ray hits.
#include "engine/core/math.hpp"

namespace engine {

class Collider;

// A solid contact as seen by one of its two entities. The pointers stay valid for the duration of
// the callback only (keep a Ref<Collider> to hold on to one).
struct Collision {
  Collider* collider = nullptr;     // the other entity's collider
  Collider* ownCollider = nullptr;  // the collider of the entity receiving the callback
  Vec2 point{};                     // world position of the contact
  Vec2 normal{};                    // unit; points from the other collider towards this one
  // Velocity of this entity relative to the other at the contact point, in units per second,
  // taken before the impact was resolved (a ball landing on a floor gets a downward vector).
  Vec2 relativeVelocity{};
};

// The first thing a ray met. Tests false when the ray met nothing.
struct RayHit {
  Collider* collider = nullptr;
  Vec2 point{};        // world position of the hit
  Vec2 normal{};       // unit surface normal at the hit, facing the ray's origin
  float distance = 0;  // world units from the origin; 0 when the ray starts inside
  explicit operator bool() const { return collider != nullptr; }
};

}  // namespace engine
