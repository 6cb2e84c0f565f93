// Quest 26: the level is frozen as soon as the sun is out, the fox wakes only once day has come.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest26, TheFoxWakesOnlyAfterTheWholeDawnWhileTheSunIsAlreadyFixed) {
  QuestLevel q(26);
  // Up, a little every frame, until the sun has left the hill.
  engine::Vec2 finger = q.At("Quest26Sun");
  q.driver.Press(finger);
  for (int i = 0; i < 60 && !game::GameController::IsWinGame(); ++i) {
    finger.y += 0.05f;
    q.driver.Move(finger, 1.0 / 60);
  }
  q.driver.Release();
  ASSERT_TRUE(game::GameController::IsWinGame());
  const engine::Vec2 sun = q.At("Quest26Sun");
  q.driver.Drag(sun, {-2.5f, 2.5f});
  EXPECT_NEAR(engine::Distance(q.At("Quest26Sun"), sun), 0, 1e-4);
  q.driver.Wait(0.5);  // 0.85 s into the dawn
  EXPECT_TRUE(q.markers.empty());
  EXPECT_TRUE(q.Shown("Snore"));
  q.driver.Wait(0.3);
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
  EXPECT_FALSE(q.Shown("Snore"));
  EXPECT_FLOAT_EQ(q.Find("night").Get<engine::SpriteRenderer>()->color.a, 0);
}

}  // namespace
