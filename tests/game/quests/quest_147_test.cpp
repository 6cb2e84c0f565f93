// Quest 147: the pipe swallows every squirrel until its lever is tapped; then the squirrels flip
// the levers on their path, and each lever raises the lid of its pit level with the track; the
// buttons turn the bridge.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

float Z(QuestLevel& q, const char* name) { return q.Find(name).transform().eulerAngles().z; }
bool Raised(QuestLevel& q, const char* lid) {
  return std::abs(q.At(lid).y - q.At("GroundDefault").y) < 1e-3f;
}

TEST(Quest147, SquirrelsFlipTheLeversOnlyOnceThePipeIsOff) {
  QuestLevel q(147);
  q.driver.Wait(4);
  EXPECT_FALSE(Raised(q, "Ground1")) << "the pipe takes every squirrel";
  EXPECT_NEAR(Z(q, "Breaker1"), 0, 1e-3f);

  q.driver.Tap(q.At("Lever"));
  q.driver.Wait(0.4);
  EXPECT_NEAR(Z(q, "Lever"), 90, 0.5f);
  q.driver.Wait(4);
  EXPECT_TRUE(Raised(q, "Ground1"));
  EXPECT_TRUE(Raised(q, "Ground2"));
  EXPECT_NEAR(Z(q, "Breaker2"), -90, 0.5f);
  EXPECT_FALSE(Raised(q, "Ground3")) << "the flat bridge never leads to the high path";
  EXPECT_TRUE(q.markers.empty());
}

TEST(Quest147, TheButtonsTurnTheBridge) {
  const struct {
    const char* button;
    float z;
  } cases[] = {{"Button_B", 33.5f}, {"Button_C", -37}, {"Button_A", 0}};
  QuestLevel q(147);
  for (const auto& c : cases) {
    q.driver.Tap(q.At(c.button));
    q.driver.Wait(0.35);
    EXPECT_NEAR(Z(q, "Bridge"), c.z, 0.5f) << c.button;
  }
}

// Turning the bridge under running squirrels leaves a few standing in the air until it swings
// back under them; a long play of turns must not build ever more squirrels.
TEST(Quest147, ALongPlayOfBridgeTurnsReusesTheSameSquirrels) {
  QuestLevel q(147);
  q.driver.Tap(q.At("Lever"));
  const struct {
    const char* button;
    double wait;
  } presses[] = {{"Button_B", 5},   {"Button_C", 5},   {"Button_B", 2.3},
                 {"Button_A", 1.1}, {"Button_C", 0.7}, {"Button_B", 0.5}};
  auto built = [&q] {
    int n = 0;
    for (engine::Entity* e : q.world.Roots()) n += e->name == "Squirrel";
    return n - 1;  // the inactive template
  };
  for (int round = 0; round < 20; ++round)
    for (const auto& p : presses) {
      q.driver.Tap(q.At(p.button));
      q.driver.Wait(p.wait);
    }
  EXPECT_LE(built(), 10) << "about six run on the paths at once, and a few wait in the air";
}

}  // namespace
