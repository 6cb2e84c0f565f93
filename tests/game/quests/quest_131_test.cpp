// Quest 131: the row lines handed out as saplings leave the box, and saplings let go in the box.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/line_renderer.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using engine::Vec2;
using questtest::QuestLevel;

int LinesShown(QuestLevel& q) {
  int shown = 0;
  // Shown yields a bool, so each visible line adds one; the scene numbers its lines from 1, unlike
  // the zero-based trees.
  for (int i = 1; i <= 5; ++i) shown += q.Shown(("Line (" + std::to_string(i) + ")").c_str());
  return shown;
}

// The end of a line, in world units.
Vec2 LineEnd(QuestLevel& q, const char* name) {
  engine::Entity& line = q.Find(name);
  // The points are in the line's own space, so the last one goes through the transform before it
  // can be compared with a drop position.
  return line.transform().TransformPoint(line.Get<engine::LineRenderer>()->points.back()).xy();
}

TEST(Quest131, EachSaplingOutGetsOneLinePerPlantedTreeWhileFiveLast) {
  QuestLevel q(131);
  const Vec2 spots[] = {{-2, 2}, {2, 2}, {-2, -0.5f}, {2, -0.5f}, {0, 1}};
  // Each sapling adds as many lines as trees already stand: 0, then 1, then 2 makes 3; the fourth
  // would add 3 but only two of the five remain, and the fifth gets none.
  const int linesAfter[] = {0, 1, 3, 5, 5};
  for (int i = 0; i < 5; ++i) {
    q.driver.Drag(q.At(("trees[" + std::to_string(i) + "]").c_str()), spots[i]);
    q.driver.Wait(0.2);
    EXPECT_EQ(LinesShown(q), linesAfter[i]) << "tree " << i;
  }
  EXPECT_TRUE(q.markers.empty());
}

TEST(Quest131, TheNewestLineFollowsTheSaplingBeingPlanted) {
  QuestLevel q(131);
  q.driver.Drag(q.At("trees[0]"), {-2, 2});
  q.driver.Drag(q.At("trees[1]"), {2, 2});
  q.driver.Wait(0.1);
  // Moving a planted tree again must hand out no second line, only drag the existing end along.
  q.driver.Drag({2, 2}, {1, 0});
  q.driver.Wait(0.1);
  EXPECT_EQ(LinesShown(q), 1);
  const Vec2 end = LineEnd(q, "Line (1)");
  EXPECT_NEAR(end.x, 1, 0.05f);
  EXPECT_NEAR(end.y, 0, 0.05f);
}

TEST(Quest131, ASaplingLetGoInTheBoxGoesBackToItsPlace) {
  QuestLevel q(131);
  const Vec2 home = q.At("trees[2]");
  q.driver.Drag(home, home + Vec2{0.8f, 0.3f});
  EXPECT_NEAR(q.At("trees[2]").x, home.x, 1e-4f);
  // Planted outside first, so the return also holds for a tree that had already left the box.
  q.driver.Drag(home, {0, 1});
  q.driver.Drag({0, 1}, home + Vec2{-0.4f, 0.2f});
  EXPECT_NEAR(q.At("trees[2]").x, home.x, 1e-4f);
  EXPECT_NEAR(q.At("trees[2]").y, home.y, 1e-4f);
}

}  // namespace
