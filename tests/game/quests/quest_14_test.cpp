// Quest 14: How the pond clears once the last cloud has left the sun.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "game/core/play_order.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

// Gives -1 when the water has no sprite renderer, a value no real alpha takes, so the check that
// it starts above 0.5 fails instead of a null pointer being read.
float WaterAlpha(QuestLevel& q) {
  auto* water = q.Find("water").Get<engine::SpriteRenderer>();
  return water ? water->color.a : -1;
}

TEST(Quest14, OnlyTheLastCloudLeavingClearsTheWaterOverOneSecond) {
  QuestLevel level(14);
  const float dark = WaterAlpha(level);
  ASSERT_GT(dark, 0.5f);

  level.driver.Drag(level.At("Cloud3"), {2.3f, -0.6f});
  level.driver.Drag(level.At("Cloud2"), {2.4f, 0.2f});
  // Longer than the one-second fade, so a fade wrongly begun by either of the first two clouds
  // would show as a changed alpha.
  level.driver.Wait(1.2);
  EXPECT_FLOAT_EQ(WaterAlpha(level), dark);
  EXPECT_EQ(level.world.Find("fish"), nullptr);

  level.driver.Drag(level.At("Cloud1"), {-2.4f, 0.2f});
  ASSERT_NE(level.world.Find("fish"), nullptr);
  // The fade is sampled at 0.4 s, when alpha must lie strictly between dark and 0, and again at
  // 1.1 s, just past its end.
  level.driver.Wait(0.4);
  EXPECT_GT(WaterAlpha(level), 0.0f);
  EXPECT_LT(WaterAlpha(level), dark);
  level.driver.Wait(0.7);
  EXPECT_NEAR(WaterAlpha(level), 0.0f, 1e-3);
  EXPECT_FALSE(game::GameController::IsWinGame());
}

}  // namespace
