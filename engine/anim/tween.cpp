/*
 * Each builder call becomes a heap-allocated state that the World's tween module owns and advances
 * once a frame, while callers hold only weak handles to it. Advance adds up clock time and has
 * Begin read the start value once the delay has passed; Sample then turns time into eased progress
 * and Write hands the value to the entity or a setter. Finished and killed tweens are only marked
 * dead; Animate erases them after its loop, so callbacks may start or kill tweens while it runs.
 */
#include "engine/anim/tween.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/log.hpp"
#include "engine/core/visual.hpp"
#include "engine/core/world.hpp"

namespace engine {

enum class TweenProperty { Position, LocalPosition, Euler, LocalEuler, Scale, Alpha, Path, Value };

// One tween, owned by the Tweens module of its World.
class TweenState : public Object {
 public:
  using Callback = std::shared_ptr<const std::function<void()>>;

  TweenProperty property = TweenProperty::Value;
  uint8_t axes = 7;  // bit 0 x, bit 1 y, bit 2 z: the components that are written
  Ref<Entity> target;
  // Tells a tween that never had a target from one whose target is gone, as the reference is null
  // in both cases; hasOwner does the same for the owner.
  bool hasTarget = false;
  Ref<Component> owner;
  bool hasOwner = false;
  Vec3 from{}, to{};
  // Holds only the caller's points until Begin puts the start position in front.
  std::vector<Vec3> path;     // from the start position through every point
  std::vector<float> length;  // path length up to each point
  std::function<void(float)> setter;
  // Shared so that Notify can keep a function alive while it runs.
  Callback onStep, onComplete;

  const Clock* clock = nullptr;
  // `elapsed` includes the delay, so progress is measured from `elapsed - delay`.
  double duration = 0, delay = 0, elapsed = 0;
  double lastTime = 0, lastUnscaledTime = 0;
  engine::Ease ease = engine::Ease::OutQuad;
  int cycles = 1;
  LoopType loopType = LoopType::Restart;
  bool relative = false, unscaled = false, paused = false, started = false, dead = false;
  bool warned = false;
};

namespace {
// Absorbs rounding in summed frame times: ten steps of 0.1 add up to slightly less than 1, yet
// must end a tween of 1 second on that frame.
constexpr double kEpsilon = 1e-9;

float Squared(float x) { return x * x; }

// Four parabolas that meet at height 1: at t = 1 / 2.75 the first gives 1, and the second gives
// 0.25 + 0.75.
float Bounce(float t) {
  const float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) return Squared(t - 1.5f / d) * n + 0.75f;
  if (t < 2.5f / d) return Squared(t - 2.25f / d) * n + 0.9375f;
  return Squared(t - 2.625f / d) * n + 0.984375f;
}

// Gives 0 at t = 0, where the sine is -1, but about 1.0005 at t = 1; EaseValue returns the exact
// ends itself.
float Elastic(float t) {  // out
  const float c = 2 * kPi / 3;
  return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * c) + 1;
}

// Symmetric in-out from an "in" curve.
template <class F>
float InOut(float t, F in) {
  // Runs the curve at double speed and half height, then mirrors it: with a square, 0.25 gives
  // 0.125 and 0.75 gives 0.875.
  return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
}

float EaseIn(Ease e, float t) {
  const float back = 1.70158f;
  switch (e) {
    case Ease::InSine: return 1 - std::cos(t * kPi / 2);
    case Ease::InQuad: return t * t;
    case Ease::InCubic: return t * t * t;
    case Ease::InQuart: return t * t * t * t;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::InExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::InCirc: return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case Ease::InBack: return (back + 1) * t * t * t - back * t * t;
    case Ease::InElastic: return t <= 0 ? 0 : 1 - Elastic(1 - t);
    case Ease::InBounce: return 1 - Bounce(1 - t);
    default: return t;
  }
}

// The "in" ease behind every Out and InOut ease.
Ease InFamily(Ease e) {
  // Relies on the enum listing In, Out and InOut in threes after Linear: OutQuad is 5, and 1 + 4 /
  // 3 * 3 = 4 is InQuad. Reordering the enum breaks this and the variant in EaseValue.
  int i = static_cast<int>(e);
  if (i == 0) return Ease::Linear;
  return static_cast<Ease>(1 + (i - 1) / 3 * 3);
}
}  // namespace

float EaseValue(Ease e, float t) {
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  if (e == Ease::Linear) return t;
  Ease in = InFamily(e);
  int variant = (static_cast<int>(e) - 1) % 3;  // 0 in, 1 out, 2 in-out
  auto inFn = [in](float x) { return EaseIn(in, x); };
  if (variant == 0) return inFn(t);
  // An Out curve is the In curve turned around: OutQuad at 0.5 gives 1 - 0.25 = 0.75.
  if (variant == 1) return 1 - inFn(1 - t);
  return InOut(t, inFn);
}

namespace {

bool Alive(const TweenState& s) { return (!s.hasTarget || s.target) && (!s.hasOwner || s.owner); }

// Adds the game time since the last look to `elapsed` unless paused.
void Sync(TweenState& s) {
  double dt = s.unscaled ? s.clock->unscaledTime - s.lastUnscaledTime : s.clock->time - s.lastTime;
  // Both stamps move on every call, even while paused, so paused time is dropped and a switch to
  // the unscaled clock starts without a jump.
  s.lastTime = s.clock->time;
  s.lastUnscaledTime = s.clock->unscaledTime;
  if (!s.paused) s.elapsed += std::max(dt, 0.0);
}

Tinted* FadeTarget(TweenState& s, Entity& e) {
  Tinted* t = e.Get<Tinted>();
  if (!t && !s.warned) {
    s.warned = true;
    Log::Warning("Tween: '" + e.name + "' has no sprite, text or image to fade");
  }
  return t;
}

// World position without building matrices when there is no parent.
Vec3 WorldPosition(const Transform& t) { return t.parent() ? t.position() : t.localPosition; }

// Alpha travels in x, like the number of a Value tween. When the target is gone the stored start
// is returned.
Vec3 Read(TweenState& s) {
  Entity* e = s.target.Get();
  if (!e) return s.from;
  Transform& t = e->transform();
  switch (s.property) {
    case TweenProperty::Position:
    case TweenProperty::Path: return WorldPosition(t);
    case TweenProperty::LocalPosition: return t.localPosition;
    case TweenProperty::Euler: return t.eulerAngles();
    case TweenProperty::LocalEuler: return t.localEuler;
    case TweenProperty::Scale: return t.localScale;
    case TweenProperty::Alpha: {
      Tinted* tint = FadeTarget(s, *e);
      return {tint ? tint->alpha() : 0.0f, 0};
    }
    case TweenProperty::Value: break;
  }
  return s.from;
}

// Unselected components keep their current value, not the start value, so a MoveX and a MoveY can
// run on one entity together. With axes 1, current (2, 3, 4) and v (5, 0, 0) give (5, 3, 4).
Vec3 Masked(const TweenState& s, Vec3 current, Vec3 v) {
  if (s.axes == 7) return v;
  if (s.axes & 1) current.x = v.x;
  if (s.axes & 2) current.y = v.y;
  if (s.axes & 4) current.z = v.z;
  return current;
}

void Write(TweenState& s, Vec3 v) {
  if (s.property == TweenProperty::Value) {
    if (s.setter) s.setter(v.x);
    return;
  }
  Entity* e = s.target.Get();
  if (!e) return;
  Transform& t = e->transform();
  switch (s.property) {
    case TweenProperty::Position:
    case TweenProperty::Path:
      t.SetPosition(s.axes == 7 ? v : Masked(s, WorldPosition(t), v));
      break;
    case TweenProperty::LocalPosition: t.localPosition = Masked(s, t.localPosition, v); break;
    case TweenProperty::Euler: t.SetEulerAngles(Masked(s, t.eulerAngles(), v)); break;
    case TweenProperty::LocalEuler: t.localEuler = Masked(s, t.localEuler, v); break;
    case TweenProperty::Scale: t.localScale = Masked(s, t.localScale, v); break;
    case TweenProperty::Alpha:
      if (Tinted* tint = FadeTarget(s, *e)) tint->SetAlpha(v.x);
      break;
    case TweenProperty::Value: break;
  }
}

// Runs once per tween, when the delay has passed or when Complete ends the tween before that.
// Relative goals are resolved here because they need the start value; a Value tween keeps its
// given goal.
void Begin(TweenState& s) {
  s.started = true;
  if (s.property != TweenProperty::Value) s.from = Read(s);
  if (s.property == TweenProperty::Path) {
    // Offsets are added before the start is inserted, or the start would be added to itself.
    if (s.relative)
      for (Vec3& p : s.path) p += s.from;
    s.path.insert(s.path.begin(), s.from);
    // Running distances: (0, 0), (3, 0), (3, 4) give 0, 3, 7.
    s.length.assign(1, 0.0f);
    for (size_t i = 1; i < s.path.size(); ++i)
      s.length.push_back(s.length.back() + Distance(s.path[i - 1], s.path[i]));
  } else if (s.relative && s.property != TweenProperty::Value) {
    s.to = s.from + s.to;
  }
}

// Finds the segment by distance, which keeps the speed even whatever the spacing of the points.
// With lengths 0, 3, 7 and p = 0.5 the goal is 3.5, an eighth of the way along the second segment.
// Eases that overshoot are held at the path's ends.
Vec3 OnPath(const TweenState& s, float p) {
  float goal = p * s.length.back();
  auto it = std::lower_bound(s.length.begin(), s.length.end(), goal);
  if (it == s.length.end() || s.length.back() <= 0) return s.path.back();
  size_t i = static_cast<size_t>(it - s.length.begin());
  if (i == 0) return s.path.front();
  float span = s.length[i] - s.length[i - 1];
  float local = span > 0 ? (goal - s.length[i - 1]) / span : 1;
  return Lerp(s.path[i - 1], s.path[i], local);
}

Vec3 At(const TweenState& s, float p) {
  if (s.property == TweenProperty::Path) return OnPath(s, p);
  return Lerp(s.from, s.to, p);
}

Vec3 Goal(const TweenState& s) { return s.property == TweenProperty::Path ? s.path.back() : s.to; }

// The value after the last cycle: the start again after an even number of yoyo cycles.
Vec3 Final(const TweenState& s) {
  bool backAtStart = s.loopType == LoopType::Yoyo && s.cycles > 0 && s.cycles % 2 == 0;
  return backAtStart ? (s.property == TweenProperty::Path ? s.path.front() : s.from) : Goal(s);
}

Vec3 Sample(const TweenState& s, double t) {
  // Avoids dividing by zero; an endless tween without duration gets its goal written every frame.
  if (s.duration <= 0) return Final(s);
  double cycle = std::floor((t + kEpsilon) / s.duration);
  // The epsilon can round up to the next cycle slightly early, making this fraction negative,
  // hence the clamp.
  float local = static_cast<float>(std::clamp((t - cycle * s.duration) / s.duration, 0.0, 1.0));
  bool backwards = s.loopType == LoopType::Yoyo && static_cast<long long>(cycle) % 2 == 1;
  // Reversing before easing makes the way back retrace the way out. With duration 2 and t = 2.5,
  // cycle 1 has local 0.25, so a yoyo eases 0.75.
  return At(s, EaseValue(s.ease, backwards ? 1 - local : local));
}

void Notify(TweenState& s, const TweenState::Callback& fn) {
  // Checked before each callback, since an earlier one may have destroyed the target or owner.
  if (!fn || !Alive(s)) return;
  auto keep = fn;  // the callback may replace itself
  (*keep)();
}

void Complete(TweenState& s) {
  if (!s.started) Begin(s);
  // Set before the setter and callbacks run, so a Kill(true) from inside them finds no live tween
  // and cannot complete it twice.
  s.dead = true;
  Write(s, Final(s));
  Notify(s, s.onStep);
  Notify(s, s.onComplete);
}

void Advance(TweenState& s) {
  if (s.dead) return;
  if (!Alive(s)) {
    s.dead = true;
    return;
  }
  // Comes before the pause test so that the clock stamps stay current.
  Sync(s);
  double t = s.elapsed - s.delay;
  if (s.paused || t < -kEpsilon) return;
  if (!s.started) Begin(s);
  // Endless tweens have cycles -1 and never end here.
  if (s.cycles > 0 && t + kEpsilon >= s.duration * s.cycles) {
    Complete(s);
    return;
  }
  Write(s, Sample(s, t));
  // The setter may have killed this tween during Write.
  if (!s.dead) Notify(s, s.onStep);
}

TweenHandle Make(Entity& target, TweenProperty property, Vec3 to, double seconds,
                 uint8_t axes = 7) {
  if (target.destroying()) {
    Log::Warning("Tween: '" + target.name + "' is destroyed; no tween started");
    // An empty handle, on which chained calls do nothing.
    return {};
  }
  auto s = std::make_unique<TweenState>();
  s->property = property;
  s->axes = axes;
  s->target = &target;
  s->hasTarget = true;
  s->to = to;
  s->duration = seconds;
  return target.world().Get<Tweens>().Add(std::move(s));
}

}  // namespace

// --- handle ---

TweenHandle::TweenHandle(TweenState* state) : state_(state) {}

// Every handle call passes through here, so one on an ended tween, or one whose target or owner is
// gone, has no effect.
TweenState* TweenHandle::Live() const {
  TweenState* s = state_.Get();
  return s && !s->dead && Alive(*s) ? s : nullptr;
}

TweenHandle TweenHandle::Ease(engine::Ease ease) {
  if (auto* s = Live()) s->ease = ease;
  return *this;
}
TweenHandle TweenHandle::Delay(double seconds) {
  if (auto* s = Live()) s->delay = std::max(seconds, 0.0);
  return *this;
}
TweenHandle TweenHandle::Loops(int cycles, LoopType type) {
  if (auto* s = Live()) {
    s->cycles = cycles < 0 ? -1 : std::max(cycles, 1);
    s->loopType = type;
  }
  return *this;
}
TweenHandle TweenHandle::OnStep(std::function<void()> fn) {
  if (auto* s = Live()) s->onStep = std::make_shared<const std::function<void()>>(std::move(fn));
  return *this;
}
TweenHandle TweenHandle::OnComplete(std::function<void()> fn) {
  if (auto* s = Live())
    s->onComplete = std::make_shared<const std::function<void()>>(std::move(fn));
  return *this;
}
TweenHandle TweenHandle::Owner(Component& owner) {
  if (auto* s = Live()) {
    s->owner = &owner;
    s->hasOwner = true;
  }
  return *this;
}
TweenHandle TweenHandle::Relative() {
  // Ignored after the start, because Begin has already fixed the goal.
  if (auto* s = Live(); s && !s->started) s->relative = true;
  return *this;
}
TweenHandle TweenHandle::Unscaled() {
  if (auto* s = Live()) {
    // Books the time so far on the scaled clock before switching.
    Sync(*s);
    s->unscaled = true;
  }
  return *this;
}

// Completing also works during the delay or a pause, and jumps to the end of the last cycle.
void TweenHandle::Kill(bool complete) {
  TweenState* s = Live();
  if (!s) return;
  if (complete)
    Complete(*s);
  else
    s->dead = true;
}
void TweenHandle::Pause() {
  if (auto* s = Live()) {
    // Counts the time since the last frame's update before the pause takes hold.
    Sync(*s);
    s->paused = true;
  }
}
void TweenHandle::Play() {
  if (auto* s = Live()) {
    // Syncs while still paused, which discards the paused time.
    Sync(*s);
    s->paused = false;
  }
}
bool TweenHandle::IsPlaying() const {
  TweenState* s = Live();
  return s && !s->paused;
}
bool TweenHandle::IsActive() const { return Live() != nullptr; }

// --- builders ---

TweenHandle Tween::Move(Entity& e, Vec3 to, double s) {
  return Make(e, TweenProperty::Position, to, s);
}
TweenHandle Tween::MoveX(Entity& e, float to, double s) {
  // The 0 is a filler that the axis mask keeps from being written.
  return Make(e, TweenProperty::Position, {to, 0}, s, 1);
}
TweenHandle Tween::MoveY(Entity& e, float to, double s) {
  return Make(e, TweenProperty::Position, {0, to}, s, 2);
}
TweenHandle Tween::LocalMove(Entity& e, Vec3 to, double s) {
  return Make(e, TweenProperty::LocalPosition, to, s);
}
TweenHandle Tween::LocalMoveX(Entity& e, float to, double s) {
  return Make(e, TweenProperty::LocalPosition, {to, 0}, s, 1);
}
TweenHandle Tween::LocalMoveY(Entity& e, float to, double s) {
  return Make(e, TweenProperty::LocalPosition, {0, to}, s, 2);
}
TweenHandle Tween::Rotate(Entity& e, Vec3 euler, double s) {
  return Make(e, TweenProperty::Euler, euler, s);
}
TweenHandle Tween::LocalRotate(Entity& e, Vec3 euler, double s) {
  return Make(e, TweenProperty::LocalEuler, euler, s);
}
TweenHandle Tween::Scale(Entity& e, Vec3 scale, double s) {
  return Make(e, TweenProperty::Scale, scale, s);
}
TweenHandle Tween::Scale(Entity& e, float scale, double s) {
  return Make(e, TweenProperty::Scale, {scale, scale, scale}, s);
}
TweenHandle Tween::Fade(Entity& e, float alpha, double s) {
  return Make(e, TweenProperty::Alpha, {alpha, 0}, s, 1);
}

TweenHandle Tween::Path(Entity& e, std::vector<Vec3> points, double s) {
  TweenHandle h = Make(e, TweenProperty::Path, {}, s);
  // Live is null when Make refused the target. An empty list leaves the entity at its start
  // position.
  if (TweenState* state = h.Live()) state->path = std::move(points);
  return h;
}

TweenHandle Tween::Value(float from, float to, double seconds, std::function<void(float)> setter) {
  World* world = World::Current();
  if (!world) {
    Log::Error("Tween::Value: no current World; no tween started");
    return {};
  }
  return Value(*world, from, to, seconds, std::move(setter));
}

// Has no target, so KillAll does not reach it; Owner() can tie it to a component's life.
TweenHandle Tween::Value(World& world, float from, float to, double seconds,
                         std::function<void(float)> setter) {
  auto s = std::make_unique<TweenState>();
  s->from = {from, 0};
  s->to = {to, 0};
  s->duration = seconds;
  s->setter = std::move(setter);
  return world.Get<Tweens>().Add(std::move(s));
}

void Tween::KillAll(Entity& target, bool complete) {
  if (auto* m = target.world().Find<Tweens>()) m->KillAll(target, complete);
}

// --- module ---

Tweens::Tweens(World& world) : world_(world) {}
// Defined here because destroying the list needs the full TweenState type.
Tweens::~Tweens() = default;

TweenHandle Tweens::Add(std::unique_ptr<TweenState> state) {
  state->clock = &world_.clock;
  // Stamping the current time makes `elapsed` start from zero at creation.
  state->lastTime = world_.clock.time;
  state->lastUnscaledTime = world_.clock.unscaledTime;
  tweens_.push_back(std::move(state));
  return TweenHandle(tweens_.back().get());
}

void Tweens::Animate(World&) {
  size_t count = tweens_.size();  // tweens started by callbacks begin with the next frame
  // Indexed, since a callback that adds a tween can reallocate the vector; the states themselves
  // stay in place.
  for (size_t i = 0; i < count; ++i) Advance(*tweens_[i]);
  std::erase_if(tweens_, [](const auto& s) { return s->dead; });
}

void Tweens::KillAll(Entity& target, bool complete) {
  Ref<Entity> ref(&target);
  // Fixed up front, so tweens started by completion callbacks survive.
  size_t count = tweens_.size();
  for (size_t i = 0; i < count; ++i) {
    TweenState& s = *tweens_[i];
    if (s.dead || !s.hasTarget || !(s.target == ref)) continue;
    TweenHandle(&s).Kill(complete);
  }
}

// A tween whose target was destroyed still counts until Advance marks it dead.
size_t Tweens::activeCount() const {
  return static_cast<size_t>(
      std::count_if(tweens_.begin(), tweens_.end(), [](const auto& s) { return !s->dead; }));
}

}  // namespace engine
