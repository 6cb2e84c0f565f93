/*
 * Checks placement through chains of parents, the matrices built for it, and the memo that tells
 * whether a placement has changed. Expected points are worked out by hand, while the directly
 * built matrices are compared with the plain product of their parts. Reparenting, lookup by path
 * and sibling order are tested on small trees made in a fresh world.
 */
#include "engine/core/transform.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"

namespace {
using engine::Vec3;

// Compares within a tolerance on each axis, as turns go through sines and cosines that are not
// exact in floats.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

// The child's local (1, 0, 0) is scaled by the parent to (2, 0, 0), turned by 90 degrees to (0, 2,
// 0), then moved by the parent's position to (1, 2, 0).
TEST(Transform, WorldPlacementThroughParents) {
  engine::World world;
  auto& p =
      world.Create({.name = "p", .position = {1, 0, 0}, .euler = {0, 0, 90}, .scale = {2, 2, 1}});
  auto& c = world.Create({.name = "c", .parent = &p.transform(), .position = {1, 0, 0}});
  ExpectNear(c.transform().position(), {1, 2, 0});
  // Takes a world position and solves for the local one: (-1, 0, 0) from the parent, turned back
  // and halved, gives a local (0, 0.5, 0).
  c.transform().SetPosition({0, 0, 0});
  ExpectNear(c.transform().position(), {0, 0, 0});
  // In the parent's space the point is (1, 0, 0); taking away the child's local (0, 0.5, 0) leaves
  // (1, -0.5, 0).
  ExpectNear(c.transform().InverseTransformPoint({1, 2, 0}), {1, -0.5f, 0});
}

TEST(Transform, SetParentKeepsWorldOrLocal) {
  engine::World world;
  auto& p = world.Create({.name = "p", .position = {5, 5, 0}, .euler = {0, 0, 30}});
  auto& a = world.Create({.name = "a", .position = {1, 1, 0}, .euler = {0, 0, 10}});
  auto& b = world.Create({.name = "b", .position = {1, 1, 0}});
  // With true the local values are recomputed so that the object stays where it was in the world;
  // with false, as for b below, they are kept and the object moves with its new parent.
  a.transform().SetParent(&p.transform(), true);
  ExpectNear(a.transform().position(), {1, 1, 0});
  EXPECT_NEAR(a.transform().eulerAngles().z, 10, 1e-4);
  b.transform().SetParent(&p.transform(), false);
  ExpectNear(b.transform().localPosition, {1, 1, 0});
  EXPECT_EQ(p.transform().childCount(), 2);
  EXPECT_EQ(world.Roots().size(), 1u);
  // b was attached after a, so it has to move ahead of a to become child 0.
  b.transform().SetAsFirstSibling();
  EXPECT_EQ(p.transform().child(0), &b.transform());
  p.transform().SetParent(&b.transform());  // would be a cycle: ignored
  EXPECT_EQ(p.transform().parent(), nullptr);
}

TEST(Transform, TurnAboutVerticalAxisSquashesWidth) {
  engine::World world;
  auto& e = world.Create({.name = "e", .euler = {0, 60, 0}});
  // The x axis keeps half its length across the view and the rest goes into depth; the y axis,
  // about which it turns, is unchanged.
  Vec3 right = e.transform().WorldMatrix().Direction({1, 0, 0});
  EXPECT_NEAR(right.x, 0.5f, 1e-4);  // cos 60
  Vec3 up = e.transform().WorldMatrix().Direction({0, 1, 0});
  EXPECT_NEAR(up.y, 1.0f, 1e-4);
}

TEST(Transform, FindByPath) {
  engine::World world;
  auto& a = world.Create("A");
  auto& b = world.Create("B", &a.transform());
  auto& c = world.Create("C", &b.transform());
  // A transform's search starts at its direct children and goes down one name per part, so "C"
  // alone is not found two levels below. The world's search accepts "B/C" although B is not a
  // root.
  EXPECT_EQ(a.transform().Find("B/C"), &c.transform());
  EXPECT_EQ(a.transform().Find("C"), nullptr);
  EXPECT_EQ(world.Find("B/C"), &c);
  EXPECT_EQ(c.Path(), "A/B/C");
}

}  // namespace

// The direct build of a turn about z gives the very values of the product of its three matrices.
TEST(Transform, LocalMatrixOfAFlatTurnEqualsTheProduct) {
  struct Case {
    Vec3 position, euler, scale;
  };
  const Case cases[] = {{{1, 2, 3}, {0, 0, 0}, {1, 1, 1}},
                        {{-4, 0.5f, 0}, {0, 0, 90}, {2, 3, 1}},
                        {{0, 0, 0}, {0, 0, -33.3f}, {-1, 0.5f, 1}},
                        {{0.1f, 0, 0}, {0, 0, 200}, {0, 1, 1}},
                        {{0, 1, 0}, {10, 0, 30}, {1, 2, 1}}};  // a tilt takes the product
  for (const Case& c : cases) {
    engine::Mat4 direct = engine::Mat4::TRS(c.position, c.euler, c.scale);
    // Read from right to left: scale first, then turn, then move.
    engine::Mat4 product = engine::Mat4::Translate(c.position) * engine::Mat4::Rotate(c.euler) *
                           engine::Mat4::Scale(c.scale);
    for (int i = 0; i < 16; ++i)
      EXPECT_FLOAT_EQ(direct.m[i], product.m[i]) << c.euler.z << " " << i;
  }
}

// A pose step built directly is the product of its four matrices, alone or after another step.
TEST(DrawnPose, StepsEqualTheProductOfTheirMatrices) {
  using engine::Mat4;
  // Brings the pivot to the origin, scales and turns there, then moves back with the offset added.
  // With pivot y -0.5 and scale y 1.035, the point at y -0.5 stays and the one at 0.5 goes to
  // 0.535.
  auto product = [](const engine::PoseStep& s) {
    return Mat4::Translate({s.pivot.x + s.offset.x, s.pivot.y + s.offset.y, 0}) *
           Mat4::Rotate({0, 0, s.angle}) * Mat4::Scale({s.scale.x, s.scale.y, 1}) *
           Mat4::Translate({-s.pivot.x, -s.pivot.y, 0});
  };
  const engine::PoseStep steps[] = {
      {.offset = {0, 0.3f}},
      {.scale = {0.98f, 1.035f}, .pivot = {0, -0.5f}},
      {.angle = 4, .pivot = {0.2f, -0.6f}},
      {.offset = {0.09f, 0}, .angle = -3, .scale = {1.1f, 0.9f}, .pivot = {-0.1f, 0.4f}},
  };
  // Takes the steps in both orders and each with itself, since matrix products depend on the
  // order.
  for (const auto& first : steps)
    for (const auto& second : steps) {
      engine::DrawnPose pose;
      pose.Add(first);
      // Copied here because the next Add changes the pose's matrix in place.
      Mat4 once = pose.matrix;
      pose.Add(second);
      // A later step multiplies on the right, so it acts on points before the earlier one does.
      Mat4 one = product(first), both = product(first) * product(second);
      for (int i = 0; i < 16; ++i) {
        // The first step must match bit for bit; after the second, rounding may differ a little.
        EXPECT_EQ(once.m[i], one.m[i]) << i;
        EXPECT_NEAR(pose.matrix.m[i], both.m[i], 1e-6f) << i;
      }
      // Lift sums the bare offsets: pivots, turns and scales add nothing to it.
      EXPECT_FLOAT_EQ(pose.lift.y, first.offset.y + second.offset.y);
      EXPECT_FALSE(pose.still);
    }
}

// A remembered placement stays the same until anything along the chain of parents moves, turns,
// scales or changes.
TEST(PlacementMemo, NoticesEveryChangeAlongTheChain) {
  struct Case {
    const char* change;
    void (*apply)(engine::World&, engine::Entity& parent, engine::Entity& child);
    bool same;
  };
  const Case cases[] = {
      {"nothing", [](engine::World&, engine::Entity&, engine::Entity&) {}, true},
      {"child moved",
       [](engine::World&, engine::Entity&, engine::Entity& c) {
         // The smallest of the changes here: the memo has no tolerance that would let slow drift
         // go unnoticed.
         c.transform().localPosition.y += 1e-6f;
       },
       false},
      {"parent turned",
       [](engine::World&, engine::Entity& p, engine::Entity&) { p.transform().localEuler.z = 5; },
       false},
      {"parent scaled",
       [](engine::World&, engine::Entity& p, engine::Entity&) { p.transform().localScale.x = 2; },
       false},
      {"child re-parented",
       [](engine::World& w, engine::Entity&, engine::Entity& c) {
         // The local values are kept, so the memo can learn of this only from the chain of parents
         // itself.
         c.transform().SetParent(&w.Create("Other").transform(), false);
       },
       false},
      {"child made a root",
       [](engine::World&, engine::Entity&, engine::Entity& c) {
         c.transform().SetParent(nullptr, false);
       },
       false},
  };
  for (const Case& c : cases) {
    engine::World world;
    auto& parent = world.Create({.name = "Parent", .position = {1, 2, 0}});
    auto& child = world.Create({.name = "Child", .parent = &parent.transform()});
    engine::PlacementMemo memo;
    // A memo that has remembered nothing matches no placement, so its first user has to compute
    // one.
    EXPECT_FALSE(memo.Same(child.transform()));
    memo.Remember(child.transform());
    c.apply(world, parent, child);
    EXPECT_EQ(memo.Same(child.transform()), c.same) << c.change;
    // Forget brings back that empty state, even in the case where nothing has changed.
    memo.Forget();
    EXPECT_FALSE(memo.Same(child.transform())) << c.change;
  }
}
