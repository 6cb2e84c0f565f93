// Quest 73: the hen springs back from every plain drag and stays put once she has laid; an egg
// dropped away from her does not hatch, and the chick comes two seconds after it is back.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using engine::Vec2;
using questtest::QuestLevel;

// Quick strokes from side to side, 40 screen pixels a frame: a shake for the drag component.
void ShakeHen(QuestLevel& q) {
  Vec2 hen = q.At("Quest73ChickenMom");
  q.driver.Press(hen);
  q.driver.Move({hen.x + 1.2f, hen.y}, 0.05);
  q.driver.Move({hen.x - 1.2f, hen.y}, 0.1);
  q.driver.Move({hen.x + 0.2f, hen.y}, 0.05);
  q.driver.Release();
}

TEST(Quest73, APlainDragOnlySpringsTheHenBack) {
  QuestLevel q(73);
  const Vec2 start = q.At("Quest73ChickenMom");
  q.driver.Drag(start, {1.5f, 0.5f}, 0.6);
  EXPECT_NEAR(engine::Distance(q.At("Quest73ChickenMom"), start), 0, 1e-4);
  EXPECT_FALSE(q.Shown("egg"));
}

TEST(Quest73, TheLaidEggHatchesOnlyBackUnderTheHen) {
  QuestLevel q(73);
  const Vec2 start = q.At("Quest73ChickenMom");
  ShakeHen(q);
  q.driver.Wait(0.7);
  ASSERT_TRUE(q.Shown("egg"));
  q.driver.Drag(start, {1.5f, 0.5f});  // she can no longer be taken away
  EXPECT_NEAR(engine::Distance(q.At("Quest73ChickenMom"), start), 0, 1e-4);

  q.driver.Drag(q.At("egg"), {2.4f, -3.6f});
  q.driver.Wait(2.5);
  EXPECT_TRUE(q.Shown("egg"));
  EXPECT_FALSE(q.Shown("chickenChild"));

  q.driver.Drag(q.At("egg"), start);
  q.driver.Wait(1.8);
  EXPECT_FALSE(q.Shown("egg"));
  EXPECT_FALSE(q.Shown("chickenChild"));
  q.driver.Wait(0.9);
  ASSERT_TRUE(q.Shown("chickenChild"));
  q.driver.Tap(q.At("chickenChild"));
  EXPECT_EQ(q.victories, 1);
  EXPECT_EQ(q.markers.size(), 1u);
}

}  // namespace
