// Quest 40: The exact angles at which the joey comes out.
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

TEST(Quest40, TheJoeyComesOutOnlyBetween130And180Degrees) {
  struct Case {
    float degrees;
    bool out;
  };
  // Both ends of the range count, and whole turns are taken off first: -220 is the same as 140 and
  // 490 the same as 130, so both bring the joey out, while -90 is 270 and does not.
  for (Case c : {Case{129.9f, false}, Case{130, true}, Case{180, true}, Case{180.1f, false},
                 Case{-220, true}, Case{490, true}, Case{-90, false}}) {
    QuestLevel q(40);
    q.Find("Quest40Kangaroo").transform().localEuler.z = c.degrees;
    // The angle is written straight to the transform, so frames must run before the level can
    // react to it.
    q.driver.Frames(2);
    EXPECT_EQ(q.Shown("kangarooChild"), c.out) << c.degrees;
  }
}

TEST(Quest40, TheJoeyStaysInsideOnceTheLevelIsWon) {
  QuestLevel q(40);
  q.controller->MarkIsVictory();
  // 150 lies inside the range, so only the victory marked beforehand can keep the joey in.
  q.Find("Quest40Kangaroo").transform().localEuler.z = 150;
  q.driver.Frames(2);
  EXPECT_FALSE(q.Shown("kangarooChild"));
}

}  // namespace
