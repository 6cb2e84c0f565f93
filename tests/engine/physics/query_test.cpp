/*
 * Asks a world what a ray or a point meets and compares the answers by entity name. The ray tests
 * share a fixture with three boxes in a row, so the expected distances follow from their near
 * faces. Further tests repeat a query after a change, with and without a fixed step in between, to
 * show that answers follow the world as it is now. The point tests cover which of several
 * overlapping colliders counts as topmost, the filters, and transforms inherited from parents.
 */
#include <gtest/gtest.h>

#include <tuple>

#include "engine/core/world.hpp"
#include "engine/physics/physics.hpp"
#include "physics_test_support.hpp"

namespace {
using namespace engine;
using physicstest::Drawn;
using physicstest::kStep;

// Two boxes on the x axis: "Near" (layer 1) centred at x = 2, "Far" (layer 2) at x = 4, each
// 0.5 wide, and a trigger "Mist" (layer 3) around x = 3.
class RayCastTest : public testing::Test {
 protected:
  void SetUp() override {
    // Far is created before Mist although it lies behind it, so results in creation order would
    // not pass for results in order of distance.
    Add("Near", 2, 1, false);
    Add("Far", 4, 2, false);
    Add("Mist", 3, 3, true);
  }
  void Add(const char* name, float x, int layer, bool trigger) {
    auto& e = world.Create({.name = name, .position = {x, 0, 0}, .layer = layer});
    e.Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}, .isTrigger = trigger});
  }
  // A miss gives an empty string, so hits and misses can go through the same string comparison.
  // The pointer belongs to the entity's name and is valid only as long as that name is.
  const char* NameOf(const RayHit& hit) { return hit ? hit.collider->entity().name.c_str() : ""; }
  World world;
  // Must stay below `world`: members are initialised in the order they are declared, and this one
  // is obtained from the world.
  Physics& physics = world.Get<Physics>();
};

TEST_F(RayCastTest, FirstHitHonoursTheLayerMaskAndDistance) {
  struct Case {
    unsigned mask;
    float distance;
    const char* expected;
    float hitDistance;
  };
  // The near face of each box is 0.25 before its centre: 1.75, 3.75 and 2.75. With only layer 2
  // allowed, a limit of 3 ends short of Far, and a limit of 1.5 ends short of everything.
  for (Case c : {Case{~0u, Physics::kUnlimited, "Near", 1.75f},
                 Case{1u << 2, Physics::kUnlimited, "Far", 3.75f}, Case{1u << 3, 10, "Mist", 2.75f},
                 Case{(1u << 1) | (1u << 2), 3, "Near", 1.75f}, Case{1u << 2, 3, "", 0},
                 Case{1u << 7, Physics::kUnlimited, "", 0}, Case{~0u, 1.5f, "", 0}}) {
    // The direction has length 5, yet the distances come out in world units, so its length must
    // not stretch the ray or the result.
    RayHit hit = physics.RayCast({0, 0}, {5, 0}, c.distance, c.mask);
    EXPECT_STREQ(NameOf(hit), c.expected) << "mask " << c.mask << " distance " << c.distance;
    // A miss has no distance, point or normal to compare.
    if (!hit) continue;
    EXPECT_NEAR(hit.distance, c.hitDistance, 1e-4f);
    EXPECT_NEAR(hit.point.x, c.hitDistance, 1e-4f);
    EXPECT_NEAR(hit.normal.x, -1, 1e-4f);
  }
}

TEST_F(RayCastTest, AllHitsNearestFirst) {
  // A height of 0.1 is within the half height of 0.25, so the ray crosses all three boxes away
  // from their centres.
  auto hits = physics.RayCastAll({0, 0.1f}, {1, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_STREQ(NameOf(hits[0]), "Near");
  EXPECT_STREQ(NameOf(hits[1]), "Mist");
  EXPECT_STREQ(NameOf(hits[2]), "Far");
  // Only Mist is a trigger, so two hits are left.
  physics.queriesHitTriggers = false;
  EXPECT_EQ(physics.RayCastAll({0, 0.1f}, {1, 0}).size(), 2u);
  EXPECT_TRUE(physics.RayCastAll({0, 1}, {1, 0}).empty());
}

TEST_F(RayCastTest, RayStartingInsideHitsAtItsOrigin) {
  // Near covers x 1.75 to 2.25, so the ray starts within it.
  RayHit inside = physics.RayCast({2.1f, 0}, {1, 0});
  EXPECT_STREQ(NameOf(inside), "Near");
  EXPECT_EQ(inside.distance, 0);
  EXPECT_EQ(inside.point, (Vec2{2.1f, 0}));
  // A ray of length 0 asks what is at a point.
  EXPECT_STREQ(NameOf(physics.RayCast({4, 0.2f}, {0, 0}, 0)), "Far");
  // Far ends at 4.25, so there is nothing at x = 5.
  EXPECT_FALSE(physics.RayCast({5, 0}, {0, 0}, 0));
  // Going on from inside, the next collider comes after.
  auto hits = physics.RayCastAll({2.1f, 0}, {1, 0});
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_STREQ(NameOf(hits[1]), "Mist");
}

TEST_F(RayCastTest, BadInputFindsNothing) {
  float nan = std::nanf("");
  // Origin, direction and distance are each made NaN in turn, then the distance is negative. Each
  // must give a miss, although the plain ray along x would hit Near.
  EXPECT_FALSE(physics.RayCast({nan, 0}, {1, 0}));
  EXPECT_FALSE(physics.RayCast({0, 0}, {1, nan}));
  EXPECT_FALSE(physics.RayCast({0, 0}, {1, 0}, nan));
  EXPECT_FALSE(physics.RayCast({0, 0}, {1, 0}, -3));
}

TEST_F(RayCastTest, FollowsObjectsMovedSinceTheLastStep) {
  // Near's lower edge is now at 2.75, far above the ray, so Mist is the first thing left in its
  // way.
  world.Find("Near")->transform().localPosition.y = 3;  // no fixed step in between
  EXPECT_STREQ(NameOf(physics.RayCast({0, 0}, {1, 0})), "Mist");
}

// The same ray cast asked again, every frame or twice in one, answers for the world as it is now
// whatever changed in between, with or without fixed steps.
TEST_F(RayCastTest, AskedAgainSeesEveryChange) {
  struct Case {
    const char* change;
    void (*apply)(World&, Physics&);
    const char* expected;
  };
  const Case cases[] = {
      {"nothing", [](World&, Physics&) {}, "Near"},
      {"moved away", [](World& w, Physics&) { w.Find("Near")->transform().localPosition.y = 3; },
       "Mist"},
      {"parent moved",
       [](World& w, Physics&) {
         auto& holder = w.Create("Holder");
         // The holder is at the origin, so taking it as parent moves nothing yet. Only its own
         // move afterwards carries Near away, and Near's local position stays as it was.
         w.Find("Near")->transform().SetParent(&holder.transform());
         holder.transform().localPosition.y = 3;
       },
       "Mist"},
      {"put on an ignored layer", [](World& w, Physics&) { w.Find("Near")->layer = 5; }, "Mist"},
      {"disabled", [](World& w, Physics&) { w.Find("Near")->Get<Collider>()->SetEnabled(false); },
       "Mist"},
      {"destroyed", [](World& w, Physics&) { w.Destroy(*w.Find("Near")); }, "Mist"},
      {"triggers left out",
       [](World& w, Physics& p) {
         // Two changes at once: with Near inactive and triggers ignored, the ray passes Mist as
         // well and reaches Far.
         w.Find("Near")->SetActive(false);
         p.queriesHitTriggers = false;
       },
       "Far"},
      {"one put in front",
       [](World& w, Physics&) {
         // Its near face is at 0.75, before Near's at 1.75.
         w.Create({.name = "Front", .position = {1, 0, 0}})
             .Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}});
       },
       "Front"},
      {"made smaller",
       [](World& w, Physics&) {
         // Both changes have to be seen. At y = 0.2 the old height of 0.5 would still reach down
         // to -0.05 and cross the ray; the new height of 0.1 reaches only to 0.15.
         w.Find("Near")->Get<BoxCollider>()->SetSize({0.5f, 0.1f});
         w.Find("Near")->transform().localPosition.y = 0.2f;
       },
       "Mist"},
  };
  // Leaves out layer 5 alone, so a collider drops out of the results once it is put there.
  const unsigned mask = ~(1u << 5);
  for (const Case& c : cases) {
    for (bool stepBetween : {false, true}) {
      // A fresh world for each run, used instead of the fixture's, keeps one change from affecting
      // the next case.
      World w;
      Physics& p = w.Get<Physics>();
      for (auto [name, x, layer, trigger] :
           {std::tuple{"Near", 2.0f, 1, false}, {"Far", 4.0f, 2, false}, {"Mist", 3.0f, 3, true}})
        w.Create({.name = name, .position = {x, 0, 0}, .layer = layer})
            .Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}, .isTrigger = trigger});
      w.Frame(kStep);
      // This first cast must find Near, so that an answer remembered from it would be wrong in
      // every case but "nothing".
      ASSERT_STREQ(NameOf(p.RayCast({0, 0}, {1, 0}, Physics::kUnlimited, mask)), "Near");
      c.apply(w, p);
      if (stepBetween) w.Frame(kStep);
      EXPECT_STREQ(NameOf(p.RayCast({0, 0}, {1, 0}, Physics::kUnlimited, mask)), c.expected)
          << c.change << (stepBetween ? " (a step between)" : "");
    }
  }
}

struct Stack {
  int orderA;
  float zA;
  int orderB;  // B is created after A
  float zB;
  const char* expected;
};

class OverlapPointOrder : public testing::TestWithParam<Stack> {};

TEST_P(OverlapPointOrder, PicksTheTopMost) {
  const Stack& s = GetParam();
  World world;
  for (auto [name, order, z] : {std::tuple{"A", s.orderA, s.zA}, std::tuple{"B", s.orderB, s.zB}}) {
    // A is created first in this loop, which is what the cases that end in a tie rely on.
    auto& e = world.Create({.name = name, .position = {0, 0, z}});
    // The bounds are empty because only the sorting order matters here; the circle below has its
    // own radius.
    e.Add<Drawn>(Bounds{}, order);
    e.Add<CircleCollider>(CircleColliderSettings{.radius = 1});
  }
  // Goes through the static call, which takes the world. The list below comes from the member call
  // and must put the same collider first.
  Collider* top = Physics::OverlapPoint(world, {0.5f, 0}, ~0u);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->entity().name, s.expected);
  auto all = world.Get<Physics>().OverlapPointAll({0.5f, 0});
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0], top);
}

// The first two cases give the lower order the nearer z, so z alone would pick wrongly. A smaller
// z is nearer.
INSTANTIATE_TEST_SUITE_P(Physics, OverlapPointOrder,
                         testing::Values(Stack{5, 0, 1, -5, "A"},  // order beats z
                                         Stack{1, 0, 5, 3, "B"},
                                         Stack{2, -1, 2, 1, "A"},  // then the nearer z
                                         Stack{2, 1, 2, -1, "B"},
                                         Stack{0, 0, 0, 0, "B"}));  // then the newer

TEST(OverlapPoint, FiltersAndEdges) {
  World world;
  EXPECT_EQ(Physics::OverlapPoint(world, {0, 0}), nullptr);
  EXPECT_EQ(world.Find<Physics>(), nullptr);  // asking does not start physics

  auto& plain = world.Create(EntitySettings{.name = "Plain", .layer = 0});
  plain.Add<BoxCollider>(BoxColliderSettings{.size = {2, 2}});
  auto& ghost = world.Create(EntitySettings{.name = "Ghost", .layer = 4});
  auto& ghostCollider =
      ghost.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}, .isTrigger = true});
  auto& physics = world.Get<Physics>();
  EXPECT_EQ(physics.OverlapPoint({0, 0}), &ghostCollider);  // triggers count; newest on top
  // The mask has one bit for each layer, so bit 0 lets through only Plain and hides the ghost
  // above it.
  EXPECT_EQ(physics.OverlapPoint({0, 0}, 1u << 0), plain.Get<Collider>());
  // The point is inside Plain, which reaches to 1, but outside Ghost, which reaches to 0.5, and
  // the mask allows only Ghost's layer.
  EXPECT_EQ(physics.OverlapPoint({0.9f, 0.9f}, 1u << 4), nullptr);
  EXPECT_EQ(physics.OverlapPoint({1.1f, 0}), nullptr);
  // Disabling the collider, and below switching off the whole entity, must both show in the next
  // query without a frame in between.
  ghostCollider.SetEnabled(false);
  EXPECT_EQ(physics.OverlapPoint({0, 0}), plain.Get<Collider>());
  plain.SetActive(false);
  EXPECT_EQ(physics.OverlapPoint({0, 0}), nullptr);
  EXPECT_EQ(physics.OverlapPoint({std::nanf(""), 0}), nullptr);
}

TEST(OverlapPoint, FollowsRotationScaleAndParents) {
  World world;
  auto& holder = world.Create({.name = "Holder", .position = {1, 1, 0}, .euler = {0, 0, 90}});
  auto& bar = world.Create({.name = "Bar", .parent = &holder.transform(), .scale = {2, 1, 1}});
  auto& collider = bar.Add<BoxCollider>(BoxColliderSettings{.size = {1, 0.2f}});  // 2 x 0.2
  auto& physics = world.Get<Physics>();
  // The holder's turn of 90 degrees makes the bar cover x 0.9 to 1.1 and y 0 to 2. The next point
  // would be inside if the bar still lay flat.
  EXPECT_EQ(physics.OverlapPoint({1, 1.9f}), &collider);  // turned upright
  EXPECT_EQ(physics.OverlapPoint({1.5f, 1}), nullptr);
  bar.transform().localScale = {4, 1, 1};
  holder.transform().localPosition = {0, 0, 0};
  world.Frame(kStep);
  // Scaled to a length of 4 and centred on the origin, the bar now covers y -2 to 2, so -1.9 is
  // inside and 2.1 is just beyond its end.
  EXPECT_EQ(physics.OverlapPoint({0, -1.9f}), &collider);
  EXPECT_EQ(physics.OverlapPoint({0, 2.1f}), nullptr);
}

}  // namespace
