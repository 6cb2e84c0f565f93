// Quest 65: the board's pace and the win that comes without any input.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/text_mesh.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest65, LettersFollowEvery068SecondsAndZWinsAfter1768Seconds) {
  QuestLevel q(65);
  const double start = q.world.clock.time - 0.3;  // the level waits 0.3 s before handing over
  auto letter = [&q] { return q.Find("Q65Controller").Get<engine::TextMesh>()->text(); };
  struct Case {
    double at;  // seconds since the start
    const char* shown;
  };
  for (const Case& c : {Case{0.5, "A"}, Case{0.8, "B"}, Case{1.5, "C"}, Case{17.3, "Z"}}) {
    q.driver.Wait(start + c.at - q.world.clock.time);
    EXPECT_EQ(letter(), c.shown) << "at " << c.at << " s";
  }
  EXPECT_TRUE(q.markers.empty());
  q.driver.Wait(start + 17.6 - q.world.clock.time);
  EXPECT_TRUE(q.markers.empty());
  q.driver.Wait(0.2);
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
  q.driver.Wait(1.1);
  EXPECT_EQ(q.victories, 1);
}

}  // namespace
