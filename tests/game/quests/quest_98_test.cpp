// Quest 98: how long a hold must last, and which holds count, for the copy and paste commands.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

constexpr engine::Vec2 kGrass{1.2f, -3.0f};

void Copy(QuestLevel& q) {
  q.driver.Hold(q.At("Quest98Controller"), 1.05);
  q.driver.Tap(q.At("copy"));
  q.driver.Frames(1);
}

TEST(Quest98, TheChickenMustBeHeldAFullSecondToOfferCopy) {
  QuestLevel q(98);
  q.driver.Hold(q.At("Quest98Controller"), 0.9);
  q.driver.Wait(0.5);
  EXPECT_FALSE(q.Shown("copy"));
  q.driver.Press(q.At("Quest98Controller"));
  q.driver.Wait(1.0);
  EXPECT_TRUE(q.Shown("copy"));  // while the finger is still down
  q.driver.Release();
}

TEST(Quest98, PasteComesUnderTheHeldFingerAfterASecond) {
  QuestLevel q(98);
  Copy(q);
  q.driver.Press(kGrass);
  q.driver.Wait(0.9);
  EXPECT_FALSE(q.Shown("paste"));
  q.driver.Wait(0.15);
  ASSERT_TRUE(q.Shown("paste"));
  EXPECT_NEAR(engine::Distance(q.At("paste"), kGrass), 0, 0.02);
  q.driver.Release();
  EXPECT_TRUE(q.markers.empty());
}

TEST(Quest98, AHoldBegunBeforeTheCopyDoesNotCount) {
  QuestLevel q(98);
  q.driver.Hold(q.At("Quest98Controller"), 1.05);
  q.driver.Press(kGrass);  // the first finger holds the grass; the second taps Copy
  q.driver.Finger2Down(q.At("copy"));
  q.driver.Frames(2);
  q.driver.Finger2Up();
  q.driver.Wait(1.5);
  EXPECT_FALSE(q.Shown("copy"));  // the copy was taken
  EXPECT_FALSE(q.Shown("paste"));
  q.driver.Release();
}

}  // namespace
