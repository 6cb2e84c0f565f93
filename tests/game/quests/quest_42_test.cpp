// Quest 42: The banana with the monkey's last pose.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/input_field.hpp"
#include "game/core/game_events.hpp"
#include "game/core/play_order.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using engine::Vec2;
using Markers = std::vector<std::string>;

using questtest::QuestLevel;

TEST(Quest42, TheBananaComesWithTheLastPoseAndLaterTapsChangeNothing) {
  QuestLevel q(42);
  // Looks the sprite up afresh on each call and returns a copy, so the one kept in last stays as
  // it was when later taps change the monkey.
  auto sprite = [&q] { return q.Find("monkey").Get<engine::SpriteRenderer>()->sprite; };
  const Vec2 monkey = q.At("monkey");
  for (int tap = 1; tap <= 3; ++tap) {
    // Checked before each tap, so the banana is known to be hidden after none, one and two taps;
    // the third brings it.
    EXPECT_FALSE(q.Shown("banana")) << tap;
    q.driver.Tap(monkey);
    q.driver.Wait(0.3);
  }
  EXPECT_TRUE(q.Shown("banana"));
  const auto last = sprite();
  // A fourth tap, beyond the last pose: the picture must neither advance nor start over.
  q.driver.Tap(monkey);
  q.driver.Wait(0.3);
  EXPECT_EQ(sprite().source(), last.source());
  EXPECT_TRUE(q.markers.empty());
}

}  // namespace
