// Quest 112: only a drop in the band from 0.2 to 1.8 units right of the view's left edge (the
// tree's shade) wins; pulled past the edge the ice cream stops inside the view, in the shade.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest112, OnlyADropInTheShadeByTheLeftEdgeWins) {
  struct Case {
    float x;  // where the finger lets go, world units (the view's left edge is at -3.6)
    bool wins;
  };
  for (Case c : {Case{-6.0f, true}, Case{-2.6f, true}, Case{-1.82f, true}, Case{-1.75f, false},
                 Case{1.0f, false}}) {
    QuestLevel q(112);
    const engine::Vec2 iceCream = q.At("Quest112Controller");
    q.driver.Drag(iceCream, {c.x, iceCream.y});
    q.driver.Wait(0.1);
    EXPECT_GE(q.At("Quest112Controller").x, -3.2f - 1e-4f) << c.x;
    EXPECT_EQ(q.victories, c.wins ? 1 : 0) << c.x;
  }
}

}  // namespace
