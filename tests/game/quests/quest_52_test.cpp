// Quest 52: the body only ever shrinks, by the pinch, and stops exactly at its shortest height
// with the head riding on top.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

float Height(QuestLevel& q) {
  return q.Find("Quest52Controller").Get<engine::SpriteRenderer>()->size().y;
}

TEST(Quest52, SpreadingChangesNothingAndPinchingStopsAtTheShortestHeight) {
  QuestLevel q(52);
  const float start = Height(q);
  const engine::Vec2 head = q.At("Head");
  q.driver.Pinch({0.3f, -1}, 1, 3);
  EXPECT_FLOAT_EQ(Height(q), start);
  EXPECT_EQ(q.At("Head").y, head.y);

  q.driver.Pinch({0.3f, -1}, 3, 2.6);  // a little: shorter, not yet at the end
  const float partway = Height(q);
  EXPECT_LT(partway, start);
  EXPECT_GT(partway, 2.2f);
  float bodyY = q.At("Quest52Controller").y;
  EXPECT_NEAR(q.At("Head").y, bodyY + partway - 0.016f, 1e-4);

  q.driver.Pinch({0.3f, -1}, 3, 0.5);
  EXPECT_FLOAT_EQ(Height(q), 2.2f);
  EXPECT_NEAR(q.At("Head").y, bodyY + 2.2f - 0.016f, 1e-4);
  EXPECT_TRUE(q.markers.empty());
}

}  // namespace
