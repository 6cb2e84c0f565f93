// Quest 102: the kitten empties each dish and sends it back, and one tap once it has had both
// meals wins at once.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest102, EachDishComesBackEmptyAndATapAfterBothMealsWins) {
  QuestLevel q(102);
  const engine::Vec2 food = q.At("Food"), milk = q.At("Milk");
  q.driver.Drag(milk, q.At("Quest102Cat"));
  q.driver.Drag(food, q.At("Quest102Cat"));
  q.driver.Wait(0.4);
  EXPECT_NEAR(q.At("Milk").x, 0, 1e-4);  // set down in front of the kitten
  q.driver.Wait(1.2);
  for (auto [name, start] : {std::pair{"Food", food}, std::pair{"Milk", milk}}) {
    EXPECT_NEAR(q.At(name).x, start.x, 1e-4) << name;
    EXPECT_NEAR(q.At(name).y, start.y, 1e-4) << name;
  }
  EXPECT_TRUE(q.markers.empty());
  q.driver.Tap(q.At("Quest102Cat"));
  q.driver.Frames(2);
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
}

}  // namespace
