// Quest 23: the hatching takes exactly its three seconds, and the hen stays on the egg meanwhile.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest23, TheChickHatchesThreeSecondsAfterTheHenSitsAndSheStaysOnTheEgg) {
  QuestLevel q(23);
  engine::Vec2 onEgg = q.At("Q23Egg");
  q.Find("chickenMom").transform().SetPosition({onEgg.x, onEgg.y, 0});
  q.driver.Frames(2);  // the touch is seen by the next physics step
  const engine::Vec2 sitting = q.At("chickenMom");
  q.driver.Drag(sitting, {-2.0f, -3.5f});  // she cannot be taken away again
  EXPECT_NEAR(engine::Distance(q.At("chickenMom"), sitting), 0, 1e-4);

  q.driver.Wait(2.9 - 0.35);
  EXPECT_FALSE(q.Shown("ChickenChild"));
  EXPECT_TRUE(q.Shown("Q23Egg"));
  q.driver.Wait(0.15);
  EXPECT_TRUE(q.Shown("ChickenChild"));
  EXPECT_FALSE(q.Shown("Q23Egg"));
  EXPECT_TRUE(q.markers.empty());
}

}  // namespace
