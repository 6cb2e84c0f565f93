/*
 * Holds a body's settings and passes changes on to its Box2D body while there is one. Accepted
 * values are stored in settings_ as well, so a change made outside the simulation is kept, while
 * velocities are read back from Box2D because the step alters them. Nothing here assigns body_;
 * OnEnable asks Physics to join the body.
 */
#include "engine/physics/body.hpp"

#include <box2d/box2d.h>

#include <cmath>
#include <string>

#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics.hpp"

namespace engine {
namespace {
constexpr float kRad2Deg = 180.0f / kPi;
}

Body::Body(BodySettings settings) : settings_(settings) {
  // Written as a negation so that NaN, for which the comparison is false, is caught along with
  // zero and negative values.
  if (!(settings.mass > 0) || !std::isfinite(settings.mass)) {
    Log::Error("Body: mass must be positive; 1 is used");
    settings_.mass = 1;
  }
  if (!settings.enabled) SetEnabled(false);
}

// The copy takes the live velocities but not body_, which starts null, so the two components do
// not share a Box2D body.
Body::Body(const Body& other) : Copyable(other), settings_(other.Snapshot()) {}

BodySettings Body::Snapshot() const {
  BodySettings s = settings_;
  s.velocity = velocity();
  s.angularVelocity = angularVelocity();
  s.enabled = enabled();
  return s;
}

void Body::OnEnable() { world().Get<Physics>().Join(*this); }

void Body::SetType(BodyType type) {
  if (type == settings_.type) return;
  settings_.type = type;
  if (!body_) return;
  body_->SetType(type == BodyType::Dynamic     ? b2_dynamicBody
                 : type == BodyType::Kinematic ? b2_kinematicBody
                                               : b2_staticBody);
  // Box2D recomputes the mass from the fixtures when the type changes, so the configured mass has
  // to be applied again afterwards.
  world().Get<Physics>().ApplyMass(*this);
}

Vec2 Body::velocity() const {
  if (!body_) return settings_.velocity;
  b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y};
}

void Body::SetVelocity(Vec2 v) {
  settings_.velocity = v;
  if (body_) body_->SetLinearVelocity({v.x, v.y});
}

float Body::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRad2Deg : settings_.angularVelocity;
}

void Body::SetAngularVelocity(float degreesPerSecond) {
  if (settings_.fixedRotation) degreesPerSecond = 0;
  settings_.angularVelocity = degreesPerSecond;
  // Box2D works in radians: 180 degrees per second goes in as about 3.14 and reads back as about
  // 180.
  if (body_) body_->SetAngularVelocity(degreesPerSecond * kDeg2Rad);
}

float Body::mass() const { return settings_.mass; }

void Body::SetMass(float mass) {
  if (!(mass > 0) || !std::isfinite(mass)) {
    Log::Error("Body: mass must be positive; kept " + std::to_string(settings_.mass));
    return;
  }
  settings_.mass = mass;
  if (body_) world().Get<Physics>().ApplyMass(*this);
}

void Body::SetGravityScale(float scale) {
  settings_.gravityScale = scale;
  // The step leaves sleeping bodies alone, so without the wake-up a body at rest would not react
  // to its new scale.
  if (body_ && body_->GetGravityScale() != scale) {
    body_->SetGravityScale(scale);
    body_->SetAwake(true);
  }
}

void Body::SetFixedRotation(bool fixed) {
  settings_.fixedRotation = fixed;
  if (!body_) return;
  body_->SetFixedRotation(fixed);
  world().Get<Physics>().ApplyMass(*this);
}

// Without a simulated body the force is dropped, not kept for later.
void Body::AddForce(Vec2 force) {
  if (body_) body_->ApplyForceToCenter({force.x, force.y}, true);
}

void Body::AddImpulse(Vec2 impulse) {
  if (body_) body_->ApplyLinearImpulseToCenter({impulse.x, impulse.y}, true);
}

void Body::AddTorque(float torque) {
  if (body_) body_->ApplyTorque(torque, true);
}

bool Body::IsSleeping() const { return body_ && !body_->IsAwake(); }

void Body::WakeUp() {
  if (body_) body_->SetAwake(true);
}

}  // namespace engine
