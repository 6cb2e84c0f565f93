// Quest 104: a released car settles into the nearest cell of its lane, and a car never slides
// past the first taken cell in its way.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using engine::Vec2;
using questtest::QuestLevel;

constexpr float kPitch = 0.94f;

// Column of a horizontal car from its position on the grid.
float Column(QuestLevel& q, const char* car) {
  return (q.At(car).x - q.At("Quest104Controller").x) / kPitch;
}

TEST(Quest104, AReleasedCarSettlesIntoTheNearestCell) {
  struct Case {
    float releasedAt;  // column, the car starting at column 2 of a free row
    float settlesAt;
  };
  for (Case c : {Case{1.45f, 1}, Case{1.55f, 2}, Case{0.3f, 0}, Case{3.6f, 4}, Case{2.2f, 2}}) {
    SCOPED_TRACE(c.releasedAt);
    QuestLevel q(104);
    const Vec2 from = q.At("cars[3]");
    q.driver.Drag(from, from + Vec2{(c.releasedAt - 2) * kPitch, 0}, 0.5);
    EXPECT_NEAR(Column(q, "cars[3]"), c.settlesAt, 1e-3);
  }
}

TEST(Quest104, ACarStopsAtTheFirstTakenCellInItsLane) {
  QuestLevel q(104);
  const Vec2 from = q.At("cars[0]");
  q.driver.Drag(from, from + Vec2{5 * kPitch, 0}, 0.5);  // the truck stands in column 3
  EXPECT_NEAR(Column(q, "cars[0]"), 1, 1e-3);
  const Vec2 right = q.At("cars[2]");
  q.driver.Drag(right, right + Vec2{0, -3 * kPitch}, 0.5);  // the pink car is right below
  EXPECT_NEAR(engine::Distance(q.At("cars[2]"), right), 0, 1e-3);
  EXPECT_EQ(q.victories, 0);
}

}  // namespace
