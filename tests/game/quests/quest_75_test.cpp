// Quest 75: the pencil erases only once its button has been tapped, a bridge with more than 1 %
// left brings no victory, and the win waits for the end of the lamb's hop.
#include <gtest/gtest.h>

#include "engine/anim/animator.hpp"
#include "engine/anim/erasable_sprite.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using engine::Vec2;
using questtest::QuestLevel;

// Drags the pencil so that its rubber end sweeps the row at `y`; the end sits 0.8 below the
// centre of the pencil, where the finger takes it.
void Sweep(QuestLevel& q, float y) {
  q.driver.Press(q.At("pen"));
  q.driver.Move({-2.8f, y + 0.8f}, 0.4);
  q.driver.Move({2.8f, y + 0.8f}, 0.8);
  q.driver.Release();
}

float Left(QuestLevel& q) {
  return q.Find("bridgeAbove").Get<engine::ErasableSprite>()->remainingFraction();
}

TEST(Quest75, ThePencilButtonDoesNotEraseUntilTapped) {
  QuestLevel q(75);
  Sweep(q, 0.7f);
  EXPECT_FLOAT_EQ(Left(q), 1.0f);
}

TEST(Quest75, TheLambHopsOnlyOnceTheBridgeIsGoneAndWinsWhenItLands) {
  QuestLevel q(75);
  q.driver.Tap(q.At("pen"));
  Sweep(q, 0.7f);  // the deck, not the rails
  q.driver.Wait(2.0);
  ASSERT_GT(Left(q), 0.01f);
  auto* hop = q.Find("Quest75Lamb").Get<engine::Animator>();
  EXPECT_FALSE(hop->enabled());
  EXPECT_EQ(q.victories, 0);

  Sweep(q, 1.2f);
  ASSERT_LE(Left(q), 0.01f);
  EXPECT_TRUE(hop->enabled());
  EXPECT_FALSE(q.Shown("pen"));
  EXPECT_EQ(q.victories, 0);
  q.driver.Wait(1.3);
  EXPECT_EQ(q.victories, 1);
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
}

}  // namespace
