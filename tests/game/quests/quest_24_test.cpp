// Quest 24: the sleeper wakes once, wakeupTime after the apple first hits him.
#include <gtest/gtest.h>

#include "engine/physics/body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest24, TheSleeperWakesOnceJustAfterTheAppleHitsHim) {
  QuestLevel q(24);
  auto* face = q.Find("Human").Get<engine::SpriteRenderer>();
  const std::string asleep = face->sprite.source();
  q.driver.Tap(q.At("Quest24Apple"));
  auto* apple = q.Find("Quest24Apple").Get<engine::Body>();
  // The first bounce turns the falling apple upwards: that frame is the hit.
  int frames = 0;
  while (apple->velocity().y <= 0 && frames < 180) {
    q.driver.Frames(1);
    ++frames;
  }
  ASSERT_LT(frames, 180) << "the apple never hit anything";
  q.driver.Wait(0.25);
  EXPECT_EQ(face->sprite.source(), asleep);
  q.driver.Wait(0.1);
  EXPECT_NE(face->sprite.source(), asleep);
  q.driver.Wait(1.5);  // more bounces on his head
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
  EXPECT_EQ(q.victories, 1);
}

}  // namespace
