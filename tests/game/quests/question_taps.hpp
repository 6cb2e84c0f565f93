#pragma once
// For the levels that make the persistent question tappable: what they add to it must go again
// when they end, won or not.
#include "engine/physics/collider.hpp"
#include "game/components/click_component.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace questtest {

// True while the question carries a click or a collider.
inline bool Tappable(const engine::Entity* question) {
  return question->Get<game::ClickComponent>() || question->Get<engine::BoxCollider>();
}

// Opens `quest`, leaves it unsolved for another level, and expects the question to have lost its
// tap and left the scene.
inline void ExpectLeavingUnsolvedTakesTheTapAway(int quest) {
  QuestLevel q(quest);
  engine::Entity* question = q.controller->QuestionTextObject();
  ASSERT_TRUE(question && Tappable(question));
  q.controller->PlayLevel(game::LevelOfQuest(10));
  q.driver.Frames(2);
  EXPECT_FALSE(Tappable(question));
  EXPECT_FALSE(question->ActiveInTree());
}

}  // namespace questtest
