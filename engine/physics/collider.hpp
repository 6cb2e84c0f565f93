#pragma once
// Shapes that take part in physics. A collider is part of the nearest Body on its entity or its
// ancestors (the one present when the collider joins); one without a Body is static in the
// physics world but follows its transform (drags, tweens, parents). Shapes are given in local units
// of the entity and follow its world scale and rotation. A trigger takes no part in solid contacts;
// it reports overlaps through OnTriggerEnter/Stay/Exit instead. The layer is the entity's layer.
//
// A size (radius, points) left at zero fits the entity's drawn bounds: those of its first
// component implementing Bounded (sprites, texts). When nothing is drawn yet, a 1 x 1 box
// stands in and the fit is retried every fixed step until something is.
#include <cstdint>
#include <vector>

#include "engine/core/component.hpp"
#include "engine/core/math.hpp"
#include "engine/core/transform.hpp"
#include "engine/core/visual.hpp"

class b2Body;
class b2Fixture;

namespace engine {

class Body;

// Settings every collider shares.
struct ColliderMaterial {
  bool isTrigger = false;
  bool enabled = true;
  float friction = 0.4f;
  float bounciness = 0;  // 0 no bounce, 1 fully elastic
};

// One convex piece (or circle) of a collider, in local units of its entity.
struct LocalShape {
  bool circle = false;
  Vec2 center{};  // circles
  float radius = 0;
  std::vector<Vec2> points;  // polygons, any winding
};

class Collider : public Component {
 public:
  Collider(const Collider& other);
  ~Collider() override;

  bool isTrigger() const { return material_.isTrigger; }
  void SetTrigger(bool trigger);
  float friction() const { return material_.friction; }
  void SetFriction(float friction);
  float bounciness() const { return material_.bounciness; }
  void SetBounciness(float bounciness);
  Vec2 offset() const { return offset_; }
  void SetOffset(Vec2 offset);
  int layer() const;

  // The Body this collider is part of, or null when it is static.
  Body* attachedBody() const;
  // True when the world point lies inside this collider where it stands now.
  bool OverlapPoint(Vec2 world) const;
  // True while the collider takes part in the physics world.
  bool simulated() const { return !fixtures_.empty(); }
  // Order of creation, newest highest; breaks ties between overlapping colliders.
  uint64_t serial() const { return serial_; }

  // Joins the physics world. A subclass overriding this must call it.
  void OnEnable() override;

 protected:
  Collider();
  // Called once by each subclass constructor.
  void Configure(ColliderMaterial material, Vec2 offset, bool fitsBounds);
  // The pieces of this collider, offset included.
  virtual void Shapes(std::vector<LocalShape>& out) const = 0;
  // Adopts the drawn bounds as its size.
  virtual void FitTo(Bounds bounds) = 0;
  // Size changed: rebuilds the shape before the next step or query.
  void MarkChanged();
  Vec2 offset_{};

 private:
  friend class Physics;
  bool TryFit();

  ColliderMaterial material_;
  uint64_t serial_;
  bool fitPending_ = false;
  bool changed_ = false;
  bool joined_ = false;        // registered with the physics module
  int triggerPairs_ = 0;       // live trigger pairs it is a side of
  bool hearsStays_ = true;     // a component of its entity may hear OnTriggerStay (see Physics)
  b2Body* ownBody_ = nullptr;  // a static body of its own when there is no Body
  Body* host_ = nullptr;
  std::vector<b2Fixture*> fixtures_;
  // Local-to-body map (2x2 then translation) the fixtures were built with.
  float shapeMatrix_[6] = {1, 0, 0, 1, 0, 0};
  Vec2 syncedPosition_{};  // pose of ownBody_ last taken from the transform
  float syncedAngle_ = 0;
  PlacementMemo synced_;  // the placement the simulation last matched; forgotten on a rebuild
};

struct BoxColliderSettings {
  Vec2 size{};    // local units; zero fits the drawn bounds
  Vec2 offset{};  // from the entity's origin (from the centre of the bounds when fitted)
  bool isTrigger = false;
  bool enabled = true;
  float friction = 0.4f;
  float bounciness = 0;
};

class BoxCollider : public Copyable<BoxCollider, Collider> {
 public:
  explicit BoxCollider(BoxColliderSettings settings = {});
  Vec2 size() const { return size_; }
  void SetSize(Vec2 size);

 protected:
  void Shapes(std::vector<LocalShape>& out) const override;
  void FitTo(Bounds bounds) override;

 private:
  Vec2 size_;
};

struct CircleColliderSettings {
  float radius = 0;  // local units; zero fits the drawn bounds (half their larger side)
  Vec2 offset{};
  bool isTrigger = false;
  bool enabled = true;
  float friction = 0.4f;
  float bounciness = 0;
};

class CircleCollider : public Copyable<CircleCollider, Collider> {
 public:
  explicit CircleCollider(CircleColliderSettings settings = {});
  float radius() const { return radius_; }
  void SetRadius(float radius);

 protected:
  void Shapes(std::vector<LocalShape>& out) const override;
  void FitTo(Bounds bounds) override;

 private:
  float radius_;
};

struct PolygonColliderSettings {
  // One simple polygon (convex or not), local units, any winding; empty fits the drawn bounds.
  std::vector<Vec2> points;
  Vec2 offset{};
  bool isTrigger = false;
  bool enabled = true;
  float friction = 0.4f;
  float bounciness = 0;
};

class PolygonCollider : public Copyable<PolygonCollider, Collider> {
 public:
  explicit PolygonCollider(PolygonColliderSettings settings = {});
  const std::vector<Vec2>& points() const { return points_; }
  void SetPoints(std::vector<Vec2> points);

 protected:
  void Shapes(std::vector<LocalShape>& out) const override;
  void FitTo(Bounds bounds) override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace engine
