// Quest 109: which three taps make the sum, what each tile's count shows, and the pause after a
// wrong try, during which taps count for nothing.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "engine/render/text_mesh.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

std::string Tile(int id) { return "TransNumber[" + std::to_string(id) + "]"; }

// The text of tile `id`'s tap count (its first child).
std::string CountOf(QuestLevel& q, int id) {
  engine::Transform* count = q.Find(Tile(id).c_str()).transform().child(0);
  return count->entity().Get<engine::TextMesh>()->text();
}

void TapTile(QuestLevel& q, int id) {
  q.driver.Tap(q.At(Tile(id).c_str()));
  q.driver.Wait(0.1);
}

// Tiles hold 3, 5, 2, 8, 9; the target is 19.
TEST(Quest109, ThreeTapsWinOnlyWhenTheyMakeNineteen) {
  struct Case {
    std::array<int, 3> tiles;
    bool right;
  };
  for (Case c : {Case{{4, 3, 2}, true}, Case{{1, 1, 4}, true}, Case{{0, 3, 3}, true},
                 Case{{4, 4, 4}, false}, Case{{2, 0, 1}, false}}) {
    SCOPED_TRACE(testing::PrintToString(c.tiles));
    QuestLevel q(109);
    for (int i = 0; i < 2; ++i) TapTile(q, c.tiles[i]);
    EXPECT_TRUE(q.markers.empty());
    TapTile(q, c.tiles[2]);
    EXPECT_EQ(q.markers, std::vector<std::string>{c.right ? "right" : "wrong"});
    EXPECT_EQ(q.victories, c.right ? 1 : 0);
  }
}

TEST(Quest109, EachTileCountsItsTapsUntilTheResetAfterAWrongTry) {
  QuestLevel q(109);
  TapTile(q, 4);
  TapTile(q, 4);
  EXPECT_EQ(CountOf(q, 4), "×2");
  EXPECT_EQ(CountOf(q, 3), "");
  TapTile(q, 4);
  EXPECT_EQ(CountOf(q, 4), "×3");

  TapTile(q, 3);  // during the pause: nothing happens
  EXPECT_EQ(CountOf(q, 3), "");
  EXPECT_EQ(q.markers, std::vector<std::string>{"wrong"});

  q.driver.Wait(1.0);
  for (int id = 0; id < 5; ++id) EXPECT_EQ(CountOf(q, id), "") << id;
  TapTile(q, 3);
  EXPECT_EQ(CountOf(q, 3), "×1");
  EXPECT_EQ(q.Find("SumText").Get<engine::TextMesh>()->text(), "8 + ? + ? = 19");
}

}  // namespace
