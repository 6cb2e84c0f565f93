// Quest 114: the question's band is tappable only while the level is open; what the level adds to
// the persistent question text goes again, won or left unsolved.
#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "game/components/click_component.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

bool Tappable(engine::Entity* question) {
  return question->Get<game::ClickComponent>() || question->Get<engine::BoxCollider>();
}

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
  QuestLevel q(114);
  engine::Entity* question = q.controller->QuestionTextObject();
  ASSERT_TRUE(question && Tappable(question));
  q.controller->PlayLevel(game::LevelOfQuest(10));
  q.driver.Frames(2);
  EXPECT_FALSE(Tappable(question));
}

}  // namespace
