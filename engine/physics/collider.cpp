#include "engine/physics/collider.hpp"

#include <box2d/box2d.h>

#include <atomic>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"
#include "engine/physics/physics.hpp"

namespace engine {
namespace {

uint64_t NextSerial() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

ColliderMaterial MaterialOf(const auto& s) {
  return {.isTrigger = s.isTrigger,
          .enabled = s.enabled,
          .friction = s.friction,
          .bounciness = s.bounciness};
}

}  // namespace

Collider::Collider() : serial_(NextSerial()) {}

// The copy gets its own serial and starts with no fixtures or host, so it has to join physics by
// itself. A fit still pending stays pending in the copy.
Collider::Collider(const Collider& other)
    : Component(other),
      offset_(other.offset_),
      material_(other.material_),
      serial_(NextSerial()),
      fitPending_(other.fitPending_) {}

Collider::~Collider() = default;

void Collider::Configure(ColliderMaterial material, Vec2 offset, bool fitsBounds) {
  material_ = material;
  offset_ = offset;
  fitPending_ = fitsBounds;
  if (!material.enabled) SetEnabled(false);
}

void Collider::OnEnable() { world().Get<Physics>().Join(*this); }

void Collider::MarkChanged() { changed_ = true; }

void Collider::SetTrigger(bool trigger) {
  if (trigger == material_.isTrigger) return;
  material_.isTrigger = trigger;
  MarkChanged();
}

// Box2D mixes friction into a contact when the contact forms, so contacts that already exist keep
// their old value; the same holds for bounciness.
void Collider::SetFriction(float friction) {
  material_.friction = friction;
  for (b2Fixture* f : fixtures_) f->SetFriction(friction);
}

void Collider::SetBounciness(float bounciness) {
  material_.bounciness = bounciness;
  for (b2Fixture* f : fixtures_) f->SetRestitution(bounciness);
}

void Collider::SetOffset(Vec2 offset) {
  offset_ = offset;
  MarkChanged();
}

int Collider::layer() const { return entity().layer; }

Body* Collider::attachedBody() const { return host_; }

bool Collider::OverlapPoint(Vec2 world) const {
  // Brings the fixtures up to date with a transform moved since the last sync, so the test uses
  // the current pose.
  if (joined_) this->world().Get<Physics>().SyncTransforms();
  for (b2Fixture* f : fixtures_)
    if (f->TestPoint({world.x, world.y})) return true;
  return false;
}

bool Collider::TryFit() {
  for (auto& c : entity().components()) {
    auto* drawn = c->As<Bounded>();
    if (!drawn || c->destroying()) continue;
    Bounds b = drawn->LocalBounds();
    if (b.empty()) continue;
    FitTo(b);
    fitPending_ = false;
    changed_ = true;
    return true;
  }
  return false;
}

// --- BoxCollider ---

BoxCollider::BoxCollider(BoxColliderSettings s) : size_(s.size) {
  // Both sides must be zero: 0 x 2 is taken as given, not as a request to fit.
  bool fits = s.size.x == 0 && s.size.y == 0;
  if (fits) size_ = {1, 1};
  Configure(MaterialOf(s), s.offset, fits);
}

void BoxCollider::SetSize(Vec2 size) {
  size_ = size;
  MarkChanged();
}

void BoxCollider::Shapes(std::vector<LocalShape>& out) const {
  Vec2 h{std::fabs(size_.x) / 2, std::fabs(size_.y) / 2};
  Vec2 o = offset_;
  out.push_back({.points = {o + Vec2{-h.x, -h.y}, o + Vec2{h.x, -h.y}, o + Vec2{h.x, h.y},
                            o + Vec2{-h.x, h.y}}});
}

void BoxCollider::FitTo(Bounds b) {
  size_ = b.size;
  // Centre (0, 0.5) and offset (0.1, 0) give (0.1, 0.5). A second call would add the centre again,
  // so TryFit clears fitPending_ after the first.
  offset_ = b.center + offset_;
}

// --- CircleCollider ---

CircleCollider::CircleCollider(CircleColliderSettings s) : radius_(s.radius) {
  bool fits = s.radius == 0;
  if (fits) radius_ = 0.5f;
  Configure(MaterialOf(s), s.offset, fits);
}

void CircleCollider::SetRadius(float radius) {
  radius_ = radius;
  MarkChanged();
}

void CircleCollider::Shapes(std::vector<LocalShape>& out) const {
  out.push_back({.circle = true, .center = offset_, .radius = std::fabs(radius_), .points = {}});
}

void CircleCollider::FitTo(Bounds b) {
  // Bounds of 3 x 2 give 1.5: the circle spans the longer side, but the corners of the bounds
  // stick out.
  radius_ = std::max(b.size.x, b.size.y) / 2;
  offset_ = b.center + offset_;
}

// --- PolygonCollider ---

PolygonCollider::PolygonCollider(PolygonColliderSettings s) : points_(std::move(s.points)) {
  // Asks points_, not s.points, which has already been moved from.
  bool fits = points_.empty();
  if (fits) points_ = {{-0.5f, -0.5f}, {0.5f, -0.5f}, {0.5f, 0.5f}, {-0.5f, 0.5f}};
  Configure(MaterialOf(s), s.offset, fits);
}

void PolygonCollider::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  MarkChanged();
}

void PolygonCollider::Shapes(std::vector<LocalShape>& out) const {
  LocalShape shape;
  for (Vec2 p : points_) shape.points.push_back(p + offset_);
  out.push_back(std::move(shape));
}

void PolygonCollider::FitTo(Bounds b) {
  Vec2 h = b.size / 2, c = b.center;
  // The centre goes into the points and offset_ stays as it was, since Shapes adds it to each
  // point.
  points_ = {c + Vec2{-h.x, -h.y}, c + Vec2{h.x, -h.y}, c + Vec2{h.x, h.y}, c + Vec2{-h.x, h.y}};
}

}  // namespace engine
