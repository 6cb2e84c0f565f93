#pragma once
// Tweens: values that change over game time towards a goal, built as chains:
//
//   Tween::Move(box, {1, 2}, 0.5).Ease(Ease::OutBack).Delay(0.2).OnComplete([this] { Open(); });
//
// A tween runs in the Animate phase of the frame on the scaled game clock (clock.scale 0 holds
// it) unless Unscaled() is asked for. It ends `delay + duration * loops` game seconds after it was
// created, writes its exact goal value at the end, then calls OnComplete once. Start values are
// read when the delay has passed, so a tween can follow another one on the same property.
// A tween dies, without any further call, as soon as its target entity or its owner component
// is destroyed. Angles are degrees and are interpolated as given (no wrap to the shorter way),
// so rotating from 0 to 360 is one full turn.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/module.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Component;
class Entity;
class World;
class TweenState;

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};
// Eased progress for t in [0, 1]; exactly 0 at 0 and 1 at 1 (Back and Elastic overshoot between).
float EaseValue(Ease ease, float t);

// Restart jumps back to the start for every cycle; Yoyo plays every second cycle backwards.
enum class LoopType { Restart, Yoyo };

// A weak handle to a tween and its chainable settings. Copies refer to the same tween; once the
// tween has ended or been killed every call is a no-op and IsActive() is false.
class TweenHandle {
 public:
  TweenHandle() = default;

  TweenHandle Ease(engine::Ease ease);
  TweenHandle Delay(double seconds);
  // `cycles` is the number of times the tween plays (-1: forever; 0 counts as 1).
  TweenHandle Loops(int cycles, LoopType type = LoopType::Restart);
  // Called every frame after a new value was written, and at the end.
  TweenHandle OnStep(std::function<void()> fn);
  // Called once when the tween ends by itself or by Kill(true).
  TweenHandle OnComplete(std::function<void()> fn);
  // The tween also dies with this component; its callbacks never run on a destroyed owner.
  TweenHandle Owner(Component& owner);
  // The goal is an offset from the start value (for Path: every point is).
  TweenHandle Relative();
  // Follows clock.unscaledDelta: runs on while the game clock is scaled or paused.
  TweenHandle Unscaled();

  // Ends the tween now; with `complete` it first writes its final value and calls OnComplete.
  void Kill(bool complete = false);
  void Pause();
  void Play();
  // Alive and not paused (a tween waiting for its delay is playing).
  bool IsPlaying() const;
  // Neither ended nor killed, and its target and owner are still alive.
  bool IsActive() const;

 private:
  friend class Tween;
  friend class Tweens;
  explicit TweenHandle(TweenState* state);
  TweenState* Live() const;
  Ref<TweenState> state_;
};

// Builders. Positions and paths are world units (Local*: in the parent's space), angles degrees.
class Tween {
 public:
  static TweenHandle Move(Entity& target, Vec3 to, double seconds);
  static TweenHandle MoveX(Entity& target, float to, double seconds);
  static TweenHandle MoveY(Entity& target, float to, double seconds);
  static TweenHandle LocalMove(Entity& target, Vec3 to, double seconds);
  static TweenHandle LocalMoveX(Entity& target, float to, double seconds);
  static TweenHandle LocalMoveY(Entity& target, float to, double seconds);
  static TweenHandle Rotate(Entity& target, Vec3 euler, double seconds);
  static TweenHandle LocalRotate(Entity& target, Vec3 euler, double seconds);
  static TweenHandle Scale(Entity& target, Vec3 scale, double seconds);
  static TweenHandle Scale(Entity& target, float scale, double seconds);
  // Fades the first component of the target that is Tinted (a sprite, a text, an image). With
  // none, one line is logged and the tween still runs its time and calls its callbacks.
  static TweenHandle Fade(Entity& target, float alpha, double seconds);
  // From the current world position through every point in order, at an even speed.
  static TweenHandle Path(Entity& target, std::vector<Vec3> points, double seconds);
  // Calls `setter` with values from `from` to `to` in the current World (World::Current()).
  static TweenHandle Value(float from, float to, double seconds, std::function<void(float)> setter);
  static TweenHandle Value(World& world, float from, float to, double seconds,
                           std::function<void(float)> setter);

  // Kills every tween whose target is `target` (not its children).
  static void KillAll(Entity& target, bool complete = false);
};

// The module that owns and runs every tween of a World.
class Tweens : public Module {
 public:
  explicit Tweens(World& world);
  ~Tweens() override;
  void Animate(World&) override;

  TweenHandle Add(std::unique_ptr<TweenState> state);
  void KillAll(Entity& target, bool complete);
  // Tweens not yet ended or killed.
  size_t activeCount() const;

 private:
  World& world_;
  std::vector<std::unique_ptr<TweenState>> tweens_;
};

}  // namespace engine
