// Quest 79: once the red block has slipped under the blue one, it stands right below it and the
// blue block stands on it.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest79, TheRedBlockEndsRightUnderTheLiftedBlueOne) {
  QuestLevel q(79);
  const engine::Vec2 blueAtStart = q.At("Q79Controller");
  q.driver.Drag(q.At("Q79IceRed"), {blueAtStart.x, -3.0f}, 0.8);
  q.driver.Wait(0.1);
  ASSERT_EQ(q.markers.size(), 1u);
  const engine::Vec2 blue = q.At("Q79Controller"), red = q.At("Q79IceRed");
  EXPECT_NEAR(red.x - blue.x, 0, 1e-4);
  EXPECT_NEAR(red.y - blue.y, -1.8f, 1e-4);
  EXPECT_NEAR(blue.y - blueAtStart.y, 1.6f, 1e-4);  // lifted by the red block's height
  q.driver.Wait(0.2);
  EXPECT_NEAR(q.At("Q79IceRed").y - red.y, 0, 1e-3);  // held there, not falling through
}

}  // namespace
