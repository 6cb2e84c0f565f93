// Quest 141: a tilt moves nothing; each shake pushes the candy harder along its way, starting to
// the left, towards the frog.
#include <gtest/gtest.h>

#include "engine/physics/body.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

float CandySpeedX(QuestLevel& q) {
  return q.Find("Q141Controller").Get<engine::Body>()->velocity().x;
}

TEST(Quest141, EveryShakePushesHarderAndATiltDoesNot) {
  QuestLevel q(141);
  q.driver.Accel({0.3f, -0.95f, 0});
  q.driver.Wait(0.5);
  q.driver.Accel({0, -1, 0});
  q.driver.Wait(0.5);
  EXPECT_EQ(CandySpeedX(q), 0) << "a gentle tilt is no shake";
  q.driver.Shake();
  q.driver.Frames(1);
  const float first = CandySpeedX(q);
  EXPECT_NEAR(first, -2, 0.15f) << "at rest the candy goes left";
  q.driver.Shake();
  q.driver.Frames(1);
  EXPECT_NEAR(CandySpeedX(q) - first, -4, 0.3f) << "the second shake adds 4";
}

}  // namespace
