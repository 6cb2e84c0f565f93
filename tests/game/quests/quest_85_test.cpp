// Quest 85: the finger ring follows every touch until the first release with the cake clear,
// and never shows again after it.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest85, TheFingerRingFollowsTouchesUntilTheCakeIsClear) {
  QuestLevel q(85);
  EXPECT_FALSE(q.Shown("Touch"));
  const engine::Vec2 wall{-2, 0.5f};
  q.driver.Press(wall);
  ASSERT_TRUE(q.Shown("Touch"));
  q.driver.Move(wall + engine::Vec2{0.5f, -0.5f}, 0.2);
  EXPECT_NEAR(q.At("Touch").x, wall.x + 0.5f, 0.02f);
  EXPECT_NEAR(q.At("Touch").y, wall.y - 0.5f, 0.02f);
  q.driver.Release();
  EXPECT_FALSE(q.Shown("Touch"));

  const engine::Vec2 away[] = {{-2.4f, 0.5f}, {2.4f, 0.2f}, {0.2f, 1.6f}};
  int i = 0;
  for (const char* fly : {"Fly1", "Fly2", "Fly3"}) {
    q.driver.Press(wall);  // a fly still sits on the cake: the ring is still in use
    EXPECT_TRUE(q.Shown("Touch")) << fly;
    q.driver.Release();
    q.driver.Drag(q.At(fly), away[i++]);
  }
  q.driver.Press(wall);
  EXPECT_FALSE(q.Shown("Touch"));
  q.driver.Release();
  EXPECT_TRUE(q.markers.empty());
}

}  // namespace
