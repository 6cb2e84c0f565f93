// Quest 151: a turn without a finger on the box slides it two units past the edge of the view,
// then the box is back in the middle and the level can be tried again.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using engine::DeviceOrientation;
using questtest::QuestLevel;

TEST(Quest151, AnUnheldBoxSlidesOutOfSightAndComesBack) {
  struct Case {
    DeviceOrientation turn;
    float side;
  };
  for (const Case c :
       {Case{DeviceOrientation::LandscapeRight, 1}, Case{DeviceOrientation::LandscapeLeft, -1}}) {
    QuestLevel q(151);
    q.driver.Orient(c.turn);
    q.driver.Wait(0.6);
    EXPECT_NEAR(q.At("Quest151Box").x, c.side * (3.6f + 2), 1e-3f);
    EXPECT_EQ(q.markers, std::vector<std::string>{"wrong"});
    q.driver.Wait(1.1);
    EXPECT_NEAR(q.At("Quest151Box").x, 0, 1e-3f) << "reset a second after the wrong marker";
    EXPECT_EQ(q.victories, 0);
  }
}

}  // namespace
