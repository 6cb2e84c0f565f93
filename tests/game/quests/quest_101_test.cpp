// Quest 101: the title and the question lie tilted in the bin, and the level leaves nothing of
// its own on them, however it is left.
#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/core/play_order.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

// Drag components and box colliders on the title and the question, which outlive the level.
size_t Added(game::GameController& gc) {
  size_t n = 0;
  for (engine::Entity* text : {gc.LevelTextObject(), gc.QuestionTextObject()})
    n +=
        text->GetAll<game::DragDropComponent>().size() + text->GetAll<engine::BoxCollider>().size();
  return n;
}

TEST(Quest101, TextsThrownInLieTiltedAndLoseTheirDragAndCollider) {
  QuestLevel q(101);
  engine::Entity& title = *q.controller->LevelTextObject();
  engine::Entity& question = *q.controller->QuestionTextObject();
  ASSERT_EQ(Added(*q.controller), 4u);
  q.driver.Drag(title.transform().position().xy(), q.At("Q101RecycleBin"));
  q.driver.Drag(question.transform().position().xy(), q.At("Q101RecycleBin"));
  q.driver.Frames(2);
  for (engine::Entity* text : {&title, &question})
    EXPECT_NEAR(text->transform().localEuler.z, 80, 1e-3) << text->name;
  EXPECT_EQ(Added(*q.controller), 0u);
  EXPECT_TRUE(q.markers.empty());
}

TEST(Quest101, RestartingOrLeavingTheLevelTakesTheDragsOffTheTexts) {
  QuestLevel q(101);
  q.controller->RestartLevel();
  q.driver.Wait(0.3);
  EXPECT_EQ(Added(*q.controller), 4u);  // one of each on each text, not two
  q.controller->PlayLevel(game::LevelOfQuest(100));
  q.driver.Wait(0.3);
  EXPECT_EQ(Added(*q.controller), 0u);
}

}  // namespace
