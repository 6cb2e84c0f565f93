// Quest 11: The bin, the meat and the timing of the dog's meal.
#include <gtest/gtest.h>

#include "engine/anim/erasable_sprite.hpp"
#include "engine/input/input.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/input_field.hpp"
#include "game/core/game_events.hpp"
#include "game/core/play_order.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using engine::Vec2;

using questtest::QuestLevel;

TEST(Quest11, MeatVanishesOnTouchAndTheWinFollowsOneSecondLater) {
  QuestLevel q(11);
  EXPECT_EQ(q.world.Find("Meet"), nullptr);  // still in the bin
  q.driver.Tap(q.At("Q11RecycleBin"));
  q.driver.Wait(0.8);
  Vec2 out = q.At("Meet");
  q.driver.Tap(q.At("Q11RecycleBin"));  // the bin is empty now: the meat stays put
  q.driver.Wait(0.8);
  EXPECT_NEAR(q.At("Meet").x, out.x, 1e-4);

  // Carry the meat towards the dog frame by frame until it touches.
  Vec2 dog = q.At("Q11Dog");
  q.driver.Press(out);
  for (int i = 1; i <= 60 && q.world.Find("Meet"); ++i)
    q.driver.Move(out + (dog - out) * (static_cast<float>(i) / 60), 1.0 / 60);
  ASSERT_EQ(q.world.Find("Meet"), nullptr);
  const double touched = q.world.clock.time;
  EXPECT_NE(q.world.Find("Dog2"), nullptr);
  EXPECT_FALSE(q.Find("Q11Dog").Get<engine::SpriteRenderer>()->enabled());
  q.driver.Release();
  q.driver.Wait(0.9);
  EXPECT_TRUE(q.markers.empty());
  EXPECT_NE(q.world.Find("AnhDaDen1"), nullptr);
  // Step to the frame of the marker: the owner cheers up in that same frame.
  while (q.markers.empty() && q.world.clock.time < touched + 2) q.driver.Frames(1);
  EXPECT_NEAR(q.world.clock.time - touched, 1.0, 0.05);
  EXPECT_EQ(q.markers, (std::vector<std::string>{"right"}));
  EXPECT_EQ(q.world.Find("AnhDaDen1"), nullptr);
  EXPECT_NE(q.world.Find("AnhDaDen2"), nullptr);
}

}  // namespace
