#pragma once
// A rigid body. Dynamic bodies are moved by the physics step and write their position and z
// rotation back to the transform; kinematic bodies move by their velocity and follow their
// transform when it is moved; static bodies only follow their transform. The colliders of the
// same entity make up the body's shape. Velocities are world units per second, angular velocity
// degrees per second (counter-clockwise), mass in arbitrary mass units.
#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"

class b2Body;

namespace engine {

enum class BodyType { Dynamic, Kinematic, Static };

struct BodySettings {
  BodyType type = BodyType::Dynamic;
  float mass = 1;  // spread over the colliders by area; dynamic bodies only
  float gravityScale = 1;
  bool fixedRotation = false;
  Vec2 velocity{};
  float angularVelocity = 0;
  float linearDamping = 0;
  float angularDamping = 0.05f;
  bool enabled = true;  // a disabled body leaves its colliders static
};

class Body : public Copyable<Body> {
 public:
  explicit Body(BodySettings settings = {});
  Body(const Body& other);

  BodyType type() const { return settings_.type; }
  void SetType(BodyType type);
  Vec2 velocity() const;
  void SetVelocity(Vec2 velocity);
  float angularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  float mass() const;
  void SetMass(float mass);
  float gravityScale() const { return settings_.gravityScale; }
  // A new scale wakes the body; the scale it has already leaves a resting body asleep.
  void SetGravityScale(float scale);
  bool fixedRotation() const { return settings_.fixedRotation; }
  void SetFixedRotation(bool fixed);

  // Forces last for one fixed step; impulses change the velocity at once. Both act at the centre
  // of mass and wake the body. No effect on kinematic and static bodies.
  void AddForce(Vec2 force);
  void AddImpulse(Vec2 impulse);
  void AddTorque(float torque);
  bool IsSleeping() const;
  void WakeUp();
  // True while the body takes part in the physics world (active, enabled, not destroyed).
  bool simulated() const { return body_ != nullptr; }

  void OnEnable() override;

 private:
  friend class Physics;
  // Current values, read back from the simulation when there is one.
  BodySettings Snapshot() const;
  BodySettings settings_;
  b2Body* body_ = nullptr;
  // Pose last exchanged with the transform, to tell when something else moved it.
  Vec2 syncedPosition_{};
  float syncedAngle_ = 0;  // radians
  PlacementMemo synced_;   // the placement the pose above was taken from
  // Simulated pose at the start of the step, to tell whether the step moved the body.
  Vec2 stepStartPosition_{};
  float stepStartAngle_ = 0;
  bool placedAnew_ = false;  // moved since its colliders' trigger pairs were last found
};

}  // namespace engine
