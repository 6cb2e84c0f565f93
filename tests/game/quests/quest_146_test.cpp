// Quest 146: the bunny at the closed gate, and the eagle's dive onto the log.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using engine::Vec2;
using questtest::QuestLevel;

TEST(Quest146, ALogAtTheClosedGateTurnsBackIntoABunnyThatStaysUntilTheGateOpens) {
  QuestLevel q(146);
  q.driver.Tap(q.At("RabbitPicture"));
  q.driver.Wait(1.5);
  const Vec2 atGate = q.At("Quest146Rabbit");
  q.driver.Tap(q.At("RabbitPicture"));
  q.driver.Wait(0.2);
  EXPECT_FALSE(q.Shown("RabbitPicture"));
  q.driver.Tap(q.At("Wood"));
  q.driver.Wait(0.5);
  EXPECT_TRUE(q.Shown("RabbitPicture"));
  EXPECT_FALSE(q.Shown("Wood"));
  EXPECT_EQ(q.At("Quest146Rabbit").x, atGate.x);
  q.driver.Tap(q.At("Lever"));
  q.driver.Wait(1.1);
  EXPECT_GT(q.At("Quest146Rabbit").x, atGate.x + 0.2f);
}

TEST(Quest146, TheEagleHittingTheLogFliesBackToItsPerchAndTheBunnyIsSafe) {
  QuestLevel q(146);
  const Vec2 perch = q.At("Eagle");
  q.driver.Tap(q.At("Lever"));
  q.driver.Tap(q.At("Lever"));  // a second pull changes nothing
  q.driver.Wait(0.8);
  q.driver.Tap(q.At("RabbitPicture"));  // starts the bunny
  q.driver.Tap(q.At("RabbitPicture"));  // and turns it into a log at once
  q.driver.Wait(0.5);
  EXPECT_GT(engine::Distance(q.At("Eagle"), perch), 0.5f);  // diving at the log
  q.driver.Wait(1.5);
  EXPECT_LT(engine::Distance(q.At("Eagle"), perch), 1e-3f);
  EXPECT_TRUE(q.Shown("Wood"));
  EXPECT_TRUE(q.markers.empty());
}

}  // namespace
