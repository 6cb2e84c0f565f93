#pragma once
// Keyframe animation: an Animator plays one named state at a time; each state is a Clip of
// keyframe tracks on the entity itself or on a descendant found by path ("Arm/Hand"):
//
//   Clip shake({.length = 0.4f});
//   shake.Position({{0, {0, 0}}, {0.1f, {0.1f, 0}}, {0.4f, {0, 0}}}).Event(0.4f, "ShakeDone");
//   auto& a = box.Add<Animator>();
//   a.AddState("Idle", Clip{}).AddState("Shake", shake);
//   a.AddTransition({.from = kAnyState, .to = "Shake", .when = {{"Shaking", true}}});
//   a.AddTransition({.from = "Shake", .to = "Idle", .onClipEnd = true});
//
// Positions, angles (degrees) and scales are local to the target's parent and interpolate
// linearly between keys; sprite and active keys hold until the next key. Before the first key a
// track holds the first value, after the last key the last one. A clip that does not loop writes
// its last pose once and then leaves its targets alone until another state is entered.
//
// Animators advance in the Animate phase of the frame by game time (clock.scale applies unless
// unscaledTime) times `speed`. An event fires once per pass of its clip when the play head
// reaches its time; it calls the handler registered under its name with Component::Callable on
// every component of the animator's entity. An event that no component handles logs one line.
// Disabling the animator pauses it; deactivating its entity makes it start over in its first
// state when the entity is active again (bool parameters are kept).
#include <map>
#include <string>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/module.hpp"
#include "engine/core/object.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

template <class T>
struct Keyframe {
  float time = 0;  // seconds from the start of the clip
  T value{};
};

enum class TrackProperty { Position, Rotation, Scale, Alpha, Active, Sprite };

struct ClipSettings {
  float length = 0;  // seconds; 0: the time of the last key or event
  bool loop = false;
};

class Clip {
 public:
  explicit Clip(ClipSettings s = {});

  // Tracks; `path` names a descendant of the animator's entity, empty for the entity itself.
  Clip& Position(std::vector<Keyframe<Vec3>> keys, std::string path = {});
  Clip& Rotation(std::vector<Keyframe<Vec3>> keys, std::string path = {});
  Clip& Scale(std::vector<Keyframe<Vec3>> keys, std::string path = {});
  // The alpha of the target's first Tinted component (sprite, text, image).
  Clip& Alpha(std::vector<Keyframe<float>> keys, std::string path = {});
  Clip& Active(std::vector<Keyframe<bool>> keys, std::string path = {});
  // Shown by the target's SpriteRenderer.
  Clip& Sprite(std::vector<Keyframe<engine::Sprite>> keys, std::string path = {});
  Clip& Event(float time, std::string handler);

  float length() const;
  bool loop() const { return loop_; }

 private:
  friend class Animator;
  struct Track {
    TrackProperty property;
    std::string path;
    std::vector<Keyframe<Vec3>> vectors;
    std::vector<Keyframe<float>> scalars;
    std::vector<Keyframe<bool>> flags;
    std::vector<Keyframe<engine::Sprite>> sprites;
  };
  struct EventKey {
    float time;
    std::string handler;
  };
  Clip& AddTrack(Track track);
  float length_;
  bool loop_;
  std::vector<Track> tracks_;
  std::vector<EventKey> events_;  // sorted by time
};

// The `from` of a transition that may leave any state (except into the state it is in).
inline const std::string kAnyState = "*";

struct Condition {
  std::string parameter;
  bool value = true;
};

struct TransitionSettings {
  std::string from = kAnyState;
  std::string to;
  std::vector<Condition> when;  // every bool parameter must have its value
  bool onClipEnd = false;       // only once the clip has played to its end (each pass, if looping)
};

struct AnimatorSettings {
  float speed = 1;
  bool unscaledTime = false;
};

class Animator : public Copyable<Animator> {
 public:
  explicit Animator(AnimatorSettings s = {});
  // A copy starts over in its first state, with the same parameters.
  Animator(const Animator& other);

  // The first state added is entered when the animator is first enabled.
  Animator& AddState(std::string name, Clip clip);
  // Transitions are tried in the order they were added, at most one per frame, after the play
  // head has moved.
  Animator& AddTransition(TransitionSettings t);

  void SetBool(const std::string& name, bool value) { bools_[name] = value; }
  bool GetBool(const std::string& name) const;  // false when never set

  // Enters `state` at `normalizedTime` (0..1 of its clip), restarting it when it is current.
  // An unknown state logs one line and changes nothing.
  void Play(const std::string& state, float normalizedTime = 0);
  const std::string& currentState() const { return current_; }
  bool IsInState(const std::string& name) const { return !current_.empty() && current_ == name; }
  // Position of the play head in the current pass, 0..1.
  float normalizedTime() const;

  float speed;  // multiplies game time; negative counts as 0
  bool unscaledTime;

  void OnEnable() override;
  void OnDisable() override;
  // Moves the play head to the current game time (called by the Animators module).
  void Step();

 private:
  struct StateEntry {
    std::string name;
    Clip clip;
  };
  int Find(const std::string& name) const;
  double Now() const;
  void Enter(int state, float normalizedTime);
  // Moves the head by dt; true when a transition entered another state.
  bool Advance(float dt, bool mayTransition);
  void ReportOnce(const std::string& problem);
  bool FireEvents(float from, float to, bool inclusive);
  void Dispatch(const std::string& handler);
  bool Stale(long serial) const;
  void Sample(float time);
  Entity* TrackTarget(size_t track);
  bool TryTransitions(bool clipEnded);

  std::vector<StateEntry> states_;
  std::vector<TransitionSettings> transitions_;
  std::map<std::string, bool> bools_;

  // Play state; a copy starts afresh.
  std::string current_;
  int state_ = -1;  // index in states_
  float head_ = 0;
  double last_ = 0;
  bool fresh_ = false;    // no event fired yet at the head of a newly entered state
  bool holding_ = false;  // a clip that does not loop has written its last pose
  bool registered_ = false;
  long serial_ = 0;  // changes on every state entry
  std::vector<Ref<Entity>> targets_;
  std::vector<std::string> reported_;  // problems already logged
};

// Runs every enabled Animator of a World in the Animate phase, after the tweens.
class Animators : public Module {
 public:
  explicit Animators(World&) {}
  int Order() const override { return 10; }
  void Animate(World&) override;
  void Add(Animator& a);
  void Remove(Animator& a);

 private:
  std::vector<Ref<Animator>> live_;
};

}  // namespace engine
