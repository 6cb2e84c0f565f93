// Quest 143: the tree's place pulls the star only once a drag of the star has ended.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using engine::Vec2;
using questtest::QuestLevel;

TEST(Quest143, TheStarIsPulledWhileHeldOnlyAfterAnEarlierDragHasEnded) {
  struct Case {
    bool droppedBefore;  // the star was dragged and let go once before
    int victoriesWhileHeld;
  };
  for (Case c : {Case{false, 0}, Case{true, 1}}) {
    QuestLevel q(143);
    const Vec2 top = q.At("Q143Controller");
    q.driver.Drag(q.At("Gift"), {0.5f, -3.6f});  // uncovers the star
    if (c.droppedBefore) q.driver.Drag(q.At("Star"), {1.0f, -1.0f});
    q.driver.Press(q.At("Star"));
    q.driver.Move(top, 0.4);
    q.driver.Wait(0.6);
    EXPECT_EQ(q.victories, c.victoriesWhileHeld) << c.droppedBefore;
    q.driver.Release();
    q.driver.Wait(0.6);
    EXPECT_EQ(q.victories, 1) << c.droppedBefore;
    EXPECT_NEAR(engine::Distance(q.At("Star"), top), 0, 1e-3f) << c.droppedBefore;
    EXPECT_EQ(q.markers, (std::vector<std::string>{"right"})) << c.droppedBefore;
  }
}

}  // namespace
