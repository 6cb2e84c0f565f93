/*
 * Keeps a Box2D world in step with the entities' transforms and reports contacts, trigger
 * overlaps, point tests and ray hits. A fixed step pushes changed transforms in, simulates when
 * something can happen, writes moved bodies back, then compares the touching pairs with the
 * previous ones to send callbacks. A collider hangs on the nearest Body at or above its entity, or
 * on a static Box2D body of its own. Pair lists stay sorted by key, which merging and lookup rely
 * on. Since callbacks may change anything, lists are updated before they run and pairs are looked
 * up again afterwards.
 */
#include "engine/physics/physics.hpp"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/core/entity.hpp"
#include "engine/core/log.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/convex.hpp"
#include "engine/render/drawable.hpp"

namespace engine {
namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;
constexpr float kRad2Deg = 180.0f / kPi;
constexpr float kFarthestRay = 1e4f;  // world units; a ray of unlimited length stops here

b2Vec2 B2(Vec2 v) { return {v.x, v.y}; }
Vec2 V(b2Vec2 v) { return {v.x, v.y}; }
bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// Relies on BuildFixtures, which stores the collider's address in the user data of the fixtures it
// creates.
Collider* ColliderOf(b2Fixture* f) { return reinterpret_cast<Collider*>(f->GetUserData().pointer); }

// The full mask also accepts layers outside 0..31, which no single bit could stand for; the range
// test keeps the shift below within the width of the mask.
bool InMask(int layer, unsigned mask) {
  if (mask == ~0u) return true;
  return layer >= 0 && layer < 32 && (mask & (1u << layer)) != 0;
}

// The same key for either order of arguments: serials 7 and 3 both ways give 3 in the upper half
// and 7 in the lower. Keys are distinct as long as serials fit in 32 bits.
uint64_t PairKey(const Collider& a, const Collider& b) {
  uint64_t lo = std::min(a.serial(), b.serial()), hi = std::max(a.serial(), b.serial());
  return (lo << 32) ^ hi;
}

// World placement of a transform as the simulation sees it: a position, a z angle (radians) and
// the remaining 2x2 scale/squash (column-major) that is baked into the shapes.
struct Pose {
  Vec2 position;
  float angle;
  float shape[4];
};

// Turns the world matrix back by the z angle, so that what remains is scale and skew. With a 90
// degree turn and an x scale of 2, the columns (0, 2) and (-1, 0) become (2, 0) and (0, 1).
Pose PoseOf(const Transform& t) {
  Mat4 m = t.WorldMatrix();
  float angle = t.eulerAngles().z * kDeg2Rad;
  float c = std::cos(angle), s = std::sin(angle);
  return {{m.m[12], m.m[13]},
          angle,
          {c * m.m[0] + s * m.m[1], -s * m.m[0] + c * m.m[1], c * m.m[4] + s * m.m[5],
           -s * m.m[4] + c * m.m[5]}};
}

// Affine map from a collider's local units to the frame of the Box2D body holding it:
// a column-major 2x2, then a translation.
struct ShapeMap {
  float m[6];
};

Vec2 Apply(const ShapeMap& s, Vec2 p) {
  return {s.m[0] * p.x + s.m[2] * p.y + s.m[4], s.m[1] * p.x + s.m[3] * p.y + s.m[5]};
}

// The map for a collider placed at `own` on a body placed at `host` (the same entity when equal).
ShapeMap MapFor(const Pose& own, const Pose* host) {
  // The body sits exactly at the collider's own pose, so there is no offset or turn left to apply.
  if (!host) return {{own.shape[0], own.shape[1], own.shape[2], own.shape[3], 0, 0}};
  float a = own.angle - host->angle, c = std::cos(a), s = std::sin(a);
  const float* k = own.shape;
  Vec2 d = own.position - host->position;
  float hc = std::cos(host->angle), hs = std::sin(host->angle);
  // The shape is turned by the angle between the two, and the offset is expressed in the host's
  // turned frame: a host at (1, 0) turned by 90 degrees sees a collider at (1, 2) at (2, 0). The
  // host's scale is not divided out, because a Box2D body has none.
  return {{c * k[0] - s * k[1], s * k[0] + c * k[1], c * k[2] - s * k[3], s * k[2] + c * k[3],
           hc * d.x + hs * d.y, -hs * d.x + hc * d.y}};
}

// The map for a collider at `pose` held by `host` (null: by a body of its own).
ShapeMap MapOnto(const Collider& c, const Body* host, const Pose& pose) {
  if (!host || &host->entity() == &c.entity()) return MapFor(pose, nullptr);
  Pose hostPose = PoseOf(host->transform());
  return MapFor(pose, &hostPose);
}

// The tolerance grows with the value (1e-5 near 0, 1e-4 at 9), so rounding in the matrices does
// not cause fixtures to be rebuilt.
bool SameShape(const float a[6], const float b[6]) {
  for (int i = 0; i < 6; ++i)
    if (std::fabs(a[i] - b[i]) > 1e-5f * (1 + std::fabs(b[i]))) return false;
  return true;
}

Collision Flipped(const Collision& c) {
  return {c.ownCollider, c.collider, c.point, -c.normal, -c.relativeVelocity};
}

// A contact as the collider `self` sees it.
Collision Describe(b2Contact* contact, Collider& self, Collider& other) {
  b2WorldManifold wm;
  contact->GetWorldManifold(&wm);
  int points = contact->GetManifold()->pointCount;
  bool selfIsA = ColliderOf(contact->GetFixtureA()) == &self;
  b2Body* selfBody = (selfIsA ? contact->GetFixtureA() : contact->GetFixtureB())->GetBody();
  b2Body* otherBody = (selfIsA ? contact->GetFixtureB() : contact->GetFixtureA())->GetBody();
  // Two manifold points are averaged into one. Without any, the middle between the two body
  // positions stands in.
  b2Vec2 point = points == 2   ? 0.5f * (wm.points[0] + wm.points[1])
                 : points == 1 ? wm.points[0]
                               : 0.5f * (selfBody->GetPosition() + otherBody->GetPosition());
  Vec2 normal = selfIsA ? -V(wm.normal) : V(wm.normal);  // Box2D's normal points from A to B
  // Velocity at the contact point, so the spin of both bodies is included and not just their
  // linear motion.
  Vec2 rel = V(selfBody->GetLinearVelocityFromWorldPoint(point) -
               otherBody->GetLinearVelocityFromWorldPoint(point));
  return {&other, &self, V(point), normal, rel};
}

// Adapts a callable to Box2D's box query. It receives candidates whose enlarged tree boxes meet
// `box`, so the caller still has to test the real shape. Returning true continues the search.
template <class F>
void Query(const b2World& world, const b2AABB& box, F&& f) {
  struct Callback : b2QueryCallback {
    F* fn;
    bool ReportFixture(b2Fixture* fixture) override { return (*fn)(fixture); }
  } cb;
  cb.fn = &f;
  world.QueryAABB(&cb, box);
}

// The callable's result steers Box2D: -1 ignores the fixture, 0 ends the cast, a fraction shortens
// the ray to that point and 1 goes on at full length.
template <class F>
void Ray(const b2World& world, b2Vec2 from, b2Vec2 to, F&& f) {
  struct Callback : b2RayCastCallback {
    F* fn;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal,
                        float fraction) override {
      return (*fn)(fixture, point, normal, fraction);
    }
  } cb;
  cb.fn = &f;
  world.RayCast(&cb, from, to);
}

// Calls f on every component of the entity that is active and enabled when its turn comes.
template <class F>
void ForEachLiveComponent(Entity& e, F&& f) {
  constexpr size_t kOnStack = 8;  // most entities have fewer components than this
  size_t n = e.components().size();
  Ref<Component> onStack[kOnStack];
  std::vector<Ref<Component>> onHeap(n > kOnStack ? n : 0);
  Ref<Component>* refs = n > kOnStack ? onHeap.data() : onStack;
  // References are collected before the first call, since f may add or remove components and so
  // change the list. Components added meanwhile are not called.
  for (size_t i = 0; i < n; ++i) refs[i] = e.components()[i].get();
  for (size_t i = 0; i < n; ++i)
    if (Component* c = refs[i].Get(); c && c->IsActiveAndEnabled()) f(*c);
}

// True when two fixtures' boxes leave a gap between them: then their shapes cannot overlap. The
// gap must exceed the shape test's own tolerance and rounding by far.
bool Apart(const b2AABB& a, const b2AABB& b) {
  constexpr float kGap = 1e-3f;  // world units
  return a.lowerBound.x - b.upperBound.x > kGap || b.lowerBound.x - a.upperBound.x > kGap ||
         a.lowerBound.y - b.upperBound.y > kGap || b.lowerBound.y - a.upperBound.y > kGap;
}

// Sorts contact pairs by key and keeps the first of each key.
template <class P>
void SortUnique(std::vector<P>& pairs) {
  std::stable_sort(pairs.begin(), pairs.end(),
                   [](const P& x, const P& y) { return x.key < y.key; });
  pairs.erase(std::unique(pairs.begin(), pairs.end(),
                          [](const P& x, const P& y) { return x.key == y.key; }),
              pairs.end());
}

// `pairs` must be sorted by key. The pointer is good until the vector next changes, which any
// callback may cause.
template <class P>
P* FindKey(std::vector<P>& pairs, uint64_t key) {
  auto it = std::lower_bound(pairs.begin(), pairs.end(), key,
                             [](const P& p, uint64_t k) { return p.key < k; });
  return it != pairs.end() && it->key == key ? &*it : nullptr;
}

// Disabled components count too; ForEachLiveComponent sorts them out at the time of the call.
bool Hears(const Entity& e, unsigned char hook) {
  for (auto& c : e.components())
    if (c->Declares(hook)) return true;
  return false;
}

}  // namespace

// Box2D hooks: layer filtering, and the first touch of each solid contact (velocities are
// still those before the impact then).
class Physics::Listener : public b2ContactListener, public b2ContactFilter {
 public:
  explicit Listener(Physics& physics) : physics_(physics) {}

  // Replaces Box2D's own category filter. Two colliders of one entity never collide, whatever the
  // layer matrix says.
  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    Collider* ca = ColliderOf(a);
    Collider* cb = ColliderOf(b);
    return &ca->entity() != &cb->entity() && physics_.LayersCollide(ca->layer(), cb->layer());
  }

  void BeginContact(b2Contact* contact) override {
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
    Collider* a = ColliderOf(contact->GetFixtureA());
    Collider* b = ColliderOf(contact->GetFixtureB());
    // The lower serial comes first, as in PairOf, so this description can later replace a pair's
    // seenByA unchanged.
    if (a->serial() > b->serial()) std::swap(a, b);
    // A pair of colliders can have several fixture contacts; the first one begun in the step is
    // kept.
    physics_.begun_.try_emplace(PairKey(*a, *b), Describe(contact, *a, *b));
  }

 private:
  Physics& physics_;
};

Physics::Physics(World& world)
    : world_(world),
      b2_(std::make_unique<b2World>(b2Vec2(0, -9.81f))),
      listener_(std::make_unique<Listener>(*this)) {
  b2_->SetContactListener(listener_.get());
  b2_->SetContactFilter(listener_.get());
  // All bits set: at the start any two layers collide.
  std::fill(std::begin(layerMatrix_), std::end(layerMatrix_), ~0u);
}

// Box2D frees bodies and fixtures together with its world, so dropping the components' pointers is
// enough and nothing is detached one by one.
Physics::~Physics() {
  // Components normally leave first; any still here must not keep pointers into the simulation.
  for (Collider* c : colliders_) {
    c->fixtures_.clear();
    c->ownBody_ = nullptr;
    c->host_ = nullptr;
    c->joined_ = false;
  }
  for (Body* b : bodies_) b->body_ = nullptr;
}

Vec2 Physics::gravity() const { return V(b2_->GetGravity()); }

void Physics::SetGravity(Vec2 g) {
  if (!Finite(g)) {
    Log::Error("Physics: gravity must be finite; kept as it was");
    return;
  }
  b2_->SetGravity(B2(g));
  Touch();
  // Box2D applies no gravity to sleeping bodies, so without this a resting body would not react to
  // the new value.
  for (Body* b : bodies_) b->body_->SetAwake(true);
}

void Physics::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) {
    Log::Error("Physics: layers are 0..31; SetLayerCollision(" + std::to_string(a) + ", " +
               std::to_string(b) + ") ignored");
    return;
  }
  // Sets or clears one bit and leaves the rest: bit 3 with collide false is row & ~8. It is
  // applied to both rows, which keeps the matrix symmetric, so LayersCollide can look at just one
  // of them.
  auto set = [collide](uint32_t& row, int bit) {
    row = collide ? row | (1u << bit) : row & ~(1u << bit);
  };
  set(layerMatrix_[a], b);
  set(layerMatrix_[b], a);
  Refilter();
}

// Layers outside the matrix collide with everything, in line with SetLayerCollision refusing to
// configure them.
bool Physics::LayersCollide(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return true;
  return (layerMatrix_[a] & (1u << b)) != 0;
}

void Physics::Refilter() {
  Touch();
  // Box2D asks the filter when a contact is created, so existing contacts and pairs turned down
  // earlier have to be flagged for another look.
  for (Collider* c : colliders_)
    for (b2Fixture* f : c->fixtures_) f->Refilter();
}

// --- membership ---

Body* Physics::HostFor(Collider& collider) const {
  for (Transform* t = &collider.transform(); t; t = t->parent())
    for (auto& c : t->entity().components())
      if (auto* b = c->As<Body>(); b && b->body_ && !b->destroying()) return b;
  return nullptr;
}

void Physics::Join(Collider& c) {
  if (c.joined_) return;
  Touch();
  c.joined_ = true;
  colliders_.push_back(&c);
  // Has to come before Attach, which builds the fixtures from the fitted shape.
  if (c.fitPending_) c.TryFit();
  Attach(c);
}

void Physics::Leave(Collider& c) {
  if (!c.joined_) return;
  Touch();
  // The collider is taken out of the simulation and the lists before EndContactsOf, because that
  // runs exit callbacks which may call back into the physics.
  Detach(c);
  c.joined_ = false;
  colliders_.erase(std::remove(colliders_.begin(), colliders_.end(), &c), colliders_.end());
  moved_.erase(std::remove(moved_.begin(), moved_.end(), &c), moved_.end());
  EndContactsOf(c);
}

// Expects a collider without fixtures or a body of its own; one that changes its host goes through
// Detach first.
void Physics::Attach(Collider& c) {
  Touch();
  c.synced_.Forget();
  Pose pose = PoseOf(c.transform());
  c.host_ = HostFor(c);
  if (!c.host_) {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = B2(pose.position);
    def.angle = pose.angle;
    c.ownBody_ = b2_->CreateBody(&def);
    // Remembered just for a body of its own; the placement of a hosted collider is part of its
    // shape map instead.
    c.syncedPosition_ = pose.position;
    c.syncedAngle_ = pose.angle;
  }
  BuildFixtures(c, MapOnto(c, c.host_, pose).m);
  // The new fixtures change the host's mass distribution, and Box2D has derived its mass from
  // their density by now.
  if (c.host_) ApplyMass(*c.host_);
}

// Removes the collider from the simulation but leaves its contact pairs alone; ending those is up
// to Leave, so that a mere change of host sends no exit at once.
void Physics::Detach(Collider& c) {
  Touch();
  c.synced_.Forget();
  if (c.ownBody_) {
    b2_->DestroyBody(c.ownBody_);  // its fixtures go with it
  } else if (c.host_ && c.host_->body_) {
    for (b2Fixture* f : c.fixtures_) c.host_->body_->DestroyFixture(f);
    ApplyMass(*c.host_);
  }
  // Both branches above destroy what these pointers refer to.
  c.fixtures_.clear();
  c.ownBody_ = nullptr;
  c.host_ = nullptr;
}

// Appends to fixtures_, so the caller must have emptied it and settled host_ or ownBody_ before.
void Physics::BuildFixtures(Collider& c, const float map[6]) {
  Touch();
  // Kept so that SyncCollider can tell whether a later map differs enough to rebuild.
  std::copy(map, map + 6, c.shapeMatrix_);
  ShapeMap shape{{map[0], map[1], map[2], map[3], map[4], map[5]}};
  c.changed_ = false;
  b2Body* target = c.host_ ? c.host_->body_ : c.ownBody_;
  b2FixtureDef def;
  // With density 1 the fixtures' mass equals their area. ApplyMass needs those proportions and
  // scales them to the body's configured mass.
  def.density = 1;
  def.friction = c.material_.friction;
  def.restitution = c.material_.bounciness;
  def.isSensor = c.material_.isTrigger;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&c);
  std::vector<LocalShape> pieces;
  c.Shapes(pieces);
  bool simple = true;
  for (const LocalShape& piece : pieces) {
    if (piece.circle) {
      // A Box2D circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 scaled
      // by 2 and 3 gives 1.5.
      float scale = std::max(std::hypot(map[0], map[1]), std::hypot(map[2], map[3]));
      b2CircleShape circle;
      circle.m_p = B2(Apply(shape, piece.center));
      circle.m_radius = piece.radius * scale;
      // Written as a negation so that a NaN radius is skipped as well.
      if (!(circle.m_radius > b2_linearSlop) || !Finite(V(circle.m_p))) continue;
      def.shape = &circle;
      // CreateFixture clones the shape, so one living on the stack is enough.
      c.fixtures_.push_back(target->CreateFixture(&def));
      continue;
    }
    std::vector<Vec2> corners;
    for (Vec2 p : piece.points) corners.push_back(Apply(shape, p));
    bool pieceSimple = true;
    // The split happens after mapping, because a mirroring scale reverses the winding and a squash
    // can leave a piece without area; ConvexPieces deals with both.
    for (auto& convex : ConvexPieces(std::move(corners), &pieceSimple)) {
      std::vector<b2Vec2> vs;
      for (Vec2 p : convex) vs.push_back(B2(p));
      b2PolygonShape polygon;
      polygon.Set(vs.data(), static_cast<int32>(vs.size()));
      def.shape = &polygon;
      c.fixtures_.push_back(target->CreateFixture(&def));
    }
    simple = simple && pieceSimple;
  }
  auto where = [&c] { return c.TypeName() + " on '" + c.entity().Path() + "'"; };
  if (!simple) Log::Warning(where() + ": the outline crosses itself; its convex hull is used");
  // A determinant near zero means the transform itself squashes the collider flat, for example
  // with an x scale of 0. That case stays silent; the warning is for outlines that have no area of
  // their own.
  bool flattened = std::fabs(map[0] * map[3] - map[1] * map[2]) < 1e-6f;
  if (c.fixtures_.empty() && !flattened)
    Log::Warning(where() + " has no area and takes no part in physics");
}

void Physics::Join(Body& b) {
  if (b.body_) return;
  Touch();
  b.synced_.Forget();
  Pose pose = PoseOf(b.transform());
  const BodySettings& s = b.settings_;
  b2BodyDef def;
  def.type = s.type == BodyType::Dynamic     ? b2_dynamicBody
             : s.type == BodyType::Kinematic ? b2_kinematicBody
                                             : b2_staticBody;
  def.position = B2(pose.position);
  def.angle = pose.angle;
  def.linearVelocity = B2(s.velocity);
  // Settings hold degrees per second, Box2D takes radians.
  def.angularVelocity = s.fixedRotation ? 0 : s.angularVelocity * kDeg2Rad;
  def.linearDamping = s.linearDamping;
  def.angularDamping = s.angularDamping;
  def.gravityScale = s.gravityScale;
  def.fixedRotation = s.fixedRotation;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&b);
  // body_ must be set before the loop below, since HostFor passes over bodies that are not in the
  // simulation.
  b.body_ = b2_->CreateBody(&def);
  b.syncedPosition_ = pose.position;
  b.syncedAngle_ = pose.angle;
  bodies_.push_back(&b);
  // Colliders of the entity and its descendants become part of the body.
  for (Collider* c : colliders_)
    if (c->host_ != &b && HostFor(*c) == &b) {
      // Moves the collider over from its static body or from a body further up. Neither call
      // alters colliders_, so the loop can go on.
      Detach(*c);
      Attach(*c);
    }
  // Attach has done this for the colliders that moved over, but a body without any needs its mass
  // as well.
  ApplyMass(b);
}

void Physics::Leave(Body& b) {
  if (!b.body_) return;
  Touch();
  // Taken while the Box2D body still exists, so that a later Join starts again from these
  // settings.
  b.settings_ = b.Snapshot();
  std::vector<Collider*> orphans;
  for (Collider* c : colliders_)
    if (c->host_ == &b) {
      c->fixtures_.clear();  // destroyed with the body below
      c->host_ = nullptr;
      orphans.push_back(c);
    }
  b2_->DestroyBody(b.body_);
  // Cleared before the orphans attach, or HostFor would hand them this body again.
  b.body_ = nullptr;
  bodies_.erase(std::remove(bodies_.begin(), bodies_.end(), &b), bodies_.end());
  // Colliders that stay active carry on as static ones (or join another body); the others
  // leave on their own notice.
  for (Collider* c : orphans)
    if (c->IsActiveAndEnabled()) Attach(*c);
}

// Lets Box2D work out centre and inertia from the fixtures, then scales the inertia to the
// configured mass. Fixtures with a total area of 6 on a body of mass 3 keep their centre and get
// half the inertia. Bodies that are not dynamic are left alone.
void Physics::ApplyMass(Body& b) {
  Touch();  // also the hook of every change of a body's type or mass
  b2Body* body = b.body_;
  if (!body || body->GetType() != b2_dynamicBody) return;
  body->ResetMassData();
  b2MassData md;
  body->GetMassData(&md);
  float mass = b.settings_.mass;
  if (md.mass > 0) {
    md.I *= mass / md.mass;
  } else {
    // Fixtures without mass give nothing to scale: the body gets its mass at its origin and no
    // rotational inertia.
    md.I = 0;
    md.center.SetZero();
  }
  md.mass = mass;
  body->SetMassData(&md);
}

// Leave returns at once for something that is not in the simulation, so being disabled first and
// removed later does no harm.
void Physics::ComponentDisabled(Component& component) {
  if (auto* c = component.As<Collider>()) Leave(*c);
  if (auto* b = component.As<Body>()) Leave(*b);
}

void Physics::ComponentRemoved(Component& component) { ComponentDisabled(component); }

// --- the step ---

void Physics::SyncTransforms() {
  for (Body* b : bodies_) {
    if (b->synced_.Same(b->transform())) continue;
    b->synced_.Remember(b->transform());
    Pose pose = PoseOf(b->transform());
    // WriteBack stores the pose it has written, so a body moved by the simulation alone compares
    // equal here. A difference means that the transform was changed from outside, and the body is
    // placed anew.
    if (pose.position != b->syncedPosition_ || pose.angle != b->syncedAngle_) {
      b->body_->SetTransform(B2(pose.position), pose.angle);
      // SetTransform does not wake a body, and a sleeping one would hang where it was put.
      b->body_->SetAwake(true);
      touched_ = true;
      NoteMoved(*b);
      b->syncedPosition_ = pose.position;
      b->syncedAngle_ = pose.angle;
    }
  }
  for (Collider* c : colliders_) SyncCollider(*c);
}

void Physics::SyncCollider(Collider& c) {
  if (!c.ownBody_ && !c.host_) return;
  if (c.fitPending_) c.TryFit();
  // Pose and shape follow from the placements along the chain, the body's included (its entity
  // is this one or an ancestor).
  if (!c.changed_ && c.synced_.Same(c.transform())) return;
  c.synced_.Remember(c.transform());
  Pose pose = PoseOf(c.transform());
  if (c.ownBody_ && (pose.position != c.syncedPosition_ || pose.angle != c.syncedAngle_)) {
    c.ownBody_->SetTransform(B2(pose.position), pose.angle);
    touched_ = true;
    NoteMoved(c);
    // Bodies resting on this collider may be asleep; unless woken they would stay in the air when
    // it moves away.
    for (b2ContactEdge* e = c.ownBody_->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    c.syncedPosition_ = pose.position;
    c.syncedAngle_ = pose.angle;
  }
  ShapeMap map = MapOnto(c, c.host_, pose);
  // Rebuilding fixtures destroys their Box2D contacts, so it is avoided while the map stays within
  // tolerance.
  if (!c.changed_ && SameShape(map.m, c.shapeMatrix_)) return;
  b2Body* target = c.ownBody_ ? c.ownBody_ : c.host_->body_;
  for (b2Fixture* f : c.fixtures_) target->DestroyFixture(f);
  c.fixtures_.clear();
  BuildFixtures(c, map.m);
  if (c.host_) ApplyMass(*c.host_);
}

// With neither bodies nor triggers nor pairs left to end, static colliders cannot produce any
// event. The step may then skip the sync altogether, because point and ray queries do their own.
bool Physics::PlacesUnused() const {
  if (!bodies_.empty() || liveTriggers_ > 0 || !triggers_.empty() || !solids_.empty() ||
      triggersRequery_)
    return false;
  for (const Collider* c : colliders_)
    if (c->changed_ || c->fitPending_) return false;
  return true;
}

void Physics::FixedStep(World&) {
  if (PlacesUnused()) return;
  SyncTransforms();
  for (Body* b : bodies_) {
    // Recorded after the sync, so that WriteBack sees just what the step itself has moved.
    b->stepStartPosition_ = V(b->body_->GetPosition());
    b->stepStartAngle_ = b->body_->GetAngle();
  }
  // Filled by the listener during Step and used by UpdateCollisions; nothing may carry over from
  // one step to the next.
  begun_.clear();
  if (NeedsStep()) {
    b2_->Step(static_cast<float>(Clock::kFixedStep), kVelocityIterations, kPositionIterations);
    touched_ = false;
    ++simulatedSteps_;
  }
  // Transforms are written before any callback is sent, so callbacks find entities at their new
  // places.
  WriteBack();
  UpdateCollisions();
  UpdateTriggers();
  begun_.clear();
}

bool Physics::NeedsStep() const {
  bool dynamic = false;
  for (const Body* b : bodies_) {
    if (b->body_->IsAwake()) return true;
    dynamic = dynamic || b->body_->GetType() == b2_dynamicBody;
  }
  // Only a dynamic body can touch anything in the simulation: without one, a change alone gives
  // the step nothing to do.
  return touched_ && dynamic;
}

void Physics::WriteBack() {
  for (Body* b : bodies_) {
    Vec2 p = V(b->body_->GetPosition());
    float angle = b->body_->GetAngle();
    // An unmoved body is not written back, which keeps rounding from creeping into its transform
    // step after step.
    if (p == b->stepStartPosition_ && angle == b->stepStartAngle_) continue;
    NoteMoved(*b);
    Transform& t = b->transform();
    // The simulation is flat: z and the x and y angles stay as the transform has them.
    t.SetPosition({p.x, p.y, t.position().z});
    if (angle != b->stepStartAngle_) {
      Vec3 e = t.eulerAngles();
      t.SetEulerAngles({e.x, e.y, angle * kRad2Deg});
    }
    // Read back from the transform rather than taken from Box2D, because the way through degrees
    // and matrices rounds. SyncTransforms compares for exact equality and would otherwise place
    // the body anew.
    Pose pose = PoseOf(t);
    b->syncedPosition_ = pose.position;
    b->syncedAngle_ = pose.angle;
  }
}

bool Physics::Participates(const Collider& c, unsigned layerMask) const {
  return c.joined_ && c.IsActiveAndEnabled() && InMask(c.layer(), layerMask);
}

// A moved body is noted once by flag; this turns the flags into entries of moved_ for the
// colliders it holds, then resets them.
void Physics::TakeMovedBodies() {
  if (!bodiesPlacedAnew_) return;
  for (Collider* c : colliders_)
    if (c->host_ && c->host_->placedAnew_) moved_.push_back(c);
  for (Body* b : bodies_) b->placedAnew_ = false;
  bodiesPlacedAnew_ = false;
}

// Decides how much of the trigger search is due: everything, the moved colliders, or nothing. It
// also refreshes parts_ and liveTriggers_ and uses up the flags that asked for the search.
Physics::TriggerChange Physics::TriggersChanged() {
  bool all = triggersRequery_ || pairsCut_ || parts_.size() != colliders_.size();
  if (all || partsVersion_ != world_.structureVersion()) {
    parts_.resize(colliders_.size());
    liveTriggers_ = 0;
    for (size_t i = 0; i < colliders_.size(); ++i) {
      const Collider& c = *colliders_[i];
      Part part{c.serial(), c.layer(), Participates(c, ~0u), c.isTrigger()};
      // A differing serial, layer, liveness or trigger flag can make or end pairs without any
      // movement, so all pairs are searched.
      if (!(parts_[i] == part)) all = true;
      parts_[i] = part;
      liveTriggers_ += part.live && part.trigger;
    }
    partsVersion_ = world_.structureVersion();
  } else {
    // Without a change to the structure or the simulation, only a layer can have changed.
    for (size_t i = 0; i < colliders_.size(); ++i)
      if (int layer = colliders_[i]->layer(); parts_[i].layer != layer) {
        parts_[i].layer = layer;
        all = true;
      }
  }
  if (!all && !triggersStale_) return TriggerChange::kNone;
  triggersStale_ = triggersRequery_ = pairsCut_ = false;
  TakeMovedBodies();
  if (all) {
    // A full search covers the moved colliders too.
    moved_.clear();
    return TriggerChange::kAll;
  }
  // A collider can be noted several times, by itself and through its body. Sorting by address
  // serves just to bring duplicates together.
  std::sort(moved_.begin(), moved_.end());
  moved_.erase(std::unique(moved_.begin(), moved_.end()), moved_.end());
  return TriggerChange::kMoved;
}

// Expects two different colliders. The lower serial becomes side a, so a pair looks the same
// whichever collider found it.
Physics::ContactPair Physics::PairOf(Collider& x, Collider& y) {
  Collider& a = x.serial() < y.serial() ? x : y;
  Collider& b = &a == &x ? y : x;
  return {.key = PairKey(a, b), .serialA = a.serial(), .serialB = b.serial(), .a = &a, .b = &b};
}

// Keeps triggerPairs_ equal to the number of trigger pairs a collider is in, which lets
// TouchingAfterMoves see cheaply whether a moved one can have lost any. Dying colliders are
// counted as well, so that additions and removals balance.
void Physics::CountPair(const ContactPair& pair, int change) {
  for (const Ref<Collider>* side : {&pair.a, &pair.b})
    if (Collider* c = side->GetEvenIfDying()) c->triggerPairs_ += change;
}

// Adds the colliders overlapping trigger t to `now`, unsorted and possibly more than once when
// there are several fixtures. With `only` set, just that collider is tested and the tree search is
// skipped.
void Physics::FindTouching(Collider& t, Pairs& now, const Collider* only, bool skipFinders) {
  auto touch = [&](b2Fixture* ft, b2Fixture* fo) {
    Collider* o = ColliderOf(fo);
    if (o == &t || (only && o != only) || &o->entity() == &t.entity() ||
        fo->GetBody() == ft->GetBody() || !Participates(*o, ~0u) ||
        !LayersCollide(t.layer(), o->layer()))
      return;
    // In a full search two triggers would find each other twice: of serials 3 and 8, the pair is
    // found from 3 and skipped from 8.
    if (skipFinders && o->isTrigger() && o->serial() < t.serial()) return;
    // The cheap box test spares most of the costly shape tests for candidates from the enlarged
    // tree boxes.
    if (Apart(ft->GetAABB(0), fo->GetAABB(0)) ||
        !b2TestOverlap(ft->GetShape(), 0, fo->GetShape(), 0, ft->GetBody()->GetTransform(),
                       fo->GetBody()->GetTransform()))
      return;
    now.push_back(PairOf(t, *o));
  };
  for (b2Fixture* ft : t.fixtures_) {
    if (only) {
      for (b2Fixture* fo : only->fixtures_) touch(ft, fo);
      continue;
    }
    Query(*b2_, ft->GetAABB(0), [&](b2Fixture* fo) {
      touch(ft, fo);
      return true;
    });
  }
}

void Physics::UpdateTriggers() {
  TriggerChange change = TriggersChanged();
  Pairs now;
  if (change == TriggerChange::kAll) {
    // Each pair of two triggers is found by the one with the lower serial.
    for (Collider* t : colliders_)
      if (t->isTrigger() && Participates(*t, ~0u)) FindTouching(*t, now, nullptr, true);
    SortUnique(now);
  }
  const bool changed =
      change == TriggerChange::kAll || (change == TriggerChange::kMoved && TouchingAfterMoves(now));
  moved_.clear();
  if (changed) {
    Advance(triggers_, std::move(now), false);
    return;
  }
  // The same pairs touch as at the last step: only their stays are due.
  if (hearersVersion_ != world_.structureVersion()) FindHearers();
  Deliver(triggers_, hearers_, false);
}

// Pairs of colliders that stayed where they were still touch; those of the others are found
// anew, from their own fixtures when they are triggers and from the triggers they reach else.
bool Physics::TouchingAfterMoves(Pairs& now) {
  if (liveTriggers_ == 0 && triggers_.empty()) return false;  // there is nothing to touch
  Pairs found;
  bool hadPairs = false;
  for (Collider* m : moved_) {
    hadPairs = hadPairs || m->triggerPairs_ > 0;
    if (!Participates(*m, ~0u)) continue;
    // A moved trigger looks for everything around it. Below, other triggers near any moved
    // collider test against it; a pair found from both sides is reduced to one by SortUnique.
    if (m->isTrigger()) FindTouching(*m, found);
    for (b2Fixture* fm : m->fixtures_)
      Query(*b2_, fm->GetAABB(0), [&](b2Fixture* ft) {
        Collider* t = ColliderOf(ft);
        if (t != m && t->isTrigger() && Participates(*t, ~0u)) FindTouching(*t, found, m);
        return true;
      });
  }
  // Colliders without pairs that found none leave every pair as it was.
  if (!hadPairs && found.empty()) return false;
  SortUnique(found);
  std::vector<uint64_t> movedSerials;
  for (Collider* m : moved_) movedSerials.push_back(m->serial());
  std::sort(movedSerials.begin(), movedSerials.end());
  auto moved = [&](uint64_t serial) {
    return std::binary_search(movedSerials.begin(), movedSerials.end(), serial);
  };
  now.reserve(triggers_.size() + found.size());
  auto f = found.begin();
  for (const ContactPair& p : triggers_) {
    // Pairs with a moved side are dropped here; those that still touch are in `found` again.
    if (moved(p.serialA) || moved(p.serialB) || !p.a.GetEvenIfDying() || !p.b.GetEvenIfDying())
      continue;
    // Merges in key order, as Advance needs it. With old keys 10, 20 and 30, where 20 has moved,
    // and 20 and 25 found, the result is 10, 20, 25, 30.
    for (; f != found.end() && f->key < p.key; ++f) now.push_back(*f);
    now.push_back(p);
  }
  now.insert(now.end(), f, found.end());
  return true;
}

void Physics::UpdateCollisions() {
  Pairs now;
  for (b2Contact* k = b2_->GetContactList(); k; k = k->GetNext()) {
    // Box2D also lists contacts whose boxes merely meet, and ones switched off for the step.
    if (!k->IsTouching() || !k->IsEnabled()) continue;
    if (k->GetFixtureA()->IsSensor() || k->GetFixtureB()->IsSensor()) continue;
    Collider* a = ColliderOf(k->GetFixtureA());
    Collider* b = ColliderOf(k->GetFixtureB());
    if (!Participates(*a, ~0u) || !Participates(*b, ~0u)) continue;
    ContactPair pair = PairOf(*a, *b);
    pair.seenByA = Describe(k, *pair.a.GetEvenIfDying(), *pair.b.GetEvenIfDying());
    now.push_back(pair);
  }
  SortUnique(now);  // the first contact of each pair describes it
  Advance(solids_, std::move(now), true);
}

// Callbacks may disable, destroy or create colliders at any point; every delivery checks the pair
// is still live.
void Physics::Advance(Pairs& live, Pairs now, bool solid) {
  Pairs ended;
  std::vector<uint64_t> keys;  // pairs with a side not yet told of the enter
  auto n = now.begin();
  for (const ContactPair& p : live) {
    for (; n != now.end() && n->key < p.key; ++n) {
      keys.push_back(n->key);
      if (!solid) CountPair(*n, 1);
    }
    if (n == now.end() || n->key != p.key) {
      ended.push_back(p);
      if (!solid) CountPair(p, -1);
      continue;
    }
    // The new list starts with both sides untold; carrying the flags over prevents a second enter
    // for a pair that goes on.
    n->enteredA = p.enteredA;
    n->enteredB = p.enteredB;
    if (!(p.enteredA && p.enteredB)) keys.push_back(n->key);
    ++n;
  }
  for (; n != now.end(); ++n) {
    keys.push_back(n->key);
    if (!solid) CountPair(*n, 1);
  }
  // After the step the velocities are those following the impact, so a pair not yet fully told
  // takes the description recorded when its contact began.
  if (solid && !begun_.empty())
    for (ContactPair& pair : now)
      if (auto b = begun_.find(pair.key); b != begun_.end() && !(pair.enteredA && pair.enteredB))
        pair.seenByA = b->second;
  // Replaced before the first callback, so that a collider leaving during one is removed from the
  // current list by EndContactsOf.
  live = std::move(now);

  NotifyExits(ended, solid);
  if (!solid) {
    // The stays are due wherever they may be heard, as the exits left the structure.
    FindHearers();
    std::vector<uint64_t> due;
    // Both inputs are in key order, so enters and stays go out in one sorted pass without a key
    // appearing twice.
    std::set_union(keys.begin(), keys.end(), hearers_.begin(), hearers_.end(),
                   std::back_inserter(due));
    keys = std::move(due);
  }
  Deliver(live, std::move(keys), solid);
}

// Lists the trigger pairs in which either entity has a stay hook, so that silent pairs cost
// nothing per step. The keys come out sorted because triggers_ is.
void Physics::FindHearers() {
  for (Collider* c : colliders_) c->hearsStays_ = Hears(c->entity(), component_types::kTriggerStay);
  hearers_.clear();
  for (const ContactPair& p : triggers_) {
    Collider* a = p.a.GetEvenIfDying();
    Collider* b = p.b.GetEvenIfDying();
    if (a && b && (a->hearsStays_ || b->hearsStays_)) hearers_.push_back(p.key);
  }
  hearersVersion_ = world_.structureVersion();
}

// `keys` is taken by value because it is replaced when a callback changes the structure.
void Physics::Deliver(Pairs& live, std::vector<uint64_t> keys, bool solid) {
  for (size_t i = 0; i < keys.size(); ++i) {
    const uint64_t key = keys[i];
    for (int side = 0; side < 2; ++side) {
      // Looked up again for each side, since the callback for the first side may have ended the
      // pair or moved the vector's contents.
      ContactPair* p = FindKey(live, key);
      if (!p) break;
      Collider* a = p->a.GetEvenIfDying();
      Collider* b = p->b.GetEvenIfDying();
      if (!a || !b) break;
      bool& entered = side == 0 ? p->enteredA : p->enteredB;
      // A copy, because p may dangle as soon as a callback runs.
      Collision seen = side == 0 ? p->seenByA : Flipped(p->seenByA);
      Phase phase = entered ? Phase::Stay : Phase::Enter;
      // Lasting solid contacts send nothing; stays exist for triggers alone.
      if (phase == Phase::Stay && solid) continue;
      // Set before the callback: if that ends the pair, NotifyExits must already see that this
      // side was told of the enter.
      entered = true;
      if (side == 0)
        Notify(phase, solid, *a, *b, seen);
      else
        Notify(phase, solid, *b, *a, seen);
    }
    if (solid || hearersVersion_ == world_.structureVersion()) continue;
    // A callback added or removed components: the stays still due are found anew.
    FindHearers();
    std::vector<uint64_t> rest;
    auto later = [key](const std::vector<uint64_t>& v) {
      return std::upper_bound(v.begin(), v.end(), key);
    };
    // Just keys above the current one remain, from the old list and the fresh one, so no pair is
    // served twice in this pass.
    std::set_union(later(keys), keys.cend(), later(hearers_), hearers_.cend(),
                   std::back_inserter(rest));
    keys = std::move(rest);
    // The ++i of the loop wraps this round to 0, the start of the new list.
    i = static_cast<size_t>(-1);
  }
}

void Physics::NotifyExits(const std::vector<ContactPair>& ended, bool solid) {
  for (const ContactPair& p : ended) {
    Collider* a = p.a.GetEvenIfDying();
    Collider* b = p.b.GetEvenIfDying();
    if (!a || !b) continue;
    // An exit goes only to a side that was told of the enter, so the two always come in pairs.
    if (p.enteredA) Notify(Phase::Exit, solid, *a, *b, p.seenByA);
    if (p.enteredB) Notify(Phase::Exit, solid, *b, *a, Flipped(p.seenByA));
  }
}

void Physics::Notify(Phase phase, bool solid, Collider& self, Collider& other,
                     const Collision& seen) {
  // An exit arising inside a callback waits until that delivery is over. Otherwise some components
  // could get the exit of a pair before its enter has reached them.
  if (phase == Phase::Exit && notifying_ > 0) {
    pendingExits_.push_back({&self, &other, solid, seen});
    return;
  }
  using namespace component_types;
  // Solid contacts have no stay hook; Deliver holds those back before they get here.
  const unsigned char hook = solid ? (phase == Phase::Enter ? kCollisionEnter : kCollisionExit)
                             : phase == Phase::Enter ? kTriggerEnter
                             : phase == Phase::Stay  ? kTriggerStay
                                                     : kTriggerExit;
  if (!Hears(self.entity(), hook)) return;  // nothing there to call
  Collision c = seen;
  // The pointers come from the arguments, so the description just has to supply point, normal and
  // velocity.
  c.collider = &other;
  c.ownCollider = &self;
  ++notifying_;
  ForEachLiveComponent(self.entity(), [&](Component& k) {
    if (solid) {
      if (phase == Phase::Enter) k.OnCollisionEnter(c);
      if (phase == Phase::Exit) k.OnCollisionExit(c);
      return;
    }
    if (phase == Phase::Enter) k.OnTriggerEnter(other);
    if (phase == Phase::Stay) k.OnTriggerStay(other);
    if (phase == Phase::Exit) k.OnTriggerExit(other);
  });
  // Only the outermost delivery works through the waiting exits.
  if (--notifying_ > 0) return;
  while (!pendingExits_.empty()) {
    PendingExit e = pendingExits_.front();
    // Removed before it is delivered, because the nested Notify works on the same queue and would
    // send it again.
    pendingExits_.erase(pendingExits_.begin());
    Collider* a = e.self.GetEvenIfDying();
    Collider* b = e.other.GetEvenIfDying();
    if (a && b) Notify(Phase::Exit, e.solid, *a, *b, e.seen);
  }
}

void Physics::EndContactsOf(Collider& collider) {
  const uint64_t serial = collider.serial();
  for (Pairs* live : {&triggers_, &solids_}) {
    const bool solid = live == &solids_;
    Pairs ended;
    auto kept = live->begin();
    // Kept pairs are moved forward in place, which preserves their order by key.
    for (ContactPair& p : *live) {
      if (p.serialA == serial || p.serialB == serial) {
        if (!solid) CountPair(p, -1);
        ended.push_back(std::move(p));
      } else {
        *kept++ = std::move(p);
      }
    }
    // The list is whole again before NotifyExits runs callbacks that may use or change it.
    live->erase(kept, live->end());
    // Makes the next TriggersChanged ask for a full search, as the list was altered outside of
    // Advance.
    if (!solid && !ended.empty()) pairsCut_ = true;
    NotifyExits(ended, solid);
  }
}

// --- queries ---

void Physics::SortTopMost(std::vector<Collider*>& colliders) const {
  struct Key {
    Collider* c;
    int order;
    float z;
  };
  // Sort values are fetched once per collider rather than in every comparison.
  std::vector<Key> keys;
  for (Collider* c : colliders) {
    auto* d = c->entity().Get<Drawable>();
    keys.push_back({c, d ? d->sortingOrder : 0, c->transform().position().z});
  }
  // Higher sorting order first, then smaller z, then the higher serial. As serials differ, the
  // result does not depend on the order in which Box2D found the colliders.
  std::stable_sort(keys.begin(), keys.end(), [](const Key& x, const Key& y) {
    if (x.order != y.order) return x.order > y.order;
    if (x.z != y.z) return x.z < y.z;
    return x.c->serial() > y.c->serial();
  });
  for (size_t i = 0; i < keys.size(); ++i) colliders[i] = keys[i].c;
}

std::vector<Collider*> Physics::OverlapPointAll(Vec2 p, unsigned layerMask) {
  if (!Finite(p)) return {};
  SyncTransforms();
  return OverlapPointAllSynced(p, layerMask);
}

// Expects SyncTransforms to have run, which lets RayCastAll reuse it without a second sync.
std::vector<Collider*> Physics::OverlapPointAllSynced(Vec2 p, unsigned layerMask) {
  std::vector<Collider*> out;
  b2AABB box;
  // The tiny box just gathers candidates; TestPoint below decides with the exact point.
  box.lowerBound = {p.x - 1e-4f, p.y - 1e-4f};
  box.upperBound = {p.x + 1e-4f, p.y + 1e-4f};
  Query(*b2_, box, [&](b2Fixture* f) {
    Collider* c = ColliderOf(f);
    if (!Participates(*c, layerMask) || (c->isTrigger() && !queriesHitTriggers)) return true;
    // A collider made of several pieces can contain the point more than once but is listed a
    // single time.
    if (f->TestPoint(B2(p)) && std::find(out.begin(), out.end(), c) == out.end()) out.push_back(c);
    return true;
  });
  SortTopMost(out);
  return out;
}

Collider* Physics::OverlapPoint(Vec2 p, unsigned layerMask) {
  auto all = OverlapPointAll(p, layerMask);
  return all.empty() ? nullptr : all.front();
}

Collider* Physics::OverlapPoint(World& world, Vec2 p, unsigned layerMask) {
  Physics* physics = world.Find<Physics>();
  return physics ? physics->OverlapPoint(p, layerMask) : nullptr;
}

std::vector<Collider*> Physics::OverlapPointAll(World& world, Vec2 p, unsigned layerMask) {
  Physics* physics = world.Find<Physics>();
  return physics ? physics->OverlapPointAll(p, layerMask) : std::vector<Collider*>{};
}

// Returns the stored hits of an identical cast, or null. A remembered cast that hit nothing gives
// a pointer to an empty list, which is why the result is not a plain vector.
const std::vector<RayHit>* Physics::RememberedRay(Vec2 origin, Vec2 direction, float distance,
                                                  unsigned layerMask) {
  // Layers are compared one by one because a changed layer may leave both counters as they are.
  bool same = rayChanges_ == changes_ && rayStructure_ == world_.structureVersion() &&
              rayLayers_.size() == colliders_.size();
  for (size_t i = 0; same && i < colliders_.size(); ++i)
    same = rayLayers_[i] == colliders_[i]->layer();
  if (!same) {
    rays_.clear();
    rayChanges_ = changes_;
    rayStructure_ = world_.structureVersion();
    rayLayers_.resize(colliders_.size());
    for (size_t i = 0; i < colliders_.size(); ++i) rayLayers_[i] = colliders_[i]->layer();
    return nullptr;
  }
  for (const RememberedRayCast& r : rays_)
    if (r.origin == origin && r.direction == direction && r.distance == distance &&
        r.layerMask == layerMask && r.hitTriggers == queriesHitTriggers)
      return &r.hits;
  return nullptr;
}

// Colliders containing the origin come first, topmost first and at distance 0; those the ray
// enters later follow by distance, one hit per collider.
std::vector<RayHit> Physics::RayCastAll(Vec2 origin, Vec2 direction, float distance,
                                        unsigned layerMask) {
  std::vector<RayHit> hits;
  if (!Finite(origin) || !Finite(direction) || std::isnan(distance)) return hits;
  // Comes before the lookup, because pending transform changes can make the remembered casts
  // outdated.
  SyncTransforms();
  if (const std::vector<RayHit>* known = RememberedRay(origin, direction, distance, layerMask))
    return *known;
  Vec2 d = direction.Normalized();
  for (Collider* c : OverlapPointAllSynced(origin, layerMask)) hits.push_back({c, origin, -d, 0});
  // A negative distance becomes 0 and leaves just the colliders around the origin; an infinite one
  // is cut to kFarthestRay so that the end point stays finite.
  float length = std::min(std::max(distance, 0.0f), kFarthestRay);
  size_t inside = hits.size();
  // Box2D needs a ray with some length, so a zero direction or distance skips the cast.
  if (d != Vec2{} && length > 0)
    Ray(*b2_, B2(origin), B2(origin + d * length),
        [&](b2Fixture* f, const b2Vec2& point, const b2Vec2& normal, float fraction) {
          Collider* c = ColliderOf(f);
          if (!Participates(*c, layerMask) || (c->isTrigger() && !queriesHitTriggers)) return -1.0f;
          // Box2D reports a fraction of the ray: 0.25 on a length of 8 is a distance of 2.
          RayHit hit{c, V(point), V(normal), fraction * length};
          // Fixtures arrive in no particular order, so the nearest hit per collider is kept. One
          // containing the origin stays at 0, since nothing is nearer.
          auto same =
              std::find_if(hits.begin(), hits.end(), [c](auto& h) { return h.collider == c; });
          if (same == hits.end())
            hits.push_back(hit);
          else if (hit.distance < same->distance)
            *same = hit;
          // Keeps the ray at full length; returning the fraction would lose colliders farther
          // away.
          return 1.0f;
        });
  // The leading entries keep their topmost-first order and are left out of the sort.
  std::stable_sort(hits.begin() + static_cast<long>(inside), hits.end(),
                   [](const RayHit& x, const RayHit& y) { return x.distance < y.distance; });
  // Colliders the origin is inside of are ordered by their drawing, which may change unseen.
  constexpr size_t kRemembered = 4;
  // With at most one collider around the origin there is no drawing order that could go stale.
  if (inside < 2) {
    RememberedRayCast r{origin, direction, distance, layerMask, queriesHitTriggers, hits};
    if (rays_.size() < kRemembered) {
      rays_.push_back(std::move(r));
    } else {
      // Once the memory is full, slots are overwritten in turn: 0, 1, 2, 3, then 0 again.
      rays_[nextRay_] = std::move(r);
      nextRay_ = (nextRay_ + 1) % kRemembered;
    }
  }
  return hits;
}

RayHit Physics::RayCast(Vec2 origin, Vec2 direction, float distance, unsigned layerMask) {
  auto hits = RayCastAll(origin, direction, distance, layerMask);
  return hits.empty() ? RayHit{} : hits.front();
}

}  // namespace engine
