// Quest 37: what the stroke holds between the checks: six letters are never judged, a tile
// already in the stroke is skipped, and lifting the finger wipes the word and the boxes.
#include <gtest/gtest.h>

#include "engine/render/text_mesh.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

std::string Box(QuestLevel& q, int i) {
  engine::Entity& box = q.Find(("LstGrid[" + std::to_string(i) + "]").c_str());
  return box.transform().child(0)->entity().Get<engine::TextMesh>()->text();
}

TEST(Quest37, SixLettersAreNotJudgedRevisitsAreSkippedAndALiftWipes) {
  QuestLevel q(37);
  q.driver.Press(q.At("Word_c1"));
  for (const char* tile : {"Word_h1", "Word_i1", "Word_c2", "Word_i1", "Word_k1", "Word_e1"})
    q.driver.Move(q.At(tile), 0.15);
  EXPECT_TRUE(q.markers.empty());
  EXPECT_EQ(Box(q, 0) + Box(q, 1) + Box(q, 2) + Box(q, 5), "chie");
  q.driver.Release();
  q.driver.Frames(1);
  for (int i = 0; i < 7; ++i) EXPECT_EQ(Box(q, i), "") << i;
  EXPECT_TRUE(q.markers.empty());
  EXPECT_EQ(q.victories, 0);
}

}  // namespace
