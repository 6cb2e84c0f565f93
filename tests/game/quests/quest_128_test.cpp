// Quest 128: the key cannot be reached through its balloon, stays with the red balloon when
// another one pops, and is left behind on the ground when the red one pops.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest128, TheKeyWaitsInTheRedBalloonUntilItPops) {
  QuestLevel q(128);
  q.driver.Tap(q.At("key"));  // the balloon is in front of it
  q.driver.Wait(0.3);
  EXPECT_TRUE(q.markers.empty());

  q.driver.Drag(q.At("xanh_la"), q.At("Quest128Controller"), 0.4);
  q.driver.Wait(0.8);
  EXPECT_FALSE(q.Shown("xanh_la"));
  EXPECT_NEAR(q.At("key").x, q.At("do").x, 1e-4f);  // still carried by the red balloon

  q.driver.Drag(q.At("do"), q.At("Quest128Controller"), 0.4);
  q.driver.Wait(0.8);
  EXPECT_FALSE(q.Shown("do"));
  ASSERT_TRUE(q.Shown("key"));
  EXPECT_LT(q.At("key").y, q.At("Quest128Controller").y);  // fallen to the cactus's foot
  q.driver.Tap(q.At("key"));
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
}

}  // namespace
