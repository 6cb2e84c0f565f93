// Quest 86: what a throw uses up, and what a failed attempt puts back.
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/collider.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

constexpr engine::Vec2 kTap{0, -2};

int IconsShown(QuestLevel& q) {
  int shown = 0;
  for (int i = 0; i < 5; ++i)
    shown += q.Shown(("knivesIcon[" + std::to_string(i) + "]").c_str()) ? 1 : 0;
  return shown;
}

// Knives in play: stuck in the log, flying or waiting to be thrown.
int KnivesShown(QuestLevel& q) {
  int shown = 0;
  for (auto* c : q.world.FindAll<engine::BoxCollider>())
    if (c->entity().name == "knife") ++shown;
  return shown;
}

TEST(Quest86, ATapWhileAKnifeFliesThrowsNothing) {
  QuestLevel level(86);
  level.driver.Tap(kTap);
  level.driver.Tap(kTap);  // the first knife is still on its way
  EXPECT_EQ(IconsShown(level), 4);
  level.driver.Wait(0.6);
  EXPECT_EQ(KnivesShown(level), 2);  // one in the log, the next waiting
  EXPECT_TRUE(level.markers.empty());
}

TEST(Quest86, AKnifeOnAKnifeRestartsWithEveryKnifeAndAnEmptyLog) {
  QuestLevel level(86);
  level.driver.Tap(kTap);
  level.driver.Wait(0.6);
  level.driver.Tap(kTap);
  level.driver.Wait(3.0 - 0.65 - 0.05);  // one turn after the first throw
  level.driver.Tap(kTap);
  level.driver.Wait(0.4);
  ASSERT_EQ(level.markers, (std::vector<std::string>{"wrong"}));
  EXPECT_EQ(IconsShown(level), 2);
  level.driver.Tap(kTap);  // ignored while the attempt restarts
  level.driver.Wait(0.8);
  EXPECT_EQ(IconsShown(level), 5);
  EXPECT_EQ(KnivesShown(level), 1);
  EXPECT_NEAR(level.At("knife").y, -3.2f, 1e-4);
  EXPECT_EQ(level.victories, 0);
}

}  // namespace
