// Quest 25: what the level adds to the persistent question text goes again, won or not.
#include <gtest/gtest.h>

#include "tests/game/quests/question_taps.hpp"

namespace {

using questtest::QuestLevel;
using questtest::Tappable;

TEST(Quest25, TheQuestionLosesItsTapOnceWonAndTheBandComesBack) {
  QuestLevel q(25);
  engine::Entity* question = q.controller->QuestionTextObject();
  ASSERT_TRUE(question && question->ActiveInTree() && Tappable(question));
  q.driver.Tap(question->transform().position().xy());
  q.driver.Frames(1);
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
  EXPECT_FALSE(Tappable(question));
  q.driver.Wait(1.5);  // the next level
  EXPECT_FALSE(question->ActiveInTree());
  EXPECT_TRUE(game::UiManager::Instance()->questionText->entity().ActiveInTree());
}

TEST(Quest25, LeavingTheLevelUnsolvedTakesTheTapAway) {
  questtest::ExpectLeavingUnsolvedTakesTheTapAway(25);
}

}  // namespace
