#pragma once
// Placement of an entity: local position (world units), Euler angles (degrees; x and y turns
// are drawn as a squash), local scale, and the parent/child hierarchy with sibling order.
#include <string_view>
#include <vector>

#include "engine/core/math.hpp"

namespace engine {

class Entity;

// One drawn-only motion: a move, then a turn and a scale about a pivot, all in the entity's
// local units (degrees counter-clockwise for the turn).
struct PoseStep {
  Vec2 offset{};
  float angle = 0;
  Vec2 scale{1, 1};
  Vec2 pivot{};
};

// A drawn-only displacement applied on top of an entity's local placement (and so to its
// children's drawing too), made of the steps of its pose layers. Idle motion, pop-ins, shakes
// and bounces move what the player sees through it, while positions read by logic, physics,
// markers and scripts stay where they are.
struct DrawnPose {
  Mat4 matrix{};  // the identity while still
  Vec2 lift{};    // the steps' offsets added up: how far the drawing left its place
  bool still = true;
  void Add(const PoseStep& step);
};

class Transform {
 public:
  explicit Transform(Entity& owner) : owner_(&owner) {}
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;

  Entity& entity() const { return *owner_; }
  Transform* parent() const { return parent_; }
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return static_cast<int>(children_.size()); }
  Transform* child(int i) const;
  // Finds a descendant by name or slash-separated path ("Arm/Hand").
  Transform* Find(std::string_view path) const;

  // Re-parents; with keepWorld the world placement is kept, else the local values are.
  void SetParent(Transform* parent, bool keepWorld = true);
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling() { SetSiblingIndex(1 << 30); }
  void SetAsFirstSibling() { SetSiblingIndex(0); }

  Vec3 localPosition{};
  Vec3 localEuler{};
  Vec3 localScale{1, 1, 1};

  // Rewritten every frame by the Poses module while the entity has pose layers.
  DrawnPose pose;

  Mat4 LocalMatrix() const { return Mat4::TRS(localPosition, localEuler, localScale); }
  Mat4 WorldMatrix() const;
  // Where drawables draw: the world matrix with the poses of this entity and its ancestors.
  Mat4 DrawnMatrix() const;
  Vec3 position() const { return WorldMatrix().Translation(); }
  void SetPosition(Vec3 world);
  // World rotation about z (degrees); x and y are taken as the sum along the chain.
  Vec3 eulerAngles() const;
  void SetEulerAngles(Vec3 world);
  Vec3 lossyScale() const;
  Vec3 TransformPoint(Vec3 local) const { return WorldMatrix().Point(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return WorldMatrix().Inverse().Point(world); }
  Vec2 Up() const;
  Vec2 Right() const;

 private:
  friend class Entity;
  friend class World;
  Entity* owner_;
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;
};

// The local placements along a transform's chain of parents, so that a world placement that has
// not changed is told without working it out again.
class PlacementMemo {
 public:
  // True when the chain, and every placement on it, are as last remembered.
  bool Same(const Transform& t) const {
    const Link* l = links_.data();
    const Link* end = l + links_.size();
    for (const Transform* at = &t; at; at = at->parent(), ++l)
      if (l == end || l->transform != at || !(l->position == at->localPosition) ||
          !(l->euler == at->localEuler) || !(l->scale == at->localScale))
        return false;
    return l == end;
  }
  void Remember(const Transform& t);
  void Forget() { links_.clear(); }

 private:
  struct Link {
    const Transform* transform;
    Vec3 position, euler, scale;
  };
  std::vector<Link> links_;
};

}  // namespace engine
