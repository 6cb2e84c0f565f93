/*
 * Builds a small world per case, advances it in fixed steps and compares transforms, velocities
 * and journalled contacts with values worked out by hand. Floor and Crate set up the common scene,
 * ContactLog components write what their entities meet into a shared journal, and RunFor drives
 * the frames that produce those lines. A journal compared as a whole checks the order and number
 * of contacts as well as their names, so some tests clear it before the phase they are interested
 * in. Checks made with no frame in between show what a call changes at once.
 */
#include "engine/physics/body.hpp"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/core/world.hpp"
#include "engine/physics/physics.hpp"
#include "physics_test_support.hpp"

namespace {
using namespace engine;
using physicstest::ContactLog;
using physicstest::Journal;
using physicstest::kStep;

void RunFor(World& world, double seconds) {
  // Adding 0.5 rounds to the nearest step count before the cast cuts off the fraction: 0.5 s gives
  // 25 frames and 3 s gives 150, even if the division lands just below the whole number.
  for (int i = 0; i < static_cast<int>(seconds / kStep + 0.5); ++i) world.Frame(kStep);
}

Entity& Floor(World& world) {
  auto& floor = world.Create({.name = "Floor", .position = {0, -2, 0}});
  floor.Add<BoxCollider>(BoxColliderSettings{.size = {6, 1}});  // top at y = -1.5
  return floor;
}

// A half-unit crate just above the floor, its contacts written to `j`.
Entity& Crate(World& world, Journal& j) {
  // The crate's bottom starts at -1.25, a quarter unit above the floor's top, so the first contact
  // comes from a short fall and not from an overlap at the start.
  auto& crate = world.Create({.name = "Crate", .position = {0, -1, 0}});
  crate.Add<Body>();
  crate.Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}});
  crate.Add<ContactLog>(j);
  return crate;
}

TEST(Collision, FallingBoxLandsOnceAndComesToRest) {
  World world;
  Journal j;
  Floor(world).Add<ContactLog>(j);
  auto& crate = world.Create({.name = "Crate", .position = {0, 1, 0}});
  auto& body = crate.Add<Body>();
  crate.Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}});
  auto& log = crate.Add<ContactLog>(j);
  RunFor(world, 3);

  // Both sides are told of the same contact. Comparing the whole journal also rules out a bounce,
  // which would add "unhit" and second "hit" lines during the 150 steps.
  EXPECT_EQ(j, (Journal{"Floor.hit Crate", "Crate.hit Floor"}));
  const Collision& hit = log.lastEnter;
  EXPECT_EQ(&hit.collider->entity(), world.Find("Floor"));
  // The collision is seen from the entity that holds the log: ownCollider is the crate's, collider
  // is the floor's, and the normal points from the floor up to the crate.
  EXPECT_EQ(hit.ownCollider, crate.Get<Collider>());
  EXPECT_NEAR(hit.normal.x, 0, 1e-3f);
  EXPECT_NEAR(hit.normal.y, 1, 1e-3f);
  EXPECT_NEAR(hit.point.y, -1.5f, 0.05f);
  // The crate's bottom falls from 0.75 to -1.5, so it arrives at about sqrt(2 * 9.81 * 2.25) = 6.6
  // units per second. The limit of 5 leaves room for stepping, while a velocity read after the
  // impact would be near 0 and fail.
  EXPECT_LT(hit.relativeVelocity.y, -5);  // the speed of the fall, before it was stopped
  EXPECT_LT(body.velocity().Length(), 1e-3f);
  EXPECT_TRUE(body.IsSleeping());
  // The floor's top at -1.5 plus half the crate's height, 0.25.
  EXPECT_NEAR(crate.transform().position().y, -1.25f, 0.02f);
  EXPECT_NEAR(crate.transform().localEuler.z, 0, 0.5f);
}

TEST(Collision, ChildCollidersArePartOfTheParentsBody) {
  World world;
  Journal j;
  Floor(world);
  auto& cart = world.Create({.name = "Cart", .position = {0, 0, 0}});
  cart.Add<BoxCollider>(BoxColliderSettings{.size = {1, 0.2f}});
  // The wheel reaches 0.45 below the cart's centre and the cart's own box only 0.1, so the wheel
  // is what touches the floor.
  auto& wheel =
      world.Create({.name = "Wheel", .parent = &cart.transform(), .position = {0, -0.3f, 0}});
  auto& wheelCollider = wheel.Add<CircleCollider>(CircleColliderSettings{.radius = 0.15f});
  wheel.Add<ContactLog>(j);
  auto& sensor = world.Create({.name = "Sensor", .parent = &cart.transform()});
  // The sensor overlaps both the cart's box and the wheel. At rest its lower edge is at -1.05 -
  // 0.25 = -1.3, still above the floor, so any line from it could only come from its own body.
  sensor.Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}, .isTrigger = true});
  sensor.Add<ContactLog>(j);
  auto& body = cart.Add<Body>();  // added last: the colliders already there join it
  EXPECT_EQ(wheelCollider.attachedBody(), &body);
  RunFor(world, 3);
  EXPECT_EQ(j, Journal{"Wheel.hit Floor"});  // nothing of its own body triggers the sensor
  EXPECT_NEAR(cart.transform().position().y, -1.5f + 0.15f + 0.3f, 0.02f);
  EXPECT_LT(body.velocity().Length(), 1e-3f);
}

TEST(Collision, DestroyingTheFloorEndsTheContact) {
  World world;
  Journal j;
  auto& floor = Floor(world);
  auto& crate = Crate(world, j);
  RunFor(world, 1);
  ASSERT_EQ(j, Journal{"Crate.hit Floor"});
  world.Destroy(floor);
  world.Frame(kStep);
  RunFor(world, 0.5);
  EXPECT_EQ(j, (Journal{"Crate.hit Floor", "Crate.unhit Floor"}));
  // From rest at -1.25, half a second of free fall covers about 1.2 units, enough to pass -2.
  EXPECT_LT(crate.transform().position().y, -2);  // and it falls on
}

// A world that has come to rest is not simulated, yet its contacts hold, and whatever wakes it
// sets it going again.
TEST(Collision, WorldAtRestWaitsUntilSomethingWakesIt) {
  // Each case disturbs a settled world in one way. A null `then` marks the control case, in which
  // no step may be simulated.
  struct Case {
    const char* what;
    void (*disturb)(World&, Entity& floor, Entity& crate);
    const char* then;  // a journal line that follows, or null
  };
  const Case cases[] = {
      {"nothing", [](World&, Entity&, Entity&) {}, nullptr},
      {"floor moved away", [](World&, Entity& f, Entity&) { f.transform().localPosition.x = 9; },
       "Crate.unhit Floor"},
      {"gravity turned",
       [](World& w, Entity&, Entity&) {
         // Gravity now points up, so the resting crate has to be woken and lifted off the floor.
         w.Get<Physics>().SetGravity({0, 9.81f});
       },
       "Crate.unhit Floor"},
      {"crate pushed",
       [](World&, Entity&, Entity& c) {
         c.Get<Body>()->AddImpulse({0, 3});
       },
       "Crate.unhit Floor"},
      {"ball dropped on it",
       [](World& w, Entity&, Entity&) {
         // The ball's bottom starts at -0.2 and the crate's top is at -1, so the fall of 0.8 takes
         // about 0.4 s and fits in the 0.5 s that follow.
         auto& ball = w.Create({.name = "Ball", .position = {0, 0, 0}});
         ball.Add<Body>();
         ball.Add<CircleCollider>(CircleColliderSettings{.radius = 0.2f});
       },
       "Crate.hit Ball"},
  };
  for (const Case& c : cases) {
    World world;
    Journal j;
    auto& floor = Floor(world);
    auto& crate = Crate(world, j);
    auto& watcher = world.Create({.name = "Watcher", .position = {0, -1.25f, 0}});
    // This trigger spans y -1.75 to -0.75, so it overlaps the floor's top and the whole resting
    // crate. Its stay callbacks are counted but not journalled, which keeps the journal empty
    // while nothing changes.
    watcher.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}, .isTrigger = true});
    auto& stays = watcher.Add<ContactLog>(j);
    RunFor(world, 2);
    ASSERT_TRUE(crate.Get<Body>()->IsSleeping()) << c.what;
    Physics& physics = world.Get<Physics>();
    // Counters are read only after the crate is asleep, and the journal is cleared, so that the
    // landing and the watcher's first enter lines don't count.
    long simulated = physics.simulatedSteps();
    int stayed = stays.stays;
    j.clear();
    RunFor(world, 0.5);
    EXPECT_EQ(physics.simulatedSteps(), simulated) << c.what;
    EXPECT_EQ(stays.stays, stayed + 2 * 25) << c.what;  // the floor and the crate, every step
    EXPECT_TRUE(j.empty()) << c.what;
    c.disturb(world, floor, crate);
    RunFor(world, 0.5);
    // Compares two truths, so it fails both when a disturbance wakes nothing and when the control
    // case simulates a step.
    EXPECT_EQ(physics.simulatedSteps() > simulated, c.then != nullptr) << c.what;
    if (c.then) {
      // The line is searched for rather than compared with the whole journal, because the watcher
      // may add lines of its own as things move.
      EXPECT_NE(std::find(j.begin(), j.end(), c.then), j.end()) << c.what;
    }
  }
}

// Without a dynamic body, colliders moved about are not simulated, yet they still meet triggers;
// a crate dropped in is simulated at once, falls through a trigger it has to be told of and lands.
TEST(Collision, MovesMeetOnlyTriggersUntilADynamicBodyComes) {
  World world;
  Journal j;
  Floor(world).Add<ContactLog>(j);
  auto& zone = world.Create({.name = "Zone", .position = {2, 0, 0}});
  zone.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}, .isTrigger = true});
  auto& slider = world.Create({.name = "Slider", .position = {0, 0, 0}});
  slider.Add<BoxCollider>(BoxColliderSettings{.size = {0.2f, 0.2f}});
  slider.Add<ContactLog>(j);
  RunFor(world, 0.2);
  Physics& physics = world.Get<Physics>();
  long simulated = physics.simulatedSteps();
  for (int i = 0; i < 30; ++i) {
    // The slider is 0.2 wide and the zone covers x 1.5 to 2.5, so they meet near x = 1.4 and part
    // near 2.6. Thirty moves of 0.1 end at 3, well past both.
    slider.transform().localPosition.x += 0.1f;
    world.Frame(kStep);
  }
  EXPECT_EQ(physics.simulatedSteps(), simulated);
  EXPECT_EQ(j, (Journal{"Slider.enter Zone", "Slider.exit Zone"}));

  j.clear();
  auto& crate = world.Create({.name = "Crate", .position = {2, 1, 0}});
  crate.Add<Body>();
  crate.Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}});
  crate.Add<ContactLog>(j);
  RunFor(world, 2);
  // The crate falls 2.25 units before it lands, which takes about 0.68 s or 34 steps, so more than
  // 20 steps must have been simulated even if it sleeps soon afterwards.
  EXPECT_GT(physics.simulatedSteps(), simulated + 20);
  // The crate's top leaves the zone at y = -0.5 while its bottom is at -1, still above the floor,
  // so the exit comes before the hit.
  EXPECT_EQ(j,
            (Journal{"Crate.enter Zone", "Crate.exit Zone", "Floor.hit Crate", "Crate.hit Floor"}));
}

TEST(Collision, TwoStaticCollidersNeverCollide) {
  World world;
  Journal j;
  Floor(world).Add<ContactLog>(j);
  auto& block = world.Create({.name = "Block", .position = {0, -2, 0}});
  // The block sits at the floor's centre and overlaps it from the start, yet a kinematic body and
  // a collider without a body make no contact with each other.
  block.Add<Body>(BodySettings{.type = BodyType::Kinematic});
  block.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}});
  RunFor(world, 0.2);
  EXPECT_TRUE(j.empty());
}

TEST(Body, ImpulseChangesVelocityByMassWhateverTheSize) {
  struct Case {
    float mass;
    Vec2 size;
  };
  // Sizes are chosen not to follow the masses, so a mass derived from the area would fail. An
  // impulse of 2 on mass 0.5 gives a velocity of 4 and, over 0.5 s, a distance of 2.
  for (Case c : {Case{0.5f, {1, 1}}, Case{1, {3, 0.2f}}, Case{4, {0.1f, 0.1f}}}) {
    World world;
    world.Get<Physics>().SetGravity({0, 0});
    auto& e = world.Create("Puck");
    auto& body = e.Add<Body>(BodySettings{.mass = c.mass});
    e.Add<BoxCollider>(BoxColliderSettings{.size = c.size});
    body.AddImpulse({2, 0});
    // Read before any frame: the impulse changes the velocity at once.
    EXPECT_NEAR(body.velocity().x, 2 / c.mass, 1e-4f) << "mass " << c.mass;
    RunFor(world, 0.5);
    EXPECT_NEAR(e.transform().position().x, 0.5f * 2 / c.mass, 1e-3f) << "mass " << c.mass;
  }
}

TEST(Body, TypeCanChangeAtRunTime) {
  World world;
  auto& e = world.Create({.name = "Lamp", .position = {0, 3, 0}});
  auto& body = e.Add<Body>(BodySettings{.type = BodyType::Static});
  e.Add<CircleCollider>(CircleColliderSettings{.radius = 0.3f});
  RunFor(world, 0.5);
  EXPECT_EQ(e.transform().position().y, 3);
  body.SetType(BodyType::Dynamic);
  RunFor(world, 0.5);
  // Half a second of free fall covers about 1.23 units, from 3 to roughly 1.8.
  EXPECT_LT(e.transform().position().y, 2);
  body.SetType(BodyType::Kinematic);
  // Set after the change of type, so that the velocity is given to the kinematic body and replaces
  // what was left of the fall.
  body.SetVelocity({1, 0});
  float y = e.transform().position().y, x = e.transform().position().x;
  RunFor(world, 1);
  EXPECT_NEAR(e.transform().position().x, x + 1, 1e-3f);
  EXPECT_NEAR(e.transform().position().y, y + body.velocity().y * 1, 1e-3f);
}

TEST(Body, GravityAndItsScale) {
  World world;
  auto& physics = world.Get<Physics>();
  EXPECT_EQ(physics.gravity(), (Vec2{0, -9.81f}));
  auto& floating = world.Create("Floating");
  floating.Add<Body>(BodySettings{.gravityScale = 0});
  floating.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}});
  auto& pushed = world.Create({.name = "Pushed", .position = {0, 5, 0}});
  pushed.Add<Body>();
  pushed.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}});
  physics.SetGravity({2, 0});
  RunFor(world, 1);
  // Exact equality is meant: with a scale of 0 gravity must add nothing at all.
  EXPECT_EQ(floating.transform().position(), (Vec3{0, 0, 0}));
  // Stepping may overshoot the formula a little: if velocity is updated before position, the sum
  // is 2 * 0.02 * 0.02 * (1 + ... + 50) = 1.02, inside the tolerance.
  EXPECT_NEAR(pushed.transform().position().x, 1, 0.05f);  // x = g t^2 / 2
  // An unchanged height shows that the new gravity replaces the default one and is not added to
  // it.
  EXPECT_EQ(pushed.transform().position().y, 5);
}

TEST(Body, SpinWritesZRotationUnlessFixed) {
  for (bool fixed : {false, true}) {
    World world;
    world.Get<Physics>().SetGravity({0, 0});
    auto& e = world.Create("Wheel");
    e.transform().localEuler = {20, 0, 0};  // a tilt stays as it is
    // Angular velocity is in degrees per second, so one second gives 90. Damping is 0 because any
    // slowing would leave the angle short of that.
    auto& body = e.Add<Body>(
        BodySettings{.fixedRotation = fixed, .angularVelocity = 90, .angularDamping = 0});
    e.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}});
    // A fixed body must ignore both the initial spin and a torque applied later.
    if (fixed) body.AddTorque(50);
    RunFor(world, 1);
    EXPECT_NEAR(e.transform().localEuler.z, fixed ? 0 : 90, 0.01f) << "fixed " << fixed;
    EXPECT_EQ(e.transform().localEuler.x, 20);
  }
}

TEST(Body, TransformMovesTeleportADynamicBody) {
  World world;
  auto& e = world.Create("Ball");
  e.Add<Body>();
  e.Add<CircleCollider>(CircleColliderSettings{.radius = 0.2f});
  RunFor(world, 0.5);
  e.transform().localPosition = {2, 4, 1};
  world.Frame(kStep);
  EXPECT_NEAR(e.transform().position().x, 2, 1e-4f);
  // After 0.5 s of falling the ball moves at about 4.9 units per second, so one more step can take
  // it about 0.1 below the new height.
  EXPECT_NEAR(e.transform().position().y, 4, 0.2f);
  EXPECT_EQ(e.transform().position().z, 1);  // depth is the transform's own
}

TEST(Body, DisabledBodyLeavesItsCollidersStatic) {
  World world;
  auto& e = world.Create("Crate");
  auto& body = e.Add<Body>(BodySettings{.velocity = {0, 3}});
  auto& collider = e.Add<BoxCollider>(BoxColliderSettings{.size = {1, 1}});
  EXPECT_EQ(collider.attachedBody(), &body);
  body.SetEnabled(false);
  // Detaching takes effect with the call itself; no frame is needed.
  EXPECT_EQ(collider.attachedBody(), nullptr);
  RunFor(world, 0.5);
  EXPECT_EQ(e.transform().position().y, 0);
  // The collider still answers queries while its body is disabled. The point lies within its half
  // size of 0.5.
  EXPECT_EQ(world.Get<Physics>().OverlapPoint({0.4f, 0.4f}), &collider);
  body.SetEnabled(true);
  EXPECT_EQ(collider.attachedBody(), &body);
  // Checked before the next frame, since gravity would change the velocity in the first step.
  EXPECT_EQ(body.velocity(), (Vec2{0, 3}));  // kept across the pause
}

TEST(Body, ClonedEntityGetsItsOwnBody) {
  World world;
  Floor(world);
  auto& crate = world.Create({.name = "Crate", .position = {-1, 0, 0}});
  crate.Add<Body>(BodySettings{.mass = 3});
  crate.Add<BoxCollider>(BoxColliderSettings{.size = {0.5f, 0.5f}});
  auto& copy = world.Clone(crate);
  copy.transform().localPosition.x = 1;
  // Destroying the original first shows that the copy doesn't share its body: the copy must still
  // fall, land and keep its mass of 3.
  world.Destroy(crate);
  RunFor(world, 2);
  EXPECT_NEAR(copy.transform().position().y, -1.25f, 0.02f);
  EXPECT_EQ(copy.Get<Body>()->mass(), 3);
}

}  // namespace
