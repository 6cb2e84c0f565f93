/*
 * Plays keyframe clips on an entity and its descendants. Clips keep their keys and events sorted
 * by time, which sampling and event firing both rely on. Once a frame the module steps its enabled
 * animators: the play head moves, events it passed are dispatched, tracks are written to their
 * targets, and at most one transition is taken. Event handlers and activation changes can re-enter
 * the animator in the middle of a step, so serial_ and registered_ are checked after such calls
 * before the step goes on.
 */
#include "engine/anim/animator.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/log.hpp"
#include "engine/core/visual.hpp"
#include "engine/core/world.hpp"
#include "engine/render/sprite_renderer.hpp"

namespace engine {
namespace {

// Stable, so keys that share a time keep the order they were given in. At that moment After passes
// them all and the last one wins, which allows an instant jump in a track.
template <class T>
std::vector<Keyframe<T>> Sorted(std::vector<Keyframe<T>> keys) {
  std::stable_sort(keys.begin(), keys.end(),
                   [](const Keyframe<T>& a, const Keyframe<T>& b) { return a.time < b.time; });
  return keys;
}

template <class T>
auto After(const std::vector<Keyframe<T>>& keys, float t) {
  return std::upper_bound(keys.begin(), keys.end(), t,
                          [](float time, const Keyframe<T>& k) { return time < k.time; });
}

// Needs at least one key; the track builders drop empty lists to ensure that. With keys 0 at 0.1 s
// and 10 at 0.5 s, t = 0.2 lies 0.1 into a span of 0.4, giving 2.5.
template <class T>
T Linear(const std::vector<Keyframe<T>>& keys, float t) {
  auto next = After(keys, t);
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  const Keyframe<T>& a = *(next - 1);
  float span = next->time - a.time;
  return span > 0 ? Lerp(a.value, next->value, (t - a.time) / span) : next->value;
}

template <class T>
const T& Stepped(const std::vector<Keyframe<T>>& keys, float t) {
  auto next = After(keys, t);
  return next == keys.begin() ? keys.front().value : (next - 1)->value;
}

}  // namespace

// --- Clip ---

Clip::Clip(ClipSettings s) : length_(std::max(s.length, 0.0f)), loop_(s.loop) {}

Clip& Clip::AddTrack(Track track) {
  tracks_.push_back(std::move(track));
  return *this;
}

Clip& Clip::Position(std::vector<Keyframe<Vec3>> keys, std::string path) {
  if (keys.empty()) return *this;
  return AddTrack({.property = TrackProperty::Position, .path = path, .vectors = Sorted(keys)});
}
Clip& Clip::Rotation(std::vector<Keyframe<Vec3>> keys, std::string path) {
  if (keys.empty()) return *this;
  return AddTrack({.property = TrackProperty::Rotation, .path = path, .vectors = Sorted(keys)});
}
Clip& Clip::Scale(std::vector<Keyframe<Vec3>> keys, std::string path) {
  if (keys.empty()) return *this;
  return AddTrack({.property = TrackProperty::Scale, .path = path, .vectors = Sorted(keys)});
}
Clip& Clip::Alpha(std::vector<Keyframe<float>> keys, std::string path) {
  if (keys.empty()) return *this;
  return AddTrack({.property = TrackProperty::Alpha, .path = path, .scalars = Sorted(keys)});
}
Clip& Clip::Active(std::vector<Keyframe<bool>> keys, std::string path) {
  if (keys.empty()) return *this;
  return AddTrack({.property = TrackProperty::Active, .path = path, .flags = Sorted(keys)});
}
Clip& Clip::Sprite(std::vector<Keyframe<engine::Sprite>> keys, std::string path) {
  if (keys.empty()) return *this;
  return AddTrack({.property = TrackProperty::Sprite, .path = path, .sprites = Sorted(keys)});
}

// A negative time becomes 0. Inserting at the upper bound keeps events_ sorted and lets events
// with the same time fire in the order they were added.
Clip& Clip::Event(float time, std::string handler) {
  EventKey e{std::max(time, 0.0f), std::move(handler)};
  auto at = std::upper_bound(events_.begin(), events_.end(), e.time,
                             [](float t, const EventKey& k) { return t < k.time; });
  events_.insert(at, std::move(e));
  return *this;
}

// A positive set length wins even when keys lie beyond it. Otherwise the latest key or event
// decides: keys up to 0.4 and an event at 0.5 give 0.5. Reading back() is enough because the lists
// are sorted. An empty clip has length 0.
float Clip::length() const {
  if (length_ > 0) return length_;
  float end = events_.empty() ? 0 : events_.back().time;
  for (const Track& t : tracks_) {
    if (!t.vectors.empty()) end = std::max(end, t.vectors.back().time);
    if (!t.scalars.empty()) end = std::max(end, t.scalars.back().time);
    if (!t.flags.empty()) end = std::max(end, t.flags.back().time);
    if (!t.sprites.empty()) end = std::max(end, t.sprites.back().time);
  }
  return end;
}

// --- Animator ---

Animator::Animator(AnimatorSettings s) : speed(s.speed), unscaledTime(s.unscaledTime) {}

// Leaves out registered_ and targets_ along with the rest of the play state, so the copy registers
// itself in its own OnEnable and looks up its paths from its own entity.
Animator::Animator(const Animator& o)
    : Copyable<Animator>(o),
      speed(o.speed),
      unscaledTime(o.unscaledTime),
      states_(o.states_),
      transitions_(o.transitions_),
      bools_(o.bools_) {}

Animator& Animator::AddState(std::string name, Clip clip) {
  if (int i = Find(name); i >= 0) {
    states_[static_cast<size_t>(i)].clip = std::move(clip);
    // targets_ is indexed by track, so replacing the playing clip must resize it and drop the
    // targets cached for the old tracks. The play head stays where it was.
    if (i == state_) targets_.assign(states_[static_cast<size_t>(i)].clip.tracks_.size(), {});
  } else {
    states_.push_back({std::move(name), std::move(clip)});
  }
  return *this;
}

Animator& Animator::AddTransition(TransitionSettings t) {
  transitions_.push_back(std::move(t));
  return *this;
}

bool Animator::GetBool(const std::string& name) const {
  auto it = bools_.find(name);
  return it != bools_.end() && it->second;
}

int Animator::Find(const std::string& name) const {
  for (size_t i = 0; i < states_.size(); ++i)
    if (states_[i].name == name) return static_cast<int>(i);
  return -1;
}

void Animator::Play(const std::string& state, float normalizedTime) {
  int i = Find(state);
  if (i < 0) {
    Log::Warning("Animator on '" + entity().name + "': no state '" + state + "'");
    return;
  }
  // Only the state changes here; the pose is written and events fire in the next Step.
  Enter(i, normalizedTime);
}

float Animator::normalizedTime() const {
  if (state_ < 0) return 0;
  float length = states_[static_cast<size_t>(state_)].clip.length();
  // A clip without length counts as finished, which also avoids dividing by zero.
  return length > 0 ? head_ / length : 1;
}

double Animator::Now() const {
  return unscaledTime ? world().clock.unscaledTime : world().clock.time;
}

void Animator::OnEnable() {
  // Restarting the time base keeps the time spent disabled out of the next dt, so a paused
  // animator resumes where it stopped.
  last_ = Now();
  if (!registered_) world().Get<Animators>().Add(*this);
  registered_ = true;
}

void Animator::OnDisable() {
  if (auto* m = world().Find<Animators>(); m && registered_) m->Remove(*this);
  registered_ = false;
  if (!entity().ActiveInTree()) {  // a deactivated entity starts over when it comes back
    // Step enters the first state again when it finds -1. When only the component is disabled,
    // state_ and head_ survive.
    state_ = -1;
    current_.clear();
  }
}

// The state must be a valid index. Raising serial_ tells an Advance, FireEvents or Sample still
// running further up the stack that its state is gone, even if the same state is entered again.
// fresh_ lets events exactly at the starting head fire.
void Animator::Enter(int state, float normalizedTime) {
  state_ = state;
  const StateEntry& s = states_[static_cast<size_t>(state)];
  current_ = s.name;
  head_ = std::clamp(normalizedTime, 0.0f, 1.0f) * s.clip.length();
  last_ = Now();
  fresh_ = true;
  holding_ = false;
  ++serial_;
  targets_.assign(s.clip.tracks_.size(), Ref<Entity>());
}

void Animator::Step() {
  if (states_.empty()) return;
  if (state_ < 0) {
    double enabledAt = last_;  // the first state starts when the animator was enabled
    Enter(0, 0);
    // Enter has just set last_ to now; putting the old value back makes the time since enabling
    // count towards the first state.
    last_ = enabledAt;
  }
  double now = Now();
  float dt = static_cast<float>((now - last_) * std::max(speed, 0.0f));
  // The second call has a dt of 0 and may not transition, which limits a frame to one state
  // change.
  last_ = now;
  // A state entered by a transition shows its first pose (and fires its first events) at once.
  if (Advance(dt, true)) Advance(0, false);
}

// Length and looping are copied before any handler runs, because a handler that adds states can
// invalidate the clip reference. A clip that does not loop reports its end again on each later
// step, so a transition on clip end can still be taken once its conditions are met.
bool Animator::Advance(float dt, bool mayTransition) {
  long serial = serial_;
  const Clip& clip = states_[static_cast<size_t>(state_)].clip;
  const float length = clip.length();
  const bool loops = clip.loop() && length > 0;
  float from = head_, to = head_ + dt;
  bool inclusive = fresh_, ended = false;
  fresh_ = false;
  if (loops && to >= length) {
    // One wrap per frame: passes skipped by a very long frame fire no events of their own.
    if (!FireEvents(from, length, inclusive)) return false;
    // With length 1, a head at 0.75 and dt 0.5, events after 0.75 up to 1 fire first, then those
    // from 0 to 0.25 inclusive, and the head lands on 0.25.
    from = 0, inclusive = true, ended = true;
    to = std::fmod(to - length, length);
  } else if (!loops && to >= length) {
    to = length, ended = true;
  }
  // Returning before head_ is written matters: a handler may have called Play, and the head set by
  // Enter must not be overwritten.
  if (!FireEvents(from, to, inclusive)) return false;
  head_ = to;
  if (!holding_) Sample(head_);
  if (Stale(serial)) return false;
  if (!loops && ended) holding_ = true;
  return mayTransition && TryTransitions(ended);
}

bool Animator::Stale(long serial) const {
  return serial != serial_ || !registered_ || destroying() || entity().destroying();
}

// Fires events after `from` up to and including `to`; `inclusive` adds those exactly at `from`. An
// event at 0.4 fires when the head goes from 0.3 to 0.4 and is skipped on the next step, which
// starts at 0.4. Returns false when a handler made the running step stale.
bool Animator::FireEvents(float from, float to, bool inclusive) {
  long serial = serial_;
  for (size_t i = 0;; ++i) {
    // Handlers may add states; the clip is looked up afresh for every event.
    const auto& events = states_[static_cast<size_t>(state_)].clip.events_;
    if (i >= events.size() || events[i].time > to) return true;
    if (inclusive ? events[i].time < from : events[i].time <= from) continue;
    // Copied because the handler may change the states that own this string.
    std::string handler = events[i].handler;
    Dispatch(handler);
    if (Stale(serial)) return false;
  }
}

void Animator::Dispatch(const std::string& handler) {
  // A snapshot of references, since a handler may add or remove components while the loop runs.
  std::vector<Ref<Component>> components;
  for (auto& c : entity().components()) components.emplace_back(c.get());
  bool handled = false;
  for (auto& ref : components)
    if (Component* c = ref.Get()) handled = c->Call(handler) || handled;
  if (!handled) ReportOnce("no component handles event '" + handler + "'");
}

void Animator::ReportOnce(const std::string& problem) {
  if (std::find(reported_.begin(), reported_.end(), problem) != reported_.end()) return;
  reported_.push_back(problem);
  Log::Warning("Animator on '" + entity().name + "': " + problem);
}

// Caches the entity found for a track. A failed lookup is not cached, so a descendant that appears
// later is picked up by a later sample.
Entity* Animator::TrackTarget(size_t track) {
  if (Entity* e = targets_[track].Get()) return e;
  const std::string& path = states_[static_cast<size_t>(state_)].clip.tracks_[track].path;
  Transform* t = path.empty() ? &entity().transform() : entity().transform().Find(path);
  if (t) {
    targets_[track] = &t->entity();
    return &t->entity();
  }
  ReportOnce("nothing at path '" + path + "'");
  return nullptr;
}

void Animator::Sample(float time) {
  long serial = serial_;
  // Looked up afresh for every track: a component enabled or disabled by an Active key may
  // change this animator's states.
  for (size_t i = 0; !Stale(serial); ++i) {
    const auto& tracks = states_[static_cast<size_t>(state_)].clip.tracks_;
    if (i >= tracks.size() || i >= targets_.size()) return;
    Entity* e = TrackTarget(i);
    if (!e) continue;
    const Clip::Track& t = tracks[i];
    Transform& tr = e->transform();
    switch (t.property) {
      case TrackProperty::Position: tr.localPosition = Linear(t.vectors, time); break;
      case TrackProperty::Rotation: tr.localEuler = Linear(t.vectors, time); break;
      case TrackProperty::Scale: tr.localScale = Linear(t.vectors, time); break;
      case TrackProperty::Alpha:
        if (auto* tint = e->Get<Tinted>()) tint->SetAlpha(Linear(t.scalars, time));
        break;
      case TrackProperty::Active: e->SetActive(Stepped(t.flags, time)); break;
      case TrackProperty::Sprite:
        if (auto* r = e->Get<SpriteRenderer>()) r->sprite = Stepped(t.sprites, time);
        break;
    }
  }
}

bool Animator::TryTransitions(bool clipEnded) {
  for (size_t i = 0; i < transitions_.size(); ++i) {
    const TransitionSettings& t = transitions_[i];
    bool anyState = t.from == kAnyState;
    // An any-state transition into the current state is skipped; otherwise it would restart that
    // state each frame while its conditions hold. A transition that names the current state as
    // both `from` and `to` does restart it.
    if ((!anyState && t.from != current_) || (anyState && t.to == current_)) continue;
    if (t.onClipEnd && !clipEnded) continue;
    // An empty condition list counts as met.
    bool met = std::all_of(t.when.begin(), t.when.end(),
                           [this](const Condition& c) { return GetBool(c.parameter) == c.value; });
    if (!met) continue;
    int target = Find(t.to);
    if (target < 0) {
      ReportOnce("transition to unknown state '" + t.to + "'");
      continue;
    }
    Enter(target, 0);
    return true;
  }
  return false;
}

// --- module ---

void Animators::Add(Animator& a) { live_.emplace_back(&a); }

void Animators::Remove(Animator& a) {
  for (auto& r : live_)
    if (r.GetEvenIfDying() == &a) r.Reset();
}

void Animators::Animate(World&) {
  size_t count = live_.size();  // animators enabled meanwhile start with the next frame
  // Goes by index because a step may enable another animator, and growing live_ would invalidate
  // iterators.
  for (size_t i = 0; i < count; ++i)
    if (Animator* a = live_[i].Get(); a && a->IsActiveAndEnabled()) a->Step();
  std::erase_if(live_, [](const Ref<Animator>& r) { return !r; });
}

}  // namespace engine
