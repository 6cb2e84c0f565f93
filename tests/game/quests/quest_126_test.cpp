// Quest 126: the robot rows span the view, the ship fires on the press and then at its rate, and
// the boss stops patrolling once a drag of him starts.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

// Bullets in flight: the container's active children (the template stays hidden).
int BulletsInFlight(QuestLevel& q) {
  int n = 0;
  for (engine::Transform* t : q.Find("bulletContainer").transform().children())
    if (t->entity().ActiveInTree() && !t->entity().destroying()) ++n;
  return n;
}

TEST(Quest126, RobotRowsCoverTheWholeWidth) {
  QuestLevel q(126);
  const auto robots = q.world.FindAllWithTag("Quest 126 Robot");
  ASSERT_EQ(robots.size(), 3u * 15u);
  float widest = 0;
  for (engine::Entity* r : robots) widest = std::max(widest, r->transform().position().x);
  EXPECT_NEAR(widest, 7 * 0.45f, 1e-4f);
}

TEST(Quest126, TheShipFiresOnThePressThenAtItsRate) {
  QuestLevel q(126);
  q.driver.Press(q.At("ship"));
  q.driver.Frames(2);
  EXPECT_EQ(BulletsInFlight(q), 1);
  q.driver.Wait(0.25);  // a bullet needs about 0.33 s to reach the robots
  EXPECT_EQ(BulletsInFlight(q), 2);
  q.driver.Release();
  q.driver.Wait(1.0);
  EXPECT_EQ(BulletsInFlight(q), 0);  // every one stopped by a robot
  EXPECT_TRUE(q.markers.empty());
}

TEST(Quest126, TheBossStaysWhereHeIsDropped) {
  QuestLevel q(126);
  q.driver.Drag(q.At("boss"), {1.0f, -1.5f}, 0.4);
  const engine::Vec2 dropped = q.At("boss");
  q.driver.Wait(2.0);
  EXPECT_NEAR(q.At("boss").x, dropped.x, 1e-4f);
  EXPECT_NEAR(q.At("boss").y, dropped.y, 1e-4f);
  EXPECT_TRUE(q.markers.empty());
}

}  // namespace
