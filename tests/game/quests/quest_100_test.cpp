// Quest 100: the fan turns round only once the valve has finished turning, and the valve turns
// only once.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest100, TheFanFlipsAfterTheValveTurnAndASecondTapChangesNothing) {
  QuestLevel q(100);
  const float cloudX = q.At("cloud").x;
  auto fanScaleX = [&q] { return q.Find("fan").transform().localScale.x; };
  q.driver.Tap(q.At("valve"));
  q.driver.Wait(0.8);  // still turning
  EXPECT_EQ(fanScaleX(), 1);
  EXPECT_EQ(q.At("cloud").x, cloudX);
  q.driver.Tap(q.At("valve"));
  q.driver.Wait(0.3);
  EXPECT_EQ(fanScaleX(), -1);
  q.driver.Wait(1.5);
  EXPECT_NEAR(q.At("cloud").x, cloudX + 4, 1e-4);
  EXPECT_NEAR(q.Find("valve").transform().localEuler.z, 180, 1e-3);
  EXPECT_TRUE(q.markers.empty());
}

}  // namespace
