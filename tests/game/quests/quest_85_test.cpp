// Quest 85: the finger ring follows every touch until the first release with the switch clear,
// and never shows again after it.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest85, TheFingerRingFollowsTouchesUntilTheSwitchIsClear) {
  QuestLevel q(85);
  EXPECT_FALSE(q.Shown("Touch"));
  const engine::Vec2 wall{-2, 1};
  q.driver.Press(wall);
  ASSERT_TRUE(q.Shown("Touch"));
  q.driver.Move(wall + engine::Vec2{0.5f, -0.5f}, 0.2);
  EXPECT_NEAR(q.At("Touch").x, wall.x + 0.5f, 0.02f);
  EXPECT_NEAR(q.At("Touch").y, wall.y - 0.5f, 0.02f);
  q.driver.Release();
  EXPECT_FALSE(q.Shown("Touch"));

  q.driver.Press(wall);  // the picture still lies over the switch: the ring is still in use
  EXPECT_TRUE(q.Shown("Touch"));
  q.driver.Release();
  q.driver.Drag(q.At("Picture"), {-1.6f, -1.8f});
  q.driver.Press(wall);
  EXPECT_FALSE(q.Shown("Touch"));
  q.driver.Release();
  EXPECT_TRUE(q.markers.empty());
}

}  // namespace
