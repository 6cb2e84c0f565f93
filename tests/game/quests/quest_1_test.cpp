// Quest 1: The lens's win distance and the magnified apple.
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

TEST(Quest1, TheLensMustRestWithinHalfAUnitOfTheApple) {
  struct Case {
    float offset;
    int victories;
  };
  // The limit itself counts: 0.5 wins while 0.51 does not. The negative offset shows that the
  // distance has no sign, since a signed comparison would let -0.51 win.
  for (Case c : {Case{0.51f, 0}, Case{-0.51f, 0}, Case{0.5f, 1}, Case{0.0f, 1}}) {
    QuestLevel q(1);
    Vec2 apple = q.At("Apple");
    // A fresh level and a single drop per case keep one result from leaking into the next; a miss
    // must leave the lens unjudged, with no marker at all.
    q.driver.Drag(q.At("Q1MagnifyingGlass"), apple + Vec2{c.offset, 0});
    EXPECT_EQ(q.victories, c.victories) << c.offset;
    EXPECT_EQ(q.markers.size(), static_cast<size_t>(c.victories)) << c.offset;  // no wrong marker
  }
}

TEST(Quest1, TheAppleShowsLargeOnlyUnderTheLensAndDropsAfterTheWinDoNothing) {
  QuestLevel q(1);
  Vec2 apple = q.At("Apple");
  // Press and Move keep the finger down, so the large apple can be looked for in the middle of the
  // drag: absent at distance 1, present at 0.3. Releasing there is within the half unit and wins.
  q.driver.Press(q.At("Q1MagnifyingGlass"));
  q.driver.Move(apple + Vec2{1, 0});
  EXPECT_EQ(q.world.Find("MagnifiedApple"), nullptr);
  q.driver.Move(apple + Vec2{0.3f, 0});
  EXPECT_NE(q.world.Find("MagnifiedApple"), nullptr);
  q.driver.Release();
  ASSERT_EQ(q.victories, 1);
  // Starts 0.3 from where the lens was let go and ends near the apple, a drop that would count
  // again if the won level still took input.
  q.driver.Drag(apple, apple + Vec2{0.1f, 0.1f});
  EXPECT_EQ(q.victories, 1);
  EXPECT_EQ(q.markers, (std::vector<std::string>{"right"}));
}

}  // namespace
