// Quest 118: the steps shown on the fruits, the fourth tap of a wrong series and the half-second
// lockout before the steps clear.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/text_mesh.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

// The steps on strawberry, apple and pineapple, "-" where none shows.
std::string Steps(QuestLevel& q) {
  std::string steps;
  for (const char* name : {"clickTexts[0]", "clickTexts[1]", "clickTexts[2]"}) {
    engine::Entity* e = q.world.Find(name);
    const bool shown = e && e->ActiveInTree() && !e->Get<engine::TextMesh>()->text().empty();
    steps += shown ? e->Get<engine::TextMesh>()->text() : "-";
  }
  return steps;
}

TEST(Quest118, AWrongSeriesShowsItsStepsUntilAFourthTapThenClearsHalfASecondLater) {
  QuestLevel q(118);
  struct Step {
    const char* tap;
    std::string steps;
    size_t markers;
  };
  const std::vector<Step> steps = {
      {"Strawberry", "1--", 0}, {"Pineapple", "1-2", 0},
      {"Strawberry", "3-2", 0},  // a fruit tapped again shows its later step
      {"Apple", "342", 1},       // the fourth tap is wrong
      {"Apple", "342", 1},       // ignored during the lockout
  };
  for (const Step& s : steps) {
    q.driver.Tap(q.At(s.tap));
    q.driver.Frames(1);
    EXPECT_EQ(Steps(q), s.steps) << s.tap;
    EXPECT_EQ(q.markers.size(), s.markers) << s.tap;
  }
  EXPECT_EQ(q.markers.back(), "wrong");
  q.driver.Wait(0.45);
  EXPECT_EQ(Steps(q), "---");
  q.driver.Tap(q.At("Strawberry"));
  q.driver.Frames(1);
  EXPECT_EQ(Steps(q), "1--");
}

}  // namespace
