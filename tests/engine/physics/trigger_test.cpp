/*
 * Steps small worlds and checks who hears a trigger's enter, stay or exit, in which step and how
 * often. The listeners in a test write lines such as "Zone.enter Box" into one shared Journal, so
 * the order across entities can be compared as well as the content. Stays are counted on the
 * listener and leave no line. A test first moves, disables or destroys something, then runs a
 * frame, and reads the journal after it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/core/world.hpp"
#include "engine/physics/physics.hpp"
#include "physics_test_support.hpp"

namespace {
using namespace engine;
using physicstest::ContactLog;
using physicstest::Journal;
using physicstest::kStep;

// The ways the box is set up: with a Kinematic body, with a collider and no Body at all, or with a
// default Body free of gravity. All are moved by writing the transform.
enum class Mover { Kinematic, BodyLess, WeightlessDynamic };

struct PassCase {
  const char* name;
  Mover mover;
  bool zoneIsTrigger;  // else the mover is the trigger and the zone is solid
};

class TriggerPass : public testing::TestWithParam<PassCase> {};

// A box dragged through a zone by its transform, 0.1 units per fixed step.
TEST_P(TriggerPass, DraggedThroughGivesOneEnterAndOneExitToBothSides) {
  const PassCase& tc = GetParam();
  World world;
  Journal j;
  auto& zone = world.Create("Zone");
  zone.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}, .isTrigger = tc.zoneIsTrigger});
  auto& zoneLog = zone.Add<ContactLog>(j);
  auto& box = world.Create({.name = "Box", .position = {-3, 0.2f, 0}});
  if (tc.mover == Mover::Kinematic) box.Add<Body>(BodySettings{.type = BodyType::Kinematic});
  // With gravity on, the body would fall away from y = 0.2 and fail the height check at the end.
  if (tc.mover == Mover::WeightlessDynamic) box.Add<Body>(BodySettings{.gravityScale = 0});
  box.Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}, .isTrigger = !tc.zoneIsTrigger});
  box.Add<ContactLog>(j);

  // Sixty steps carry the box from x = -3 to 3. The half widths are 0.5 and 0.25, so the two
  // overlap between about -0.75 and 0.75, some 15 steps: the first gives the enter and the rest
  // give stays.
  for (int i = 0; i < 60; ++i) {
    box.transform().localPosition.x += 0.1f;
    world.Frame(kStep);
  }
  EXPECT_EQ(j, (Journal{"Zone.enter Box", "Box.enter Zone", "Zone.exit Box", "Box.exit Zone"}));
  EXPECT_GT(zoneLog.stays, 5);
  EXPECT_NEAR(box.transform().position().y, 0.2f, 1e-4f);  // nothing pushed it around
}

// Two cases have no Body in the world at all, so a contact must need only two colliders, one of
// them a trigger. They differ in which side carries the flag.
INSTANTIATE_TEST_SUITE_P(Trigger, TriggerPass,
                         testing::Values(PassCase{"KinematicIntoTrigger", Mover::Kinematic, true},
                                         PassCase{"BodyLessIntoTrigger", Mover::BodyLess, true},
                                         PassCase{"DynamicIntoTrigger", Mover::WeightlessDynamic,
                                                  true},
                                         PassCase{"TriggerOverStatic", Mover::BodyLess, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// Only the arm's transform is written. The hand sits at local x = 1, so it goes from -3 + 1 = -2
// to -1 + 1 = 0, and its collider has to follow the parent to get there.
TEST(Trigger, ParentMovesChildThroughZone) {
  World world;
  Journal j;
  world.Create("Zone").Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}, .isTrigger = true});
  auto& arm = world.Create({.name = "Arm", .position = {-3, 0, 0}});
  auto& hand = world.Create({.name = "Hand", .parent = &arm.transform(), .position = {1, 0, 0}});
  hand.Add<CircleCollider>(CircleColliderSettings{.radius = 0.2f});
  hand.Add<ContactLog>(j);
  arm.transform().localPosition.x = -1;  // the hand is now at the zone's centre
  world.Frame(kStep);
  EXPECT_EQ(j, Journal{"Hand.enter Zone"});
}

// `end` gets the world too, because some cases act on the zone or destroy through the world.
// `expected` leaves out the enters, which are cleared before `end` runs.
struct EndCase {
  const char* name;
  std::function<void(World&, Entity& box)> end;
  Journal expected;  // after the ending frame
};

class TriggerEnd : public testing::TestWithParam<EndCase> {};

TEST_P(TriggerEnd, EndsWithExitsOnce) {
  World world;
  Journal j;
  auto& zone = world.Create("Zone");
  zone.Add<BoxCollider>(BoxColliderSettings{.size = {2, 2}, .isTrigger = true});
  zone.Add<ContactLog>(j);
  auto& box = world.Create("Box");
  box.Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}});
  box.Add<ContactLog>(j);
  world.Frame(kStep);
  ASSERT_EQ(j, (Journal{"Zone.enter Box", "Box.enter Zone"}));
  j.clear();
  GetParam().end(world, box);
  world.Frame(kStep);
  EXPECT_EQ(j, GetParam().expected);
  j.clear();
  // Quiet steps catch an exit reported twice or an enter coming back. The message is built only
  // when the check fails, so front() is not called on an empty journal.
  for (int i = 0; i < 5; ++i) world.Frame(kStep);
  EXPECT_TRUE(j.empty()) << j.front();
}

// Switching off or destroying a collider leaves both entities and their listeners, so both sides
// hear the exit. A deactivated or destroyed box no longer listens, so only the zone does.
INSTANTIATE_TEST_SUITE_P(
    Trigger, TriggerEnd,
    testing::Values(
        EndCase{"DisableCollider",
                [](World&, Entity& b) { b.Get<BoxCollider>()->SetEnabled(false); },
                {"Zone.exit Box", "Box.exit Zone"}},
        EndCase{"DisableTheTrigger",
                [](World& w, Entity&) { w.Find("Zone")->Get<BoxCollider>()->SetEnabled(false); },
                {"Zone.exit Box", "Box.exit Zone"}},
        EndCase{"Deactivate", [](World&, Entity& b) { b.SetActive(false); }, {"Zone.exit Box"}},
        EndCase{"Destroy", [](World& w, Entity& b) { w.Destroy(b); }, {"Zone.exit Box"}},
        EndCase{"DestroyCollider",
                [](World& w, Entity& b) { w.Destroy(*b.Get<BoxCollider>()); },
                {"Zone.exit Box", "Box.exit Zone"}}),
    [](const auto& info) { return std::string(info.param.name); });

// Coming back counts as a new contact although the box never moved. Each switch gets a frame of
// its own, so the steps see overlap, no overlap, overlap.
TEST(Trigger, ReenabledColliderEntersAgain) {
  World world;
  Journal j;
  world.Create("Zone").Add<BoxCollider>(BoxColliderSettings{.size = {2, 2}, .isTrigger = true});
  auto& box = world.Create("Box");
  auto& collider = box.Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}});
  box.Add<ContactLog>(j);
  world.Frame(kStep);
  collider.SetEnabled(false);
  world.Frame(kStep);
  collider.SetEnabled(true);
  world.Frame(kStep);
  EXPECT_EQ(j, (Journal{"Box.enter Zone", "Box.exit Zone", "Box.enter Zone"}));
}

// Switches its own collider off on the first enter, as a "collect once" pickup does.
class DisableOnEnter : public Component {
 public:
  // Ends the pair while its enter is still being handed out. Asking for the base type Collider
  // finds whichever shape the entity carries, here a circle.
  void OnTriggerEnter(Collider&) override { entity().Get<Collider>()->SetEnabled(false); }
};

TEST(Trigger, CallbackDisablingItsColliderKeepsEnterBeforeExit) {
  World world;
  Journal j;
  auto& coin = world.Create("Coin");
  coin.Add<CircleCollider>(CircleColliderSettings{.radius = 0.5f, .isTrigger = true});
  // Added ahead of the ContactLog: if it is called first, the collider is already off when the
  // log's turn comes, and the log must still get its enter.
  coin.Add<DisableOnEnter>();
  coin.Add<ContactLog>(j);
  auto& player = world.Create("Player");
  player.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}});
  player.Add<ContactLog>(j);
  world.Frame(kStep);
  world.Frame(kStep);
  // The coin hears its enter to the end before its exit; the player, not yet told of the
  // contact when it ended, hears neither.
  EXPECT_EQ(j, (Journal{"Coin.enter Player", "Coin.exit Player"}));
}

TEST(Trigger, LayerMatrixSilencesPairs) {
  World world;
  Journal j;
  auto& zone = world.Create(EntitySettings{.name = "Zone", .layer = 3});
  zone.Add<BoxCollider>(BoxColliderSettings{.size = {2, 2}, .isTrigger = true});
  zone.Add<ContactLog>(j);
  world.Create(EntitySettings{.name = "Box", .layer = 5})
      .Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}});
  world.Get<Physics>().SetLayerCollision(3, 5, false);
  world.Frame(kStep);
  EXPECT_TRUE(j.empty());
  // The layers are named the other way round and must still reopen the same pair, so the matrix
  // has to be symmetric. The overlap that was there all along now gives an enter.
  world.Get<Physics>().SetLayerCollision(5, 3, true);
  world.Frame(kStep);
  EXPECT_EQ(j, Journal{"Zone.enter Box"});
}

}  // namespace

namespace {
// Boxes count as touching a trigger within the simulation's skin of 0.01 units each (circles have
// none). The edge of that reach holds whichever way round the pair is tested.
TEST(Trigger, ReachEndsAtTheShapesSkin) {
  struct Case {
    float gap;  // between the outlines, world units
    bool circle;
    bool touching;
  };
  // Two boxes reach 0.01 + 0.01 = 0.02, so a gap of 0.0195 touches and 0.0205 does not. Against a
  // circle only the zone's 0.01 counts, so 0.005 touches and 0.0105 does not. A negative gap is a
  // real overlap.
  const Case cases[] = {{0, false, true},        {0.015f, false, true}, {0.0195f, false, true},
                        {0.0205f, false, false}, {0.03f, false, false}, {0.5f, false, false},
                        {-0.1f, true, true},     {0.005f, true, true},  {0.0105f, true, false}};
  for (const Case& c : cases)
    for (bool zoneFirst : {true, false}) {
      World world;
      Journal j;
      auto addZone = [&] {
        world.Create("Zone").Add<BoxCollider>(
            BoxColliderSettings{.size = {1, 1}, .isTrigger = true});
      };
      if (zoneFirst) addZone();
      // Half the zone's width, the gap, then the thing's half width or radius: a gap of 0.015 puts
      // the centre at x = 0.765.
      auto& thing = world.Create({.name = "Thing", .position = {0.5f + c.gap + 0.25f, 0, 0}});
      if (c.circle)
        thing.Add<CircleCollider>(CircleColliderSettings{.radius = 0.25f, .isTrigger = true});
      else
        thing.Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}});
      thing.Add<ContactLog>(j);
      if (!zoneFirst) addZone();
      world.Frame(kStep);
      EXPECT_EQ(j.size(), c.touching ? 1u : 0u) << "gap " << c.gap << " circle " << c.circle;
    }
}
}  // namespace

namespace {
// Triggers that rest on each other keep getting stays every step, and whatever ends their overlap
// ends it at the next step, however quietly it was done.
TEST(Trigger, RestingPairsEndOnAnyChange) {
  struct Case {
    const char* change;
    void (*apply)(World&, Entity& lamp, Entity& moth);
    bool ends;
  };
  // A lamp made solid does not end the pair, because the moth is still a trigger and one trigger
  // is enough.
  const Case cases[] = {
      {"nothing", [](World&, Entity&, Entity&) {}, false},
      {"moth moved away", [](World&, Entity&, Entity& m) { m.transform().localPosition.x = 5; },
       true},
      {"moth put on a layer the lamp ignores", [](World&, Entity&, Entity& m) { m.layer = 3; },
       true},
      {"layers told apart",
       [](World& w, Entity&, Entity&) { w.Get<Physics>().SetLayerCollision(0, 0, false); }, true},
      {"moth destroyed", [](World& w, Entity&, Entity& m) { w.Destroy(m); }, true},
      {"lamp switched off", [](World&, Entity& l, Entity&) { l.SetActive(false); }, true},
      {"moth's collider disabled",
       [](World&, Entity&, Entity& m) { m.Get<Collider>()->SetEnabled(false); }, true},
      {"lamp made solid", [](World&, Entity& l, Entity&) { l.Get<Collider>()->SetTrigger(false); },
       false},
  };
  for (const Case& c : cases) {
    World world;
    // Set before the pair forms, so the layer case only has to write the moth's layer field, with
    // no call that tells Physics of it.
    world.Get<Physics>().SetLayerCollision(0, 3, false);
    Journal j;
    auto& lamp = world.Create("Lamp");
    lamp.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}, .isTrigger = true});
    auto& stays = lamp.Add<ContactLog>(j);
    auto& moth = world.Create({.name = "Moth", .position = {0.3f, 0, 0}});
    moth.Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}, .isTrigger = true});
    moth.Add<ContactLog>(j);
    for (int i = 0; i < 10; ++i) world.Frame(kStep);
    // Ten steps: the first is the enter, the other nine are stays.
    EXPECT_EQ(stays.stays, 9) << c.change;
    j.clear();
    c.apply(world, lamp, moth);
    world.Frame(kStep);
    world.Frame(kStep);
    // Either side's line will do, since a destroyed moth or a switched-off lamp is not expected to
    // hear its own exit.
    bool exited = std::find(j.begin(), j.end(), "Lamp.exit Moth") != j.end() ||
                  std::find(j.begin(), j.end(), "Moth.exit Lamp") != j.end();
    EXPECT_EQ(exited, c.ends) << c.change;
    if (!c.ends) {
      // Nine stays from before plus one for each of the two steps since.
      EXPECT_GE(stays.stays, 11) << c.change;
    }
  }
}
}  // namespace

namespace {
struct CrossingCase {
  const char* name;
  bool kinematic;  // else the stone has no body of its own
  bool stoneIsTrigger;
};

class TriggerCrossing : public testing::TestWithParam<CrossingCase> {};

// A stone moved across two resting triggers meets each once, and the triggers' own pair goes on
// untouched while it passes.
TEST_P(TriggerCrossing, MovingColliderMeetsRestingTriggersOnceAndLeavesTheirPairAlone) {
  const CrossingCase& tc = GetParam();
  World world;
  Journal j;
  auto& lamp = world.Create("Lamp");
  lamp.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}, .isTrigger = true});
  lamp.Add<ContactLog>(j);
  auto& moth = world.Create({.name = "Moth", .position = {0.3f, 0, 0}});
  moth.Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}, .isTrigger = true});
  moth.Add<ContactLog>(j);
  auto& stone = world.Create({.name = "Stone", .position = {-3, 0.2f, 0}});
  if (tc.kinematic) stone.Add<Body>(BodySettings{.type = BodyType::Kinematic});
  stone.Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}, .isTrigger = tc.stoneIsTrigger});
  stone.Add<ContactLog>(j);

  // The stone, 0.25 in half width, meets the lamp's left edge at about x = -0.75 and the moth's at
  // -0.2. On the far side the edges lie at 0.5 and 0.55. With the boxes' joint reach of 0.02 the
  // lamp is lost beyond 0.77, at the step to 0.8, and the moth beyond 0.82, at the step to 0.9, so
  // the exits fall in different steps.
  for (int i = 0; i < 60; ++i) {
    stone.transform().localPosition.x += 0.1f;
    world.Frame(kStep);
  }
  // Sorting shows that each line comes exactly once without fixing the order inside a step. `j`
  // keeps its own order for the checks below.
  Journal sorted = j;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(sorted,
            (Journal{"Lamp.enter Moth", "Lamp.enter Stone", "Lamp.exit Stone", "Moth.enter Lamp",
                     "Moth.enter Stone", "Moth.exit Stone", "Stone.enter Lamp", "Stone.enter Moth",
                     "Stone.exit Lamp", "Stone.exit Moth"}));
  // Gives a line's place in the journal. A missing line would give the journal's size, but then
  // the comparison above has already failed.
  auto at = [&](const char* line) { return std::find(j.begin(), j.end(), line) - j.begin(); };
  EXPECT_LT(at("Lamp.enter Stone"), at("Moth.enter Stone"));
  EXPECT_LT(at("Moth.enter Stone"), at("Lamp.exit Stone"));
  EXPECT_LT(at("Lamp.exit Stone"), at("Moth.exit Stone"));
  // Every step after the first gives the resting pair a stay on both sides, and the stone's
  // stays come on top while it overlaps.
  EXPECT_GT(moth.Get<ContactLog>()->stays, 59);
}

INSTANTIATE_TEST_SUITE_P(Trigger, TriggerCrossing,
                         testing::Values(CrossingCase{"BodyLessSolid", false, false},
                                         CrossingCase{"BodyLessTrigger", false, true},
                                         CrossingCase{"KinematicSolid", true, false},
                                         CrossingCase{"KinematicTrigger", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });
}  // namespace

namespace {
// Hears enters and exits only.
class Doorbell : public engine::Component {
 public:
  explicit Doorbell(Journal& journal) : journal_(journal) {}
  void OnTriggerEnter(engine::Collider& o) override { Note("enter", o); }
  void OnTriggerExit(engine::Collider& o) override { Note("exit", o); }

 private:
  // Uses the same line format as ContactLog, so both can write to one journal.
  void Note(const char* what, engine::Collider& other) {
    journal_.push_back(entity().name + "." + what + " " + other.entity().name);
  }
  Journal& journal_;
};

// Gives `target` a stay listener on its first enter.
class ListenerAdder : public engine::Component {
 public:
  ListenerAdder(engine::Entity& target, Journal& journal) : target_(target), journal_(journal) {}
  void OnTriggerEnter(engine::Collider&) override {
    // Adds a component while the step is still handing out callbacks. The check keeps later enters
    // from adding a second log.
    if (!target_.Get<ContactLog>()) target_.Add<ContactLog>(journal_);
  }

 private:
  engine::Entity& target_;
  Journal& journal_;
};

// Resting pairs that nobody hears stays of keep their enters and exits, and a component that
// hears stays gets them from the step after it was added, or from the same step when a callback
// before them added it.
TEST(Trigger, StaysReachWhoeverHearsThemWhenTheyCome) {
  World world;
  Journal j;
  auto& bell = world.Create({.name = "Bell", .position = {-3, 0, 0}});
  bell.Add<BoxCollider>(BoxColliderSettings{.size = {0.2f, 0.2f}});
  auto& lamp = world.Create("Lamp");
  lamp.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}, .isTrigger = true});
  lamp.Add<Doorbell>(j);
  auto& moth = world.Create({.name = "Moth", .position = {0.3f, 0, 0}});
  moth.Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}, .isTrigger = true});
  moth.Add<Doorbell>(j);
  for (int i = 0; i < 5; ++i) {
    bell.transform().localPosition.y -= 0.1f;  // a collider far off moves every step
    world.Frame(kStep);
  }
  EXPECT_EQ(j, (Journal{"Lamp.enter Moth", "Moth.enter Lamp"}));

  // The pair is five steps old when this log arrives. It counts the three steps that follow and
  // none of those before.
  auto& late = lamp.Add<ContactLog>(j);
  for (int i = 0; i < 3; ++i) world.Frame(kStep);
  EXPECT_EQ(late.stays, 3);

  // The bell's pair with the lamp comes before the lamp's with the moth.
  bell.Add<ListenerAdder>(moth, j);
  // The bell now spans x from -0.55 to -0.35: over the lamp's edge but clear of the moth, which
  // starts at 0.05. The lamp is all it meets, and that enter adds the log to the moth.
  bell.transform().localPosition = {-0.45f, 0.4f, 0};
  world.Frame(kStep);
  ASSERT_NE(moth.Get<ContactLog>(), nullptr);
  EXPECT_EQ(moth.Get<ContactLog>()->stays, 1);
  // Up by one only: the lamp's new pair with the bell gives an enter in this step, not a stay.
  EXPECT_EQ(late.stays, 4);

  j.clear();
  moth.transform().localPosition.x = 5;
  world.Frame(kStep);
  // Each line comes twice, since lamp and moth both carry a Doorbell and a ContactLog by now. The
  // bell still touches the lamp and adds nothing.
  EXPECT_EQ(j, (Journal{"Lamp.exit Moth", "Lamp.exit Moth", "Moth.exit Lamp", "Moth.exit Lamp"}));
}
}  // namespace

namespace {
// A world of plain colliders only is not kept placed every step, yet whatever asks or arrives
// later finds each collider where its transform now puts it.
TEST(Trigger, CollidersMovedWhileNothingCouldMeetThemAreWhereTheyStand) {
  struct Case {
    const char* arrival;
    void (*arrive)(World&, Journal&);
    Journal expected;
  };
  const Case cases[] = {
      {"a trigger",
       [](World& w, Journal& j) {
         // The block spans 2.5 to 3.5 by now and the zone starts at 3.3. At the block's first
         // place, around 0, they would not meet.
         auto& zone = w.Create({.name = "Zone", .position = {3.8f, 0, 0}});
         zone.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}, .isTrigger = true});
         zone.Add<ContactLog>(j);
       },
       {"Zone.enter Block", "Block.enter Zone"}},
      {"a falling crate",
       [](World& w, Journal& j) {
         // The crate's underside is at 0.75 and the block's top at 0.5, so it drops a quarter unit
         // and lands only if the block is found at its new place.
         auto& crate = w.Create({.name = "Crate", .position = {3, 1, 0}});
         crate.Add<Body>();
         crate.Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}});
         crate.Add<ContactLog>(j);
       },
       {"Block.hit Crate", "Crate.hit Block"}},
      {"a plain collider becoming a trigger",
       [](World& w, Journal& j) {
         auto& post = w.Create({.name = "Post", .position = {3, 0.4f, 0}});
         post.Add<BoxCollider>(BoxColliderSettings{.size = {0.2f, 0.2f}});
         post.Add<ContactLog>(j);
         // One step with both colliders plain and overlapping. It must leave no line, so the
         // expected enters come from the switch to a trigger.
         w.Frame(kStep);
         post.Get<Collider>()->SetTrigger(true);
       },
       {"Block.enter Post", "Post.enter Block"}},
  };
  for (const Case& c : cases) {
    World world;
    Journal j;
    auto& block = world.Create("Block");
    auto& collider = block.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}});
    block.Add<ContactLog>(j);
    for (int i = 0; i < 30; ++i) {
      block.transform().localPosition.x += 0.1f;
      world.Frame(kStep);
    }
    // Asked before anything arrives, so the answer has to come from the transform and not from
    // where the collider was created.
    EXPECT_TRUE(collider.OverlapPoint({3.4f, 0})) << c.arrival;
    EXPECT_FALSE(collider.OverlapPoint({0, 0})) << c.arrival;
    c.arrive(world, j);
    for (int i = 0; i < 50; ++i) world.Frame(kStep);
    Journal sorted = j, expected = c.expected;
    std::sort(sorted.begin(), sorted.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sorted, expected) << c.arrival;
    // Only the block covers x = 2.7: crate, post and zone begin at 2.75, 2.9 and 3.3.
    EXPECT_EQ(world.Get<Physics>().OverlapPoint({2.7f, 0}), &collider) << c.arrival;
  }
}
}  // namespace
