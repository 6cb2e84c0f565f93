// Quest 74: how long the 7 must be held before the copy command is offered, and that it comes
// while the finger is still down.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest74, TheCopyCommandComesAfterTwoSecondsOfHolding) {
  struct Case {
    double held;  // seconds
    bool offered;
  };
  for (Case c : {Case{1.9, false}, Case{2.05, true}}) {
    SCOPED_TRACE(c.held);
    QuestLevel q(74);
    q.driver.Press(q.At("Quest74Controller"));
    q.driver.Wait(c.held);
    EXPECT_EQ(q.Shown("copy"), c.offered);
    EXPECT_EQ(q.Shown("blackedOut"), c.offered);
    q.driver.Release();
    q.driver.Wait(0.5);
    EXPECT_EQ(q.Shown("copy"), c.offered);
    EXPECT_FALSE(q.Shown("number7"));
    EXPECT_TRUE(q.markers.empty());
  }
}

TEST(Quest74, CopyingPastesTheSecondSevenForGood) {
  QuestLevel q(74);
  q.driver.Hold(q.At("Quest74Controller"), 2.1);
  q.driver.Tap(q.At("copy"));
  q.driver.Wait(0.2);
  EXPECT_TRUE(q.Shown("number7"));
  EXPECT_FALSE(q.Shown("copy"));
  EXPECT_FALSE(q.Shown("blackedOut"));
  q.driver.Tap(q.At("Quest74Controller"));
  EXPECT_EQ(q.victories, 1);
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
}

}  // namespace
