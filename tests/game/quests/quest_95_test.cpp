// Quest 95: the snail stays put, and the finish line jumps onto whatever it touches.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest95, TheSnailStaysAndTheLineJumpsOntoIt) {
  QuestLevel q(95);
  engine::Vec2 snail = q.At("Snail");
  q.driver.Drag(snail, q.At("Q95LineController"), 0.5);
  q.driver.Wait(0.3);
  EXPECT_NEAR(q.At("Snail").x, snail.x, 1e-3);
  EXPECT_TRUE(q.markers.empty());

  // Just touching the snail's side is enough.
  engine::Vec2 line = q.At("Q95LineController");
  q.driver.Press(line);
  q.driver.Move({snail.x + 1.0f, line.y}, 0.5);
  q.driver.Frames(2);
  q.driver.Release();
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
  EXPECT_NEAR(q.At("Q95LineController").x, snail.x, 1e-3);
  EXPECT_NEAR(q.At("Q95LineController").y, snail.y, 1e-3);
}

}  // namespace
