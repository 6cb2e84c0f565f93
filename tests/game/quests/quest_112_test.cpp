// Quest 112: only a drop within 0.6 of the left edge of the view brings the snail home; pulled
// past the edge it stops right on it, which still counts.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest112, OnlyADropAtTheLeftEdgeWins) {
  struct Case {
    float x;  // where the finger lets go, world units (the view's left edge is at -3.6)
    bool wins;
  };
  for (Case c : {Case{-6.0f, true}, Case{-3.3f, true}, Case{-3.02f, true}, Case{-2.95f, false},
                 Case{0.0f, false}}) {
    QuestLevel q(112);
    const engine::Vec2 snail = q.At("Quest112Controller");
    q.driver.Drag(snail, {c.x, snail.y});
    q.driver.Wait(0.1);
    EXPECT_GE(q.At("Quest112Controller").x, -3.6f - 1e-4f) << c.x;
    EXPECT_EQ(q.victories, c.wins ? 1 : 0) << c.x;
  }
}

}  // namespace
