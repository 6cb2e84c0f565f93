/*
 * Works out where entities stand and are drawn by walking the chain of parents on each call, so a
 * change to a parent's local values shows in its descendants at once. Logic and drawing take
 * separate paths: WorldMatrix uses the local placements alone, while DrawnMatrix adds each
 * entity's pose. Sibling order lives in the parent's child list or, for a root, in the world's
 * root list; re-parenting and reordering edit the right one and tell the world that its structure
 * changed.
 */
#include "engine/core/transform.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.hpp"
#include "engine/core/world.hpp"

namespace engine {

// Stores the links from t up to its root, the order in which Same walks them.
void PlacementMemo::Remember(const Transform& t) {
  links_.clear();
  for (const Transform* at = &t; at; at = at->parent())
    links_.push_back({at, at->localPosition, at->localEuler, at->localScale});
}

Transform* Transform::child(int i) const {
  return (i >= 0 && i < childCount()) ? children_[static_cast<size_t>(i)] : nullptr;
}

// Takes the first match at each level and does not go back: with two children named A, only the
// second holding B, "A/B" gives null. An empty path gives this transform itself.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (!c->entity().destroying() && c->entity().name == part) {
        next = c;
        break;
      }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

Mat4 Transform::WorldMatrix() const {
  return parent_ ? parent_->WorldMatrix() * LocalMatrix() : LocalMatrix();
}

// The step is Translate(pivot + offset) * Rotate(angle) * Scale(scale) * Translate(-pivot), built
// directly with the values that product has. It is a turn, a scale and a move in the plane, so
// only its columns 0, 1 and 3 differ from the identity's, and only they take part in the product
// (which gives the same values as the full product).
void DrawnPose::Add(const PoseStep& s) {
  float c = 1, sn = 0;
  if (s.angle != 0) c = std::cos(s.angle * kDeg2Rad), sn = std::sin(s.angle * kDeg2Rad);
  const float a = c * s.scale.x, b = sn * s.scale.x;
  const float cc = -sn * s.scale.y, d = c * s.scale.y;
  // With scale 2 about pivot (1, 0) and no turn or offset, a is 2 and tx is 2 * -1 + 1 = -1, so
  // the pivot stays put: 2 * 1 - 1 = 1.
  const float tx = a * -s.pivot.x + cc * -s.pivot.y + (s.pivot.x + s.offset.x);
  const float ty = b * -s.pivot.x + d * -s.pivot.y + (s.pivot.y + s.offset.y);
  float* m = matrix.m;
  if (still) {  // a still pose holds the identity
    m[0] = a, m[1] = b, m[4] = cc, m[5] = d, m[12] = tx, m[13] = ty;
  } else {
    for (int row = 0; row < 4; ++row) {
      // Both old values are kept, as column 0 is overwritten before columns 1 and 3 use it.
      const float x = m[row], y = m[4 + row];
      m[row] = x * a + y * b;
      m[4 + row] = x * cc + y * d;
      m[12 + row] = x * tx + y * ty + m[12 + row];
    }
  }
  lift += s.offset;
  still = false;
}

Mat4 Transform::DrawnMatrix() const {
  Mat4 m = parent_ ? parent_->DrawnMatrix() * LocalMatrix() : LocalMatrix();
  return pose.still ? m : m * pose.matrix;
}

void Transform::SetPosition(Vec3 world) {
  localPosition = parent_ ? parent_->WorldMatrix().Inverse().Point(world) : world;
}

// Angles are added without wrapping: 350 under a parent at 20 gives 370.
Vec3 Transform::eulerAngles() const {
  Vec3 e = localEuler;
  for (Transform* p = parent_; p; p = p->parent_) e = e + p->localEuler;
  return e;
}

void Transform::SetEulerAngles(Vec3 world) {
  Vec3 parentEuler = parent_ ? parent_->eulerAngles() : Vec3{};
  localEuler = world - parentEuler;
}

Vec3 Transform::lossyScale() const {
  Vec3 s = localScale;
  for (Transform* p = parent_; p; p = p->parent_)
    s = {s.x * p->localScale.x, s.y * p->localScale.y, s.z * p->localScale.z};
  return s;
}

Vec2 Transform::Up() const { return WorldMatrix().Direction({0, 1, 0}).xy().Normalized(); }
Vec2 Transform::Right() const { return WorldMatrix().Direction({1, 0, 0}).xy().Normalized(); }

void Transform::SetParent(Transform* parent, bool keepWorld) {
  if (parent == parent_) return;
  for (Transform* p = parent; p; p = p->parent_)
    if (p == this) return;  // would make a cycle
  // Taken before the links change, since all three walk the old chain.
  Mat4 world = WorldMatrix();
  Vec3 worldEuler = eulerAngles();
  Vec3 worldScale = lossyScale();
  World& w = owner_->world();
  w.Restructured();
  if (parent_) {
    auto& list = parent_->children_;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
  } else {
    w.roots_.erase(std::remove(w.roots_.begin(), w.roots_.end(), owner_), w.roots_.end());
  }
  parent_ = parent;
  if (parent_)
    parent_->children_.push_back(this);
  else
    w.roots_.push_back(owner_);
  if (keepWorld) {
    // Position and angles are solved against the new parent, so parent_ must already be set here.
    SetPosition(world.Translation());
    SetEulerAngles(worldEuler);
    Vec3 ps = parent_ ? parent_->lossyScale() : Vec3{1, 1, 1};
    // A world scale of 2 under a parent scale of 4 becomes 0.5; under a parent scale of 0 it stays
    // 2, which avoids the division.
    auto div = [](float a, float b) { return b != 0 ? a / b : a; };
    localScale = {div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)};
  }
  owner_->RefreshActiveInTree();
}

int Transform::SiblingIndex() const {
  if (parent_) {
    auto it = std::find(parent_->children_.begin(), parent_->children_.end(), this);
    return static_cast<int>(it - parent_->children_.begin());
  }
  auto& roots = owner_->world().roots_;
  auto it = std::find(roots.begin(), roots.end(), owner_);
  return static_cast<int>(it - roots.begin());
}

void Transform::SetSiblingIndex(int index) {
  owner_->world().Restructured();
  auto move = [index](auto& list, auto item) {
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
    // The index counts places after the item is taken out: moving A to 1 in A B C gives B A C, and
    // a huge index ends up last.
    size_t at = static_cast<size_t>(std::clamp(index, 0, static_cast<int>(list.size())));
    list.insert(list.begin() + static_cast<long>(at), item);
  };
  if (parent_)
    move(parent_->children_, this);
  else
    move(owner_->world().roots_, owner_);
}

}  // namespace engine
