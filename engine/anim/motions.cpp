#include "engine/anim/motions.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/anim/tween.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"

namespace engine {
namespace {

constexpr double kTau = 2 * std::numbers::pi;
constexpr double kBlinkSeconds = 0.14;

float Or(float value, float fallback) { return value > 0 ? value : fallback; }

// A start in the cycle that differs between neighbours and is the same on every run.
float PhaseFrom(const Entity& e) {
  Vec3 p = e.transform().position();
  double h = std::sin(p.x * 12.9898 + p.y * 78.233) * 43758.5453;
  return static_cast<float>(h - std::floor(h));
}

// A bump from 0 up to 1 and back to 0 as `t` runs from `from` to `to`; 0 outside.
float Bump(double t, double from, double to) {
  if (t <= from || t >= to) return 0;
  return static_cast<float>(std::sin(std::numbers::pi * (t - from) / (to - from)));
}

}  // namespace

IdleMotion::IdleMotion(IdleMotionSettings s) : settings(s) {}

void IdleMotion::Apply(DrawnPose& pose, double now) {
  if (phase_ < 0) phase_ = settings.phase >= 0 ? settings.phase : PhaseFrom(entity());
  static constexpr float kPeriods[] = {3.2f, 2.4f, 3.0f, 4.0f};
  static constexpr float kAmounts[] = {0.035f, 0.08f, 4.0f, 0.35f};
  auto kind = static_cast<size_t>(settings.kind);
  float period = Or(settings.period, kPeriods[kind]);
  float a = Or(settings.amount, kAmounts[kind]);
  double cycle = now / period + phase_;
  // The place in the cycle is taken in double, so that it keeps its precision however long the
  // game runs; the turn within one cycle needs no more than a float.
  double within = cycle - std::floor(cycle);
  float turn = static_cast<float>(kTau * within);
  switch (settings.kind) {
    case IdleKind::Breathe: {
      float wave = std::sin(turn);
      pose.Add({.scale = {1 - a * 0.5f * wave, 1 + a * wave}, .pivot = FeetOf(entity())});
      break;
    }
    case IdleKind::Bob: pose.Add({.offset = {0, a * 0.5f * (1 - std::cos(turn))}}); break;
    case IdleKind::Sway: pose.Add({.angle = a * std::sin(turn), .pivot = FeetOf(entity())}); break;
    case IdleKind::Blink: {
      double into = within * period;
      float squeeze = a * Bump(into, 0, kBlinkSeconds);
      if (squeeze > 0) pose.Add({.scale = {1, 1 - squeeze}, .pivot = CentreOf(entity())});
      break;
    }
  }
}

void PopIn::Apply(DrawnPose& pose, double now) {
  if (start_ < 0) start_ = now;
  double t = (now - start_ - settings.delay) / std::max(settings.duration, 1e-6);
  if (t >= 1) {
    world().Destroy(*this);
    return;
  }
  float k = t <= 0 ? 0 : EaseValue(Ease::OutBack, static_cast<float>(t));
  pose.Add({.scale = {k, k}, .pivot = CentreOf(entity())});
}

double Jolt::Duration(JoltKind kind) { return kind == JoltKind::Shake ? 0.4 : 0.5; }

Jolt& Jolt::Play(Entity& target, JoltSettings settings) {
  for (Jolt* j : target.GetAll<Jolt>())
    if (j->settings.kind == settings.kind) {
      j->settings = settings;
      j->Restart();
      return *j;
    }
  return target.Add<Jolt>(settings);
}

void Jolt::Apply(DrawnPose& pose, double now) {
  if (start_ < 0) start_ = now;
  double t = now - start_;
  if (t >= Duration(settings.kind)) {
    world().Destroy(*this);
    return;
  }
  if (settings.kind == JoltKind::Shake) {
    float fade = static_cast<float>(1 - t / Duration(JoltKind::Shake));
    float wave = static_cast<float>(std::sin(kTau * 8.0 * t)) * fade;
    pose.Add({.offset = {Or(settings.amount, 0.09f) * wave, 0},
              .angle = -3 * wave,  // the top leads the swing
              .pivot = FeetOf(entity())});
    return;
  }
  // Bounce: crouch (0-0.08 s), hop (0.08-0.36 s) stretched a little, land and settle.
  constexpr double kTakeOff = 0.08, kLanding = 0.36;
  float hop = Bump(t, kTakeOff, kLanding);
  float height = Or(settings.amount, 0.32f) * hop;
  float squash = 0.14f * Bump(t, 0, kTakeOff) - 0.08f * hop + 0.1f * Bump(t, kLanding, 0.5);
  pose.Add({.offset = {0, height}, .scale = {1 + squash, 1 - squash}, .pivot = FeetOf(entity())});
}

}  // namespace engine
