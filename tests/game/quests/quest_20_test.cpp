// Quest 20: The apple opens on the knife's second way out of it, and only then does the worm count.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

bool Whole(QuestLevel& q) {
  auto* full = q.Find("Quest20Apple/AppleFull").Get<engine::SpriteRenderer>();
  return full && full->enabled();
}

TEST(Quest20, TheSecondCutOpensTheAppleAndOnlyThenTheWormWins) {
  QuestLevel q(20);
  const engine::Vec2 knifeStart = q.At("Knife");
  q.driver.Tap(q.At("Bug"));
  q.driver.Drag(knifeStart, {0, 1.9f});  // in and out: one cut
  EXPECT_TRUE(Whole(q));
  EXPECT_TRUE(q.Shown("Quest20Apple/Cut"));
  q.driver.Tap(q.At("Bug"));
  q.driver.Wait(0.3);
  EXPECT_TRUE(q.markers.empty());

  q.driver.Drag({0, 1.9f}, knifeStart);
  EXPECT_FALSE(Whole(q));
  EXPECT_FALSE(q.Shown("Quest20Apple/Cut"));
  q.driver.Tap(q.At("Bug"));
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
  EXPECT_EQ(q.victories, 1);
}

TEST(Quest20, AKnifeLeftInTheAppleHasNotCutItYet) {
  QuestLevel q(20);
  q.driver.Drag(q.At("Knife"), {0, 1.9f});
  q.driver.Drag({0, 1.9f}, q.At("Quest20Apple"));  // in, and left there
  EXPECT_TRUE(Whole(q));
  q.driver.Drag(q.At("Quest20Apple"), {-2.2f, -3.6f});
  EXPECT_FALSE(Whole(q));
}

}  // namespace
