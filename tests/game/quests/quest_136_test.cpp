// Quest 136: the little lion keeps its place at the end of the question in every language, and
// a caged lion stays caged when the language changes.
#include <gtest/gtest.h>

#include "engine/core/visual.hpp"
#include "game/core/game_controller.hpp"
#include "game/save/save_load_data.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

// World x of the right edge of the question's text and of the left edge of the little lion.
float QuestionRight(QuestLevel&) {
  engine::Entity* question = game::GameController::Instance()->QuestionTextObject();
  return question->transform().position().x + engine::DrawnBounds(*question).size.x / 2;
}
float LionLeft(QuestLevel& q) {
  engine::Entity& lion = q.Find("lionSmall");
  return lion.transform().position().x - engine::DrawnBounds(lion).size.x / 2;
}

TEST(Quest136, TheLittleLionFollowsTheEndOfTheQuestionInEveryLanguage) {
  QuestLevel q(136);
  for (int language : {0, 1, 2, 3}) {
    game::SaveLoadData::ChangeLanguage(language);
    q.driver.Frames(2);
    EXPECT_NEAR(LionLeft(q) - QuestionRight(q), 0.2f, 0.02f) << "language " << language;
    EXPECT_LT(LionLeft(q) + engine::DrawnBounds(q.Find("lionSmall")).size.x, 3.6f)
        << "language " << language;
  }
}

TEST(Quest136, ACagedLionStaysInTheCageWhenTheLanguageChanges) {
  QuestLevel q(136);
  q.driver.Drag(q.At("lionSmall"), q.At("Quest136Cage"));
  q.driver.Frames(2);
  ASSERT_EQ(q.victories, 1);
  game::SaveLoadData::ChangeLanguage(2);
  q.driver.Frames(2);
  EXPECT_EQ(q.At("lionSmall").x, q.At("Quest136Cage").x);
  EXPECT_EQ(q.At("lionSmall").y, q.At("Quest136Cage").y);
}

}  // namespace
