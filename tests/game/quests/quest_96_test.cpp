// Quest 96: the letters stand on the question's middle line, drawn in the scene, and a letter
// dragged down onto the answer box stays above it, where it can still be seen and taken.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest96, LettersStandOnTheQuestionLineOverTheScenesOwnQuestion) {
  QuestLevel q(96);
  engine::Entity* question = q.controller->QuestionTextObject();
  ASSERT_TRUE(question && question->ActiveInTree());
  EXPECT_FALSE(game::UiManager::Instance()->questionText->entity().ActiveInTree());
  const float lineY = game::UiManager::Instance()->QuestionTextPosition().y;
  EXPECT_NEAR(q.At("X").y, lineY, 1e-4);
  EXPECT_NEAR(q.At("O").y, lineY, 1e-4);
}

TEST(Quest96, ALetterDroppedOnTheAnswerBoxStaysAboveIt) {
  QuestLevel q(96);
  q.driver.Drag(q.At("X"), {-1.0f, -4.3f});
  q.driver.Frames(1);
  EXPECT_GE(q.At("X").y, -3.0f);
  q.driver.Drag(q.At("X"), {0, 0.25f});  // and it can be taken from there into the box
  q.driver.Frames(1);
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
}

}  // namespace
