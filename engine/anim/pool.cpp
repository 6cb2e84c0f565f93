/*
 * Keeps a list of built entities, each with an idle flag, and hands idle ones out again before
 * building more. Both Spawn forms go through SpawnAt, which drops destroyed members, then places
 * the first idle one or builds a new one and places that. Despawn flips the flag and deactivates,
 * so the member stays listed for a later Spawn. Member pointers point into the vector, so they
 * hold only until the list next changes.
 */
#include "engine/anim/pool.hpp"

#include <algorithm>

#include "engine/anim/tween.hpp"
#include "engine/core/log.hpp"
#include "engine/core/templates.hpp"
#include "engine/core/world.hpp"

namespace engine {

Pool::Pool(World& world, PoolSettings s)
    : world_(world),
      templatePath_(std::move(s.templatePath)),
      prototype_(s.prototype),
      fromPrototype_(s.prototype != nullptr) {
  Prewarm(s.prewarm);
}

Entity* Pool::Spawn(Transform* parent) { return SpawnAt(parent, nullptr); }
Entity* Pool::Spawn(Vec3 position, Transform* parent) { return SpawnAt(parent, &position); }

Entity* Pool::SpawnAt(Transform* parent, const Vec3* position) {
  Prune();
  for (Member& m : members_)
    if (m.idle) return Place(m, parent, position);
  // A new entity is placed before its build ends, so its components see it placed when they
  // are created and enabled.
  world_.BeginBuild();
  Entity* e = nullptr;
  if (Member* m = Build(parent)) e = Place(*m, parent, position);
  world_.EndBuild();
  return e;
}

// Call inside a build.
Pool::Member* Pool::Build(Transform* parent) {
  // fromPrototype_ remembers that a prototype was given, so one destroyed since is reported here
  // instead of falling through to the template path.
  if (fromPrototype_ && !prototype_) {
    Log::Error("Pool: its prototype entity is destroyed; nothing spawned");
    return nullptr;
  }
  Entity* e = fromPrototype_ ? &world_.Clone(*prototype_, parent)
                             : Templates::Spawn(world_, templatePath_, parent);
  if (!e) return nullptr;
  Transform& t = e->transform();
  // Listed as idle until Place clears the flag; the placement as built is saved so that a reused
  // entity can return to it.
  members_.push_back({e, t.localPosition, t.localEuler, t.localScale, true});
  return &members_.back();
}

Entity* Pool::Place(Member& m, Transform* parent, const Vec3* position) {
  Entity& e = *m.entity;
  Transform& t = e.transform();
  if (t.parent() != parent) t.SetParent(parent, false);
  t.localPosition = position ? *position : m.position;
  t.localEuler = m.euler;
  t.localScale = m.scale;
  m.idle = false;
  e.SetActive(true);  // may spawn more: `m` is not used after this
  return &e;
}

void Pool::Despawn(Entity& entity) {
  Member* m = Find(entity);
  if (!m) {
    Log::Warning("Pool: '" + entity.name + "' was not spawned by this pool; left as it is");
    return;
  }
  if (m->idle) return;
  // Set before the deactivation, so a second Despawn of this entity from a component being
  // disabled returns at the check above.
  m->idle = true;
  Tween::KillAll(entity);
  entity.SetActive(false);
}

void Pool::DespawnAll() {
  Prune();
  for (size_t i = 0; i < members_.size(); ++i)
    if (Entity* e = members_[i].entity.Get(); e && !members_[i].idle) Despawn(*e);
}

void Pool::Prewarm(int count) {
  Prune();
  // With 2 idle and a count of 5 this builds 3; with 5 or more idle it builds none.
  while (idleCount() < count) {
    world_.BeginBuild();
    Member* m = Build(nullptr);
    if (m) m->entity->SetActive(false);
    world_.EndBuild();
    // A failed build adds no member, so trying again would loop for ever.
    if (!m) return;
  }
}

Pool::Member* Pool::Find(const Entity& entity) {
  for (Member& m : members_)
    if (m.entity.Get() == &entity) return &m;
  return nullptr;
}

bool Pool::Owns(const Entity& entity) const {
  return std::any_of(members_.begin(), members_.end(),
                     [&](const Member& m) { return m.entity.Get() == &entity; });
}

void Pool::Prune() {
  std::erase_if(members_, [](const Member& m) { return !m.entity; });
}

int Pool::spawnedCount() const {
  return static_cast<int>(std::count_if(members_.begin(), members_.end(),
                                        [](const Member& m) { return m.entity && !m.idle; }));
}

int Pool::idleCount() const {
  return static_cast<int>(std::count_if(members_.begin(), members_.end(),
                                        [](const Member& m) { return m.entity && m.idle; }));
}

}  // namespace engine
