#pragma once
// The World owns every entity, the game clock, the scenes, timed calls, routines and the engine
// modules, and runs one frame at a time. One World is current at a time (World::Current()).
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/clock.hpp"
#include "engine/core/entity.hpp"
#include "engine/core/module.hpp"
#include "engine/core/scenes.hpp"

namespace engine {

class Platform;

struct EntitySettings {
  std::string name = "Entity";
  Transform* parent = nullptr;
  Vec3 position{};  // local to parent
  Vec3 euler{};
  Vec3 scale{1, 1, 1};
  std::string tag = "Untagged";
  int layer = 0;
  bool active = true;
};

struct WorldSettings {
  Platform* platform = nullptr;  // services (vibration, links, ...); may be null in tests
};

class World {
 public:
  explicit World(WorldSettings settings = {});
  ~World();
  World(const World&) = delete;

  static World* Current();
  Platform* platform() const { return platform_; }

  Clock clock;
  Scenes& scenes() { return scenes_; }

  Entity& Create(EntitySettings settings = {});
  Entity& Create(std::string name, Transform* parent = nullptr) {
    return Create({.name = std::move(name), .parent = parent});
  }
  // Destroys at the end of the frame; handles to it and its children test false at once.
  void Destroy(Entity& entity);
  void Destroy(Component& component);
  // A copy of a live entity tree with the components that can be copied.
  Entity& Clone(Entity& source, Transform* parent = nullptr);

  // Active entities only. A name with slashes is a path from a root ("A/B").
  Entity* Find(std::string_view nameOrPath) const;
  Entity* FindWithTag(std::string_view tag) const;
  std::vector<Entity*> FindAllWithTag(std::string_view tag) const;
  template <class T>
  std::vector<T*> FindAll(bool includeInactive = false) const {
    std::vector<T*> out;
    for (auto& e : entities_)
      if (!e->destroying() && (includeInactive || e->ActiveInTree()))
        for (auto* c : e->GetAll<T>()) out.push_back(c);
    return out;
  }
  template <class T>
  T* FindFirst() const {
    for (auto& e : entities_)
      if (!e->destroying() && e->ActiveInTree())
        if (auto* c = e->Get<T>()) return c;
    return nullptr;
  }
  // Roots in sibling order (creation order unless changed).
  std::vector<Entity*> Roots() const;
  size_t entityCount() const { return entities_.size(); }
  // Changes whenever an entity is created, destroyed, re-parented, moved among its siblings or
  // becomes active or inactive in the tree, and whenever a component is added or destroyed: a
  // cache of the hierarchy and its components stays valid for as long as this value does.
  uint64_t structureVersion() const { return structureVersion_; }

  // The module of type M, created on first use.
  template <class M>
  M& Get() {
    size_t id = ModuleId<M>();
    if (id < modules_.size() && modules_[id]) return static_cast<M&>(*modules_[id]);
    auto m = std::make_unique<M>(*this);
    M& ref = *m;
    AddModule(id, std::move(m), PhasesOf<M>());
    return ref;
  }
  template <class M>
  M* Find() const {
    size_t id = ModuleId<M>();
    return id < modules_.size() ? static_cast<M*>(modules_[id].get()) : nullptr;
  }

  // One frame of `realDelta` seconds (scaled by clock.scale for game time).
  void Frame(double realDelta);
  // Components added inside a build get OnCreate/OnEnable only once the build ends, so that
  // they can find each other. Builds nest.
  void BeginBuild() { ++building_; }
  void EndBuild();

  class Timers& timers() {
    return *timers_;
  }
  class RoutineScheduler& routines() {
    return *routines_;
  }
  long fixedStepCount() const { return fixedSteps_; }
  // Destroys every entity not kept alive, now (used by scene loads).
  void ClearScene();
  // Tell every module that a scene is about to be replaced, and that one was built (Scenes
  // calls them).
  void NotifySceneUnloading();
  void NotifySceneLoaded();

 private:
  friend class Entity;
  friend class Component;
  friend class Transform;
  // A dense index (0, 1, 2, ...) per module class, the same in every world.
  static size_t NextModuleId();
  template <class M>
  static size_t ModuleId() {
    static const size_t id = NextModuleId();
    return id;
  }
  // The frame phases in which a module takes part: those whose hook its class declares (itself
  // or a base between it and Module); the others are the empty hooks and are not called.
  enum Phase { kBeginFrame, kFixedStep, kPointer, kAnimate, kRender, kPhaseCount };
  template <class M>
  static unsigned PhasesOf() {
    using Plain = void (Module::*)(World&);
    unsigned phases = 0;
    if (!std::is_same_v<decltype(&M::BeginFrame), Plain>) phases |= 1u << kBeginFrame;
    if (!std::is_same_v<decltype(&M::FixedStep), Plain>) phases |= 1u << kFixedStep;
    if (!std::is_same_v<decltype(&M::Pointer), Plain>) phases |= 1u << kPointer;
    if (!std::is_same_v<decltype(&M::Animate), Plain>) phases |= 1u << kAnimate;
    if (!std::is_same_v<decltype(&M::Render), Plain>) phases |= 1u << kRender;
    return phases;
  }
  void AddModule(size_t id, std::unique_ptr<Module> module, unsigned phases);
  void RunPhase(Phase phase, void (Module::*hook)(World&));
  void ComponentAttached(Component& c);
  void Activate(Component& c);
  void Deactivate(Component& c);
  void RefreshComponents(Entity& e);
  void StartPending();
  // Calls f on every live, started component whose class declares the hook.
  template <class F>
  void ForEachLive(unsigned char hook, F&& f);
  // An entity's components came to declare per-frame hooks where none did before.
  void HooksGained(Entity& e);
  void FlushDestroys();
  void ReleaseEntity(Entity& e);
  // OnDisable (if live), OnDestroy, and the modules told; the memory goes afterwards.
  void TearDown(Component& c);
  void Restructured() { ++structureVersion_; }

  Platform* platform_;
  Scenes scenes_;
  std::vector<std::unique_ptr<Entity>> entities_;
  // The entities whose components declare any frame hook, in the order of entities_; built
  // anew from entities_ when stale.
  std::vector<Entity*> hooked_;
  bool hookedStale_ = false;
  std::vector<Entity*> roots_;
  std::vector<Ref<Component>> pendingStart_;
  std::vector<Ref<Component>> pendingCreate_;
  std::vector<Entity*> destroyQueue_;
  std::vector<Component*> componentDestroyQueue_;
  std::vector<std::unique_ptr<Module>> modules_;  // by ModuleId; null where not created
  std::vector<size_t> moduleIds_;                 // of the created ones, in creation order
  std::vector<Module*> moduleOrder_;
  std::vector<std::pair<Module*, unsigned>> modulePhases_;  // each created one, its phases
  std::vector<Module*> phaseModules_[kPhaseCount];          // in moduleOrder_'s order
  std::unique_ptr<class Timers> timers_;
  std::unique_ptr<class RoutineScheduler> routines_;
  std::vector<Component*> scratch_;
  int building_ = 0;
  long fixedSteps_ = 0;
  uint64_t structureVersion_ = 0;
  World* previous_ = nullptr;
};

}  // namespace engine
