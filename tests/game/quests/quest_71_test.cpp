// Quest 71: the barn lets out fourteen lambs, each further back than the one before, and then
// no more.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

// World z of every lamb in the meadow, in the order they appeared.
std::vector<float> LambDepths(QuestLevel& q) {
  std::vector<float> z;
  for (engine::Entity* e : q.world.Roots())
    if (e->name == "Lamb" && e->ActiveInTree()) z.push_back(e->transform().position().z);
  return z;
}

TEST(Quest71, FourteenTapsBringOutFourteenLambsAndLaterTapsNone) {
  QuestLevel q(71);
  ASSERT_EQ(LambDepths(q), std::vector<float>{1});
  const engine::Vec2 barn = q.At("Barn");
  for (int tap = 1; tap <= 16; ++tap) {
    q.driver.Tap(barn);
    q.driver.Wait(0.1);
    const std::vector<float> z = LambDepths(q);
    ASSERT_EQ(z.size(), static_cast<size_t>(std::min(tap, 14) + 1)) << "after tap " << tap;
    EXPECT_EQ(z.back(), static_cast<float>(z.size())) << "after tap " << tap;
  }
  q.driver.Wait(1);
  EXPECT_TRUE(q.markers.empty());
}

}  // namespace
