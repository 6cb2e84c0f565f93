/*
 * Checks how a pool hands out entities, takes them back and reuses them, whether it builds them
 * from a registered template or copies a prototype. A probe component counts lifecycle calls on
 * the pooled entity, so the tests can tell a fresh entity from a reused one and see where it stood
 * when it was enabled. Misuse is checked through the returned null pointers and the caught log
 * lines.
 */
#include "engine/anim/pool.hpp"

#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/anim/tween.hpp"
#include "engine/core/templates.hpp"
#include "tests/engine/anim/anim_test_support.hpp"
#include "tests/engine/core/test_support.hpp"

namespace {
using animtest::Advance;
using engine::Entity;
using engine::Pool;
using engine::Vec3;

// Counts lifecycle calls and notes where its entity was when it was enabled.
class Probe : public engine::Copyable<Probe> {
 public:
  int created = 0, enabled = 0, started = 0, disabled = 0;
  Vec3 enabledAt;
  void OnCreate() override { ++created; }
  void OnEnable() override {
    ++enabled;
    enabledAt = transform().position();
  }
  void OnStart() override { ++started; }
  void OnDisable() override { ++disabled; }
};

// Registered while this namespace-scope constant is initialised, so the tests can name the path.
// The non-zero position and the scale of 2 let them see both restored on reuse.
const engine::RegisterTemplate kCoin("Test/Coin", [](engine::World& w) -> Entity& {
  Entity& e =
      w.Create(engine::EntitySettings{.name = "Coin", .position = {0, 5}, .scale = {2, 2, 2}});
  e.Add<Probe>();
  return e;
});

TEST(Pool, DespawnedEntityIsKeptAndComesBackEnabledAgain) {
  engine::World world;
  Pool pool(world, {.templatePath = "Test/Coin"});
  Entity* coin = pool.Spawn({1, 2});
  ASSERT_NE(coin, nullptr);
  Probe& probe = *coin->Get<Probe>();
  EXPECT_EQ(probe.enabledAt, (Vec3{1, 2}));  // placed before its components were enabled
  world.Frame(animtest::kFrame);
  pool.Despawn(*coin);
  pool.Despawn(*coin);  // twice is once
  EXPECT_FALSE(coin->activeSelf());
  EXPECT_EQ(pool.idleCount(), 1);
  Advance(world, 0.1);

  // Spawned without a position, so the {1, 2} of the first spawn must not linger.
  Entity* again = pool.Spawn();
  EXPECT_EQ(again, coin);
  EXPECT_TRUE(coin->ActiveInTree());
  EXPECT_EQ(coin->transform().localPosition, (Vec3{0, 5}));  // where its template built it
  world.Frame(animtest::kFrame);
  EXPECT_EQ(probe.created, 1);
  EXPECT_EQ(probe.started, 1);
  EXPECT_EQ(probe.enabled, 2);
  EXPECT_EQ(probe.disabled, 1);
  EXPECT_NE(pool.Spawn(), coin);  // none idle: a second one is built
  EXPECT_EQ(pool.spawnedCount(), 2);
}

TEST(Pool, PrototypeIsCopiedUnderTheGivenParentAndStaysAsItWas) {
  engine::World world;
  Entity& prototype = world.Create(engine::EntitySettings{.name = "Bullet", .active = false});
  prototype.Add<Probe>();
  Entity& gun = world.Create(engine::EntitySettings{.name = "Gun", .position = {10, 0}});
  Pool pool(world, {.prototype = &prototype, .prewarm = 2});
  EXPECT_EQ(pool.idleCount(), 2);
  // Prototype, gun and the two prewarmed copies make 4.
  EXPECT_EQ(world.entityCount(), 4u);

  Entity* shot = pool.Spawn({1, 0}, &gun.transform());
  ASSERT_NE(shot, nullptr);
  EXPECT_NE(shot, &prototype);
  EXPECT_EQ(shot->transform().parent(), &gun.transform());
  // The spawn position is local to the parent: the gun at x 10 plus 1 gives 11. The enabled count
  // of 1 below shows that prewarming did not enable the copy.
  EXPECT_EQ(shot->Get<Probe>()->enabledAt, (Vec3{11, 0}));
  EXPECT_EQ(shot->Get<Probe>()->enabled, 1);
  EXPECT_FALSE(prototype.activeSelf());
  EXPECT_EQ(prototype.Get<Probe>()->enabled, 0);
}

TEST(Pool, ReuseRestoresPlacementAndDropsTweensAndAnimation) {
  engine::World world;
  Pool pool(world, {.templatePath = "Test/Coin"});
  Entity* coin = pool.Spawn();
  engine::Clip spin({.length = 1});
  spin.Rotation({{0, {0, 0, 0}}, {1, {0, 0, 90}}});
  auto& animator = coin->Add<engine::Animator>();
  animator.AddState("Idle", engine::Clip{}).AddState("Spin", spin);
  animator.Play("Spin");
  auto tween = engine::Tween::Scale(*coin, 0.1f, 1);
  // Half way through both the one-second spin and the scale tween, so rotation and scale have left
  // their template values when the coin goes back.
  Advance(world, 0.5);
  pool.Despawn(*coin);
  EXPECT_FALSE(tween.IsActive());
  // The coin is the one idle entity, so it is handed out again and the old references still apply.
  pool.Spawn();
  EXPECT_EQ(coin->transform().localEuler, (Vec3{}));
  EXPECT_EQ(coin->transform().localScale, (Vec3{2, 2, 2}));
  Advance(world, 0.1);
  EXPECT_TRUE(animator.IsInState("Idle"));
}

// The three log lines come in this order: despawning an entity the pool does not own, spawning
// from a destroyed prototype, spawning from an unknown template. Destroying a spawned entity
// directly only lowers the count and logs nothing.
TEST(Pool, EntitiesDestroyedElsewhereLeaveThePoolAndMistakesAreLogged) {
  enginetest::LogCatcher log;
  engine::World world;
  Entity& prototype = world.Create("Ghost");
  Pool pool(world, {.prototype = &prototype});
  Entity* a = pool.Spawn();
  world.Destroy(*a);
  world.Frame(animtest::kFrame);
  EXPECT_EQ(pool.spawnedCount(), 0);
  EXPECT_FALSE(pool.Owns(prototype));
  pool.Despawn(prototype);
  world.Destroy(prototype);
  EXPECT_EQ(pool.Spawn(), nullptr);
  Pool unknown(world, {.templatePath = "Test/Nothing"});
  EXPECT_EQ(unknown.Spawn(), nullptr);
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_NE(log.lines[0].find("not spawned by this pool"), std::string::npos);
  EXPECT_NE(log.lines[1].find("prototype"), std::string::npos);
  EXPECT_NE(log.lines[2].find("Test/Nothing"), std::string::npos);
}

}  // namespace
