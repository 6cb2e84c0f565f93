#pragma once
// Behaviour attached to an Entity. The World calls the virtual hooks in the frame order below;
// a component overrides only what it needs.
//
// Frame: platform events -> input -> fixed steps (OnFixedStep, physics, trigger/collision
// callbacks) -> pointer events -> OnUpdate -> timed calls and routines -> tweens and animators
// -> OnLateUpdate -> render -> deferred destroys and scene loads.
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "engine/core/component_types.hpp"
#include "engine/core/object.hpp"
#include "engine/core/routine.hpp"

namespace engine {

class Entity;
class Transform;
class World;
class Collider;
struct Collision;
struct PointerEvent;

class Component : public Object {
 public:
  Component() = default;
  Component(const Component& other) : Object(other), enabled_(other.enabled_) {}
  ~Component() override = default;

  Entity& entity() const { return *entity_; }
  Transform& transform() const;
  World& world() const;
  // Demangled class name, used by dumps and log lines.
  std::string TypeName() const;
  // This component as a T (a component class or an interface), or null: a dynamic_cast only the
  // first time its class is asked about.
  template <class T>
  T* As() {
    return component_types::As<T>(this, typeId_);
  }

  bool enabled() const { return enabled_; }
  void SetEnabled(bool on);
  bool IsActiveAndEnabled() const;
  // Whether the component's class may declare any of `hooks` (component_types::Hooks).
  bool Declares(unsigned char hooks) const;

  // A copy for World::Clone, or null when the component cannot be copied (logged there).
  virtual std::unique_ptr<Component> Clone() const { return nullptr; }

  // Lifecycle. OnCreate runs once when the component is added (after the whole scene or template
  // is built when added during a build); OnEnable/OnDisable whenever it becomes active and
  // enabled or stops being so; OnStart once before its first OnUpdate; OnDestroy at the end of
  // the frame in which it or its entity was destroyed.
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnFixedStep() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}

  // Physics contacts, delivered to every component of both entities.
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}

  // Pointer events on the entity under a finger.
  virtual void OnPointerDown(const PointerEvent&) {}
  virtual void OnPointerUp(const PointerEvent&) {}
  virtual void OnPointerClick(const PointerEvent&) {}
  virtual void OnBeginDrag(const PointerEvent&) {}
  virtual void OnDrag(const PointerEvent&) {}
  virtual void OnEndDrag(const PointerEvent&) {}
  virtual void OnPointerEnter(const PointerEvent&) {}
  virtual void OnPointerExit(const PointerEvent&) {}
  // Press, every-frame hold and release on the entity's own collider.
  virtual void OnMouseDown() {}
  virtual void OnMouseDrag() {}
  virtual void OnMouseUp() {}

  // Timed calls by name, on the game clock. Calling an unregistered name logs and does nothing.
  void Callable(const std::string& name, std::function<void()> fn);
  void CallAfter(const std::string& name, double delay);
  void CallEvery(const std::string& name, double delay, double period);
  void Cancel(const std::string& name);
  void CancelAll();
  bool IsCalling(const std::string& name) const;
  // Runs a registered call now (animation events use this); false if there is none so named.
  bool Call(const std::string& name);

  // Routines run on the game clock and stop when this component is destroyed or its entity
  // becomes inactive. The routine runs at once up to its first wait.
  RoutineId StartRoutine(Routine routine);
  void StopRoutine(RoutineId id);
  void StopAllRoutines();

 private:
  friend class Entity;
  friend class World;
  friend class Timers;
  Entity* entity_ = nullptr;
  int typeId_ = -1;  // of the component's class, set when attached (see component_types.hpp)
  bool enabled_ = true;
  bool created_ = false;
  bool live_ = false;  // OnEnable delivered and OnDisable not yet
  bool started_ = false;
  std::map<std::string, std::function<void()>> callables_;
};

// Gives a component class a Clone() by its copy constructor.
template <class Self, class Base = Component>
class Copyable : public Base {
 public:
  std::unique_ptr<Component> Clone() const override {
    return std::make_unique<Self>(static_cast<const Self&>(*this));
  }
};

}  // namespace engine
