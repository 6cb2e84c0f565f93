// Quest 84: the plank stops where it spans the river; the win is marked at that moment and
// declared only when the goat has crossed.
#include <gtest/gtest.h>

#include "game/core/game_controller.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest84, TheGoatCrossesOnceThePlankSpansTheRiver) {
  QuestLevel q(84);
  const engine::Vec2 goat = q.At("Quest84Goat");
  q.driver.Drag(q.At("bridge"), q.At("bridge") + engine::Vec2{0.8f, 0});
  EXPECT_FALSE(game::GameController::IsWinGame());
  EXPECT_EQ(q.At("Quest84Goat").x, goat.x);

  q.driver.Drag(q.At("bridge"), q.At("bridge") + engine::Vec2{3, 1});
  EXPECT_FLOAT_EQ(q.At("bridge").x, 0);
  EXPECT_TRUE(game::GameController::IsWinGame());
  EXPECT_EQ(q.victories, 0);
  q.driver.Wait(1.2);
  EXPECT_LT(q.At("Quest84Goat").x, goat.x - 1);
  EXPECT_EQ(q.victories, 0);
  q.driver.Wait(1.6);
  EXPECT_EQ(q.victories, 1);
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
}

}  // namespace
