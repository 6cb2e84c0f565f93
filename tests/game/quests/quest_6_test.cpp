// Quest 6: Ties of height between the peaks.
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

TEST(Quest6, OnlyAPeakStrictlyAboveEveryOtherWins) {
  struct Case {
    float aboveTallest;  // the little mountain's peak minus the tallest peak
    const char* marker;
  };
  for (Case c : {Case{0.0f, "wrong"}, Case{-0.01f, "wrong"}, Case{0.01f, "right"}}) {
    // A fresh level for each case, so the markers and victories checked below come from this one
    // tap.
    QuestLevel q(6);
    auto& little = q.Find("Quest6Mountain");
    // The 0.01 case can only win if no other peak stands higher than mountains[0].
    const float tallest = q.At("mountains[0]").y;
    little.transform().SetPosition({-1.0f, tallest + c.aboveTallest, 0});
    q.driver.Frames(1);
    // The transform sits at the peak, so the tap lands half a unit below it.
    q.driver.Tap(q.At("Quest6Mountain") + Vec2{0, -0.5f});
    EXPECT_EQ(q.markers, Markers{c.marker}) << c.aboveTallest;
    // Wrapping in std::string compares text, not pointers; the bool then serves as the expected
    // count, 1 for "right" and 0 for "wrong".
    EXPECT_EQ(q.victories, c.marker == std::string("right")) << c.aboveTallest;
  }
}

}  // namespace
