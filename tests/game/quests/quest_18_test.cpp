// Quest 18: Who runs when, and where the cat stands once the chase is over.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest18, OnlyTheMouseStartsTheChase) {
  QuestLevel q(18);
  const engine::Vec2 cat = q.At("Cat");
  for (const char* thing : {"Yarn", "Fish"}) {
    // Both things are dropped on the cat in the same level, so the second drop also shows that the
    // first left the cat able to react.
    q.driver.Drag(q.At(thing), cat);
    q.driver.Wait(0.5);
    EXPECT_TRUE(q.Shown("Cat")) << thing;
    EXPECT_FALSE(q.Shown("CatRun")) << thing;
    EXPECT_FALSE(q.Shown("MouseRun")) << thing;
  }
  EXPECT_TRUE(q.markers.empty());
}

TEST(Quest18, TheCatChasesTheMouseToItsHoleAndStaysThere) {
  QuestLevel q(18);
  const engine::Vec2 hole = q.At("MouseHole");
  const engine::Vec2 cat = q.At("Cat");
  q.driver.Drag(q.At("Mouse"), cat);
  // No wait comes before these checks: the drop itself must swap both standing figures for the
  // running ones.
  EXPECT_FALSE(q.Shown("Mouse"));
  EXPECT_FALSE(q.Shown("Cat"));
  EXPECT_TRUE(q.Shown("MouseRun"));
  EXPECT_TRUE(q.Shown("CatRun"));

  // At 0.7 s only the cat is still running and nothing is marked yet; at 1.3 s the cat has arrived
  // too, and the win comes with it.
  q.driver.Wait(0.7);  // the mouse is home first
  EXPECT_FALSE(q.Shown("MouseRun"));
  EXPECT_TRUE(q.Shown("CatRun"));
  EXPECT_TRUE(q.markers.empty());

  q.driver.Wait(0.6);
  EXPECT_FALSE(q.Shown("CatRun"));
  // Stops the test if the standing cat has not come back, so the distance below is measured only
  // for a cat on screen.
  ASSERT_TRUE(q.Shown("Cat"));
  EXPECT_LT(engine::Distance(q.At("Cat"), hole), 1.5f);
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
  EXPECT_EQ(q.victories, 1);
}

}  // namespace
