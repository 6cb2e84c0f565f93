// Rules of quests 2 to 17 that a log cannot show: how the pond of quest 14 clears over time.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "game/core/play_order.hpp"
#include "tests/game/components/component_fixture.hpp"

namespace {

using componenttest::Level;

// Gives -1 when the water entity is missing, a value that fails both the darkness check and the
// near-zero check, so absent water cannot pass for cleared water.
float WaterAlpha(engine::World& world) {
  engine::Entity* water = world.Find("water");
  return water ? water->Get<engine::SpriteRenderer>()->color.a : -1;
}

// The name must exist in the scene, since the lookup is dereferenced unchecked.
engine::Vec2 At(engine::World& world, const char* name) {
  return world.Find(name)->transform().position().xy();
}

TEST(Quest14, OnlyTheLastCloudLeavingClearsTheWaterOverOneSecond) {
  Level level;
  level.controller->PlayLevel(game::LevelOfQuest(14));
  level.driver.Wait(0.3);
  const float dark = WaterAlpha(level.world);
  ASSERT_GT(dark, 0.5f);

  level.driver.Drag(At(level.world, "Cloud3"), {2.3f, -0.6f});
  level.driver.Drag(At(level.world, "Cloud2"), {2.4f, 0.2f});
  // Longer than the one-second fade, so a fade wrongly begun by either cloud would show.
  level.driver.Wait(1.2);
  EXPECT_FLOAT_EQ(WaterAlpha(level.world), dark);
  EXPECT_EQ(level.world.Find("fish"), nullptr);

  level.driver.Drag(At(level.world, "Cloud1"), {-2.4f, 0.2f});
  // Checked before any wait: the fish appears with the drop, not after the fade.
  ASSERT_NE(level.world.Find("fish"), nullptr);
  level.driver.Wait(0.4);
  EXPECT_GT(WaterAlpha(level.world), 0.0f);
  EXPECT_LT(WaterAlpha(level.world), dark);
  // 0.4 + 0.7 = 1.1 s, just past the fade's end.
  level.driver.Wait(0.7);
  EXPECT_NEAR(WaterAlpha(level.world), 0.0f, 1e-3);
  EXPECT_FALSE(game::GameController::IsWinGame());
}

}  // namespace
