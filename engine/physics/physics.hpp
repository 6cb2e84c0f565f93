#pragma once
// The physics module: Box2D bodies for Body and Collider components, the fixed step, trigger and
// collision callbacks, ray casts and point queries. Obtain it with world.Get<Physics>().
//
// Every fixed step (Clock::kFixedStep):
//  1. objects moved through their transform since the last step are moved in the physics world;
//  2. the simulation advances; dynamic and moving kinematic bodies write their position and z
//     rotation back to their transform;
//  3. every pair of colliders of which one is a trigger is tested for overlap and both entities
//     get OnTriggerEnter, OnTriggerStay (each step while overlapping) or OnTriggerExit;
//  4. solid contacts involving a dynamic body give OnCollisionEnter / OnCollisionExit.
// Callbacks go to every active and enabled component of the colliders' own entities. Each side
// gets an exit only after its enter. Disabling a collider, deactivating or destroying its entity
// ends its contacts: the other side gets the exit at once (and so does its own entity, if it is
// still active); an exit caused inside a callback follows once that callback has returned.
//
// Layers are 0..31; a layer mask has bit `1 << layer` set for each layer it accepts.
#include <cstdint>
#include <limits>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/math.hpp"
#include "engine/core/module.hpp"
#include "engine/core/object.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"

class b2World;

namespace engine {

class Physics : public Module {
 public:
  static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

  explicit Physics(World& world);
  ~Physics() override;

  Vec2 gravity() const;
  void SetGravity(Vec2 gravity);  // units per second squared; (0, -9.81) at start
  // Whether solid colliders of the two layers touch and triggers of them report each other.
  void SetLayerCollision(int layerA, int layerB, bool collide);
  bool LayersCollide(int layerA, int layerB) const;
  // Whether ray casts and point queries see triggers (they do unless told otherwise).
  bool queriesHitTriggers = true;

  // The nearest collider on the ray within `distance`. A ray starting inside a collider hits it
  // at distance 0 (so a ray of length 0 asks what is at its origin).
  RayHit RayCast(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                 unsigned layerMask = ~0u);
  // Every collider on the ray, nearest first, each once.
  std::vector<RayHit> RayCastAll(Vec2 origin, Vec2 direction, float distance = kUnlimited,
                                 unsigned layerMask = ~0u);
  // The collider containing the point, the top-most by draw order: highest sortingOrder of the
  // entity's Drawable (0 without one), then the smallest world z, then the newest collider.
  Collider* OverlapPoint(Vec2 world, unsigned layerMask = ~0u);
  // Every collider containing the point, top-most first.
  std::vector<Collider*> OverlapPointAll(Vec2 world, unsigned layerMask = ~0u);
  // The same queries for callers holding only the World; nothing is found (and no module is
  // created) while the world has no physics.
  static Collider* OverlapPoint(World& world, Vec2 point, unsigned layerMask = ~0u);
  static std::vector<Collider*> OverlapPointAll(World& world, Vec2 point, unsigned layerMask = ~0u);

  // Moves the physics world to match the transforms now (the step and the queries do this).
  void SyncTransforms();

  void FixedStep(World&) override;
  // Fixed steps so far in which the simulation itself advanced; a step in which no body is awake
  // and nothing was moved, added or refiltered in the simulation since the last one, or no
  // dynamic body is there to meet the change, is left out, since it would change nothing
  // (contacts and triggers are still brought up to date).
  long simulatedSteps() const { return simulatedSteps_; }
  void ComponentDisabled(Component& component) override;
  void ComponentRemoved(Component& component) override;

 private:
  friend class Collider;
  friend class Body;
  class Listener;
  // A touching pair; `a` has the lower serial. Each side gets its exit only if it got its enter.
  struct ContactPair {
    uint64_t key = 0;  // from both serials; the live lists are sorted by it, one pair per key
    uint64_t serialA = 0, serialB = 0;
    Ref<Collider> a, b;
    bool enteredA = false, enteredB = false;
    Collision seenByA;  // latest solid contact as entity a sees it
  };
  using Pairs = std::vector<ContactPair>;
  enum class Phase { Enter, Stay, Exit };
  // An exit caused by a callback, delivered once the callback in progress has finished.
  struct PendingExit {
    Ref<Collider> self, other;
    bool solid;
    Collision seen;
  };

  void Join(Collider& collider);
  void Join(Body& body);
  void Leave(Collider& collider);
  void Leave(Body& body);
  void Attach(Collider& collider);
  void Detach(Collider& collider);
  void BuildFixtures(Collider& collider, const float shapeMap[6]);
  void ApplyMass(Body& body);
  Body* HostFor(Collider& collider) const;
  void SyncCollider(Collider& collider);
  void WriteBack();
  void UpdateTriggers();
  void UpdateCollisions();
  // Replaces the live pairs by `now` (sorted by key, one pair per key) and tells both sides what
  // changed.
  void Advance(Pairs& live, Pairs now, bool solid);
  void Notify(Phase phase, bool solid, Collider& self, Collider& other, const Collision& seen);
  // Exits to both sides of pairs that were touching (sides never told of an enter get none).
  void NotifyExits(const std::vector<ContactPair>& ended, bool solid);
  void EndContactsOf(Collider& collider);
  void Refilter();
  // Whether the next step has work to do in the simulation.
  bool NeedsStep() const;
  // True while no body, trigger or contact is there, and no collider waits to be rebuilt: then a
  // step depends on no collider's place, and they are placed when a query asks.
  bool PlacesUnused() const;
  // Notes a change made to the simulation from outside a step.
  void Touch() {
    touched_ = true;
    triggersStale_ = true;
    triggersRequery_ = true;
    ++changes_;
  }
  // Notes colliders placed anew, from outside a step or by it: only their trigger pairs are due
  // again.
  void NoteMoved(Collider& collider) {
    moved_.push_back(&collider);
    triggersStale_ = true;
    ++changes_;
  }
  void NoteMoved(Body& body) {
    body.placedAnew_ = bodiesPlacedAnew_ = triggersStale_ = true;
    ++changes_;
  }
  // Adds the colliders of bodies placed anew to moved_.
  void TakeMovedBodies();
  // How far the trigger pairs may differ from those of the last step: not at all (nothing
  // changed), only for the colliders in moved_ (placed anew, nothing else), or wholly (a
  // collider's part in the simulation, a fixture, a filter, a body or a live pair changed).
  enum class TriggerChange { kNone, kMoved, kAll };
  TriggerChange TriggersChanged();
  // Adds to `now` the pairs trigger `t` touches; with `only` set, only those with it. With
  // `skipFinders` set, pairs with another trigger of a lower serial are left to that one to find.
  void FindTouching(Collider& t, Pairs& now, const Collider* only = nullptr,
                    bool skipFinders = false);
  // The trigger pairs touching now when only the colliders in moved_ may have changed theirs;
  // false when they are those of the last step.
  bool TouchingAfterMoves(Pairs& now);
  // Enters to sides not yet told and, for triggers, stays to the pairs in hearers_, for the live
  // pairs of `keys` (ascending) in key order.
  void Deliver(Pairs& live, std::vector<uint64_t> keys, bool solid);
  // Finds hearers_ for the live trigger pairs and the structure as it is now.
  void FindHearers();
  // Adds `change` to the pair count of both its colliders.
  static void CountPair(const ContactPair& pair, int change);
  static ContactPair PairOf(Collider& x, Collider& y);
  bool Participates(const Collider& collider, unsigned layerMask) const;
  std::vector<Collider*> OverlapPointAllSynced(Vec2 world, unsigned layerMask);
  // The remembered answer to this ray cast, or null; forgets every answer once the simulation,
  // the world's structure or a collider's layer changed since they were given.
  const std::vector<RayHit>* RememberedRay(Vec2 origin, Vec2 direction, float distance,
                                           unsigned layerMask);
  void SortTopMost(std::vector<Collider*>& colliders) const;

  World& world_;
  std::unique_ptr<b2World> b2_;
  std::unique_ptr<Listener> listener_;
  std::vector<Collider*> colliders_;
  std::vector<Body*> bodies_;
  Pairs triggers_;
  Pairs solids_;
  // Keys of the trigger pairs whose stays may be heard (see FindHearers), found anew whenever the
  // pairs change and at each new structure version after hearersVersion_.
  std::vector<uint64_t> hearers_;
  uint64_t hearersVersion_ = 0;
  // Solid contacts that began during this step, as the lower serial sees them at first touch.
  std::unordered_map<uint64_t, Collision> begun_;
  int notifying_ = 0;
  std::vector<PendingExit> pendingExits_;
  uint32_t layerMatrix_[32];
  // Set by every change made to the simulation from outside a step (moves, fixtures, bodies,
  // filters, masses, types); cleared by the step.
  bool touched_ = true;
  long simulatedSteps_ = 0;
  // The trigger pairs are those of the last step while no collider, fixture or body changed
  // since; each collider's part as the last step saw it.
  bool triggersStale_ = true;
  struct Part {
    uint64_t serial;
    int layer;
    bool live, trigger;
    bool operator==(const Part&) const = default;
  };
  std::vector<Part> parts_;
  uint64_t partsVersion_ = 0;  // the world's structure version when parts_ was taken
  int liveTriggers_ = 0;       // triggers taking part, as parts_ has them
  // Set by every change but a move from outside a step, and when live pairs are cut; cleared
  // when every trigger pair is found anew.
  bool triggersRequery_ = true;
  bool pairsCut_ = false;
  // Colliders placed anew since the trigger pairs were last found (each may appear more than
  // once); cleared when they are found.
  std::vector<Collider*> moved_;
  bool bodiesPlacedAnew_ = false;  // some body is placedAnew_
  uint64_t changes_ = 0;           // counts changes of the simulation (see Touch and NoteMoved)
  // Ray casts answered while the simulation stays as it is, for callers that ask the same
  // question every frame; taken at changes_ == rayChanges_, the world's structure version
  // rayStructure_ and the colliders' layers rayLayers_.
  struct RememberedRayCast {
    Vec2 origin, direction;
    float distance;
    unsigned layerMask;
    bool hitTriggers;
    std::vector<RayHit> hits;
  };
  std::vector<RememberedRayCast> rays_;
  size_t nextRay_ = 0;
  uint64_t rayChanges_ = 0, rayStructure_ = 0;
  std::vector<int> rayLayers_;
};

}  // namespace engine
