// Quest 81: the candy never leaves the red circle, and only a drop within 0.2 of the ant wins.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest81, APointerFarOutsideDragsTheCandyAlongTheCircleEdge) {
  QuestLevel q(81);
  const engine::Vec2 centre = q.At("CircleRed");
  // How far the candy may go: the circle's radius less the candy's half width.
  const float reach = (q.Find("CircleRed").Get<engine::SpriteRenderer>()->size().x -
                       q.Find("Q81Controller").Get<engine::SpriteRenderer>()->size().x) /
                      2;
  ASSERT_GT(reach, 0.5f);
  q.driver.Drag(q.At("Q81Controller"), centre + engine::Vec2{5, 0});
  EXPECT_NEAR(q.At("Q81Controller").x, centre.x + reach, 0.02f);
  EXPECT_NEAR(q.At("Q81Controller").y, centre.y, 0.02f);
  EXPECT_TRUE(q.markers.empty());
}

TEST(Quest81, OnlyADropCloseToTheAntWins) {
  struct Case {
    engine::Vec2 offset;  // from the ant, world units
    bool wins;
  };
  for (Case c : {Case{{0.19f, 0}, true}, Case{{0, -0.19f}, true}, Case{{0.22f, 0}, false},
                 Case{{0.15f, 0.15f}, false}}) {
    QuestLevel q(81);
    const engine::Vec2 ant = q.At("Ant");
    // Carry the circle so that the ant lies inside it, grabbing it clear of the candy.
    const engine::Vec2 grab = q.At("CircleRed") + engine::Vec2{0, -1.1f};
    q.driver.Drag(grab, grab + (ant - q.At("CircleRed")) + engine::Vec2{0, -0.4f});
    q.driver.Drag(q.At("Q81Controller"), ant + c.offset);
    q.driver.Wait(0.1);
    EXPECT_EQ(q.victories, c.wins ? 1 : 0) << c.offset.x << ", " << c.offset.y;
    EXPECT_EQ(q.markers.size(), c.wins ? 1u : 0u);
  }
}

}  // namespace
