#pragma once
// The pose layers that give a scene life: idle motion, a pop-in and one-shot jolts (a shake for
// a wrong answer, a bounce for a right one). All are drawn-only (see pose_layer.hpp).
#include "engine/anim/pose_layer.hpp"

namespace engine {

// Breathe: a slow stretch and squash standing on its feet (characters). Bob: a float up and back
// (things that fly or swim, characters that hop). Sway: a lean to and fro about its feet
// (plants). Blink: a quick squeeze every few seconds (faces).
enum class IdleKind { Breathe, Bob, Sway, Blink };

struct IdleMotionSettings {
  IdleKind kind = IdleKind::Breathe;
  // Breathe: stretch as a fraction of the height (0.035); Bob: rise in units (0.08); Sway:
  // degrees each way (4); Blink: squeeze as a fraction of the height (0.5). 0 takes these.
  float amount = 0;
  // Seconds per cycle (0: 3.2, 2.4, 3.0 and 4.0 for the four kinds).
  float period = 0;
  // Where in its cycle it starts, 0..1; negative takes one from the entity's position, so that
  // neighbours do not move in step.
  float phase = -1;
};

class IdleMotion : public Copyable<IdleMotion, PoseLayer> {
 public:
  explicit IdleMotion(IdleMotionSettings s = {});
  IdleMotionSettings settings;
  void Apply(DrawnPose& pose, double now) override;

 private:
  float phase_ = -1;
};

// Grows the entity's drawing from nothing to its size with a small overshoot, `delay` seconds
// after it is enabled, then removes itself.
struct PopInSettings {
  double delay = 0;
  double duration = 0.24;
};

class PopIn : public Copyable<PopIn, PoseLayer> {
 public:
  explicit PopIn(PopInSettings s = {}) : settings(s) {}
  PopInSettings settings;
  void Apply(DrawnPose& pose, double now) override;

 private:
  double start_ = -1;
};

// Shake: a quick side-to-side shiver that dies down (0.4 s). Bounce: a squash, a hop and a
// landing (0.5 s). Each removes itself when done.
enum class JoltKind { Shake, Bounce };

struct JoltSettings {
  JoltKind kind = JoltKind::Shake;
  // Shake: units each way (0.09); Bounce: height of the hop in units (0.32). 0 takes these.
  float amount = 0;
};

class Jolt : public Copyable<Jolt, PoseLayer> {
 public:
  explicit Jolt(JoltSettings s = {}) : settings(s) {}
  // Plays a jolt on `target`; one of the same kind already playing there starts again instead.
  static Jolt& Play(Entity& target, JoltSettings settings);
  static double Duration(JoltKind kind);

  JoltSettings settings;
  void Restart() { start_ = -1; }
  void Apply(DrawnPose& pose, double now) override;

 private:
  double start_ = -1;
};

}  // namespace engine
