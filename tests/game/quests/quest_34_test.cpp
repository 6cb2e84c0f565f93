// Quest 34: how the clouds grow as they merge, and that a drop on empty sky changes nothing.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

float ScaleOf(QuestLevel& q, const char* name) { return q.Find(name).transform().localScale.x; }

TEST(Quest34, EachMergeGrowsTheCloudDroppedOnByHalf) {
  QuestLevel level(34);
  level.driver.Drag(level.At("Cloud5"), {-1.0f, -2.0f});  // empty sky
  EXPECT_NEAR(level.At("Cloud5").x, -1.0f, 1e-3f);
  EXPECT_NEAR(level.At("Cloud5").y, -2.0f, 1e-3f);
  EXPECT_FLOAT_EQ(ScaleOf(level, "Cloud5"), 1.0f);
  EXPECT_TRUE(level.Shown("Cloud1"));

  const char* kDropped[] = {"Cloud1", "Cloud3", "Cloud4", "Cloud5"};
  const float kScales[] = {1.5f, 2.0f, 2.5f, 3.0f};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(kDropped[i]);
    level.driver.Drag(level.At(kDropped[i]), level.At("Cloud2"));
    level.driver.Wait(0.5);
    EXPECT_FALSE(level.Shown(kDropped[i]));
    EXPECT_FLOAT_EQ(ScaleOf(level, "Cloud2"), kScales[i]);
  }
  EXPECT_TRUE(level.markers.empty());
}

}  // namespace
