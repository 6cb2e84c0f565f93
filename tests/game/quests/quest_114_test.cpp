// Quest 114: the question's band is tappable only while the level is open; what the level adds to
// the persistent question text goes again, won or left unsolved.
#include <gtest/gtest.h>

#include "tests/game/quests/question_taps.hpp"

namespace {

using questtest::QuestLevel;
using questtest::Tappable;

TEST(Quest114, TheBandLosesItsTapOnceWon) {
  QuestLevel q(114);
  engine::Entity* question = q.controller->QuestionTextObject();
  ASSERT_TRUE(question && question->ActiveInTree() && Tappable(question));
  q.driver.Tap(question->transform().position().xy() + engine::Vec2{3.0f, -0.8f});  // a corner
  q.driver.Frames(1);
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
  EXPECT_FALSE(Tappable(question));
  q.driver.Wait(1.5);  // the next level
  EXPECT_FALSE(question->ActiveInTree());
}

TEST(Quest114, LeavingTheLevelUnsolvedTakesTheTapAway) {
  questtest::ExpectLeavingUnsolvedTakesTheTapAway(114);
}

}  // namespace
