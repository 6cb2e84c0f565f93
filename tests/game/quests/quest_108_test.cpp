// Quest 108: a cheese dropped anywhere but on the hungry mouse is back on its plate at once.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest108, TheCheeseDroppedAwayFromTheHungryMouseIsBackOnThePlate) {
  QuestLevel q(108);
  const engine::Vec2 start = q.At("Quest108Cheese");
  const struct {
    const char* where;
    engine::Vec2 to;
  } drops[] = {{"on the floor", {-2.2f, -3.5f}},
               {"on the computer mouse", q.At("Mouse 1")},
               {"beside the hungry mouse", q.At("Mouse 2") + engine::Vec2{-2.0f, 0.3f}}};
  for (const auto& d : drops) {
    q.driver.Drag(start, d.to);
    q.driver.Frames(2);
    EXPECT_NEAR(engine::Distance(q.At("Quest108Cheese"), start), 0, 1e-4) << d.where;
  }
  EXPECT_TRUE(q.Shown("Quest108Cheese"));
  EXPECT_EQ(q.victories, 0);
}

}  // namespace
