// Quest 99: points show two at a time and only ever appear; the tap that shows the last hidden
// pair wins, and no earlier one does.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/sprite_renderer.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

int PointsShown(QuestLevel& q) {
  int shown = 0;
  for (int i = 0; i < 8; ++i)
    if (q.Find(("points[" + std::to_string(i) + "]").c_str())
            .Get<engine::SpriteRenderer>()
            ->enabled())
      ++shown;
  return shown;
}

TEST(Quest99, EachNewHidingPlaceShowsTwoPointsAndTheLastOneWins) {
  QuestLevel q(99);
  struct Step {
    const char* tap;
    int shown;
    size_t markers;
  };
  const std::vector<Step> steps = {
      {"Bush", 2, 0},     {"Bush", 2, 0}, {"TreeHollow", 4, 0},
      {"Doghouse", 6, 0}, {"Bush", 6, 0}, {"Bin", 8, 1},
  };
  for (const Step& s : steps) {
    q.driver.Tap(q.At(s.tap));
    q.driver.Frames(1);
    EXPECT_EQ(PointsShown(q), s.shown) << s.tap;
    EXPECT_EQ(q.markers.size(), s.markers) << s.tap;
  }
}

}  // namespace
