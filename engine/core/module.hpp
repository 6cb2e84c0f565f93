#pragma once
// A Module is an engine service owned by the World (physics, input, tweens, rendering, ...).
// It is created on first use by World::Get<M>() and called at its places in the frame.
namespace engine {

class World;
class Entity;
class Component;

class Module {
 public:
  virtual ~Module() = default;
  // Modules of a phase run in ascending order.
  virtual int Order() const { return 0; }
  virtual void BeginFrame(World&) {}  // after platform events, before fixed steps
  virtual void FixedStep(World&) {}   // after every component's OnFixedStep
  virtual void Pointer(World&) {}     // after fixed steps, before OnUpdate
  virtual void Animate(World&) {}     // after timed calls and routines, before OnLateUpdate
  virtual void Render(World&) {}      // after OnLateUpdate
  // Called before a component's memory is released at the end of a frame.
  virtual void ComponentRemoved(Component&) {}
  // A component became inactive or disabled (its contacts and presses end).
  virtual void ComponentDisabled(Component&) {}
  // A scene is about to be replaced (before its entities go), then the new one was built.
  virtual void SceneUnloading(World&) {}
  virtual void SceneLoaded(World&) {}
};

}  // namespace engine
