// Quest 54: the cars turn round beyond the screen's edges and keep to their lanes.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

// Car1 starts at x -1.9 driving right at 1 unit per second; it turns at 3.6 + 1 = 4.6 units.
TEST(Quest54, ACarTurnsInTheFrameItPassesTheTurningPoint) {
  QuestLevel level(54);
  engine::Entity& car = level.Find("Car1");
  const float y = car.transform().localPosition.y;
  ASSERT_LT(car.transform().localScale.x, 0);  // faces right
  float x = car.transform().localPosition.x;
  for (int frame = 0; frame < 60 * 8 && x < 4.6f; ++frame) {
    level.driver.Frames(1);
    x = car.transform().localPosition.x;
  }
  ASSERT_GE(x, 4.6f);
  EXPECT_GT(car.transform().localScale.x, 0);  // already facing left
  level.driver.Frames(1);
  EXPECT_LT(car.transform().localPosition.x, x);
  EXPECT_FLOAT_EQ(car.transform().localPosition.y, y);
  level.driver.Wait(9.7);  // across to the far edge and back on
  EXPECT_LT(car.transform().localScale.x, 0);
  EXPECT_GT(car.transform().localPosition.x, -4.6f);
}

}  // namespace
