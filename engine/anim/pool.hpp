#pragma once
// Reuses entities instead of building them again: a pool spawns copies of an object template
// (Templates) or of a prototype entity (World::Clone). A despawned entity is deactivated and
// kept; spawning it again re-activates it, so its components get OnEnable (not OnCreate or
// OnStart) again, and its rotation and scale are put back to those it was built with.
// The pooled entities belong to the World: one destroyed by anything else simply leaves the
// pool, and the pool never touches it again.
#include <string>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/object.hpp"

namespace engine {

class Entity;
class Transform;
class World;

struct PoolSettings {
  std::string templatePath;     // an object template by path ...
  Entity* prototype = nullptr;  // ... or, when given, a live entity to copy (usually inactive)
  int prewarm = 0;              // entities built at once and kept idle
};

class Pool {
 public:
  Pool(World& world, PoolSettings settings);
  Pool(const Pool&) = delete;
  Pool& operator=(const Pool&) = delete;

  // An idle entity re-activated, or a new one; null (and a log line) when none can be built.
  // It is placed under `parent` (null: at the root) before its components are enabled; with a
  // position, at that local position, else where it was built.
  Entity* Spawn(Transform* parent = nullptr);
  Entity* Spawn(Vec3 position, Transform* parent = nullptr);
  // Deactivates a spawned entity and kills its tweens; it waits for the next Spawn.
  void Despawn(Entity& entity);
  void DespawnAll();
  // Builds entities until `count` are idle.
  void Prewarm(int count);

  bool Owns(const Entity& entity) const;
  int spawnedCount() const;
  int idleCount() const;

 private:
  struct Member {
    Ref<Entity> entity;
    Vec3 position, euler, scale;  // local placement when built
    bool idle = false;
  };
  Member* Build(Transform* parent);
  Entity* Place(Member& m, Transform* parent, const Vec3* position);
  Entity* SpawnAt(Transform* parent, const Vec3* position);
  Member* Find(const Entity& entity);
  void Prune();

  World& world_;
  std::string templatePath_;
  Ref<Entity> prototype_;
  bool fromPrototype_;
  std::vector<Member> members_;
};

}  // namespace engine
