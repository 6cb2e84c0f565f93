// Rules of quests 4, 6, 40 and 42 that an event log cannot show well: exact ties of height,
// exact angles, which leaf or picture is shown after which tap, and an answer typed mid-shake.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/input_field.hpp"
#include "game/core/game_events.hpp"
#include "game/core/play_order.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/quests/quest_fixture.hpp"

namespace {

using engine::Vec2;
using Markers = std::vector<std::string>;

using questtest::QuestLevel;

TEST(Quest4, EachShakeDropsTheNextLeafAndTheTreeIsBareAfterTheLast) {
  QuestLevel q(4);
  const Vec2 tree = q.At("Quest4Controller");
  for (int k = 1; k <= 5; ++k) {
    const std::string name = "leaf[" + std::to_string(k) + "]";
    EXPECT_FALSE(q.Shown(name.c_str())) << name;
    q.driver.Tap(tree);
    q.driver.Tap(tree);  // while the tree shakes: ignored
    q.driver.Wait(0.7);
    EXPECT_TRUE(q.Shown(name.c_str())) << name;
    EXPECT_EQ(q.Shown("leaf[0]"), k < 5) << k;
  }
  q.driver.Wait(1.0);  // the last leaf settles on the grass
  const Vec2 resting = q.At("leaf[5]");
  q.driver.Tap(tree);  // nothing is left to fall: the tree does not even shake
  q.driver.Wait(0.1);
  EXPECT_EQ(q.Find("Quest4Controller").transform().localEuler.z, 0.0f);
  EXPECT_EQ(q.At("leaf[5]").x, resting.x);
  EXPECT_TRUE(q.markers.empty());
}

TEST(Quest4, TheAnswerIsFiveEvenWhileTheTreeShakes) {
  QuestLevel q(4);
  q.driver.Tap(q.At("Quest4Controller"));
  q.driver.Wait(0.2);
  q.Type("5");
  EXPECT_EQ(q.markers, Markers{"right"});
  EXPECT_EQ(q.victories, 1);
}

TEST(Quest6, OnlyAPeakStrictlyAboveEveryOtherWins) {
  struct Case {
    float aboveTallest;  // the little mountain's peak minus the tallest peak
    const char* marker;
  };
  for (Case c : {Case{0.0f, "wrong"}, Case{-0.01f, "wrong"}, Case{0.01f, "right"}}) {
    QuestLevel q(6);
    auto& little = q.Find("Quest6Mountain");
    const float tallest = q.At("mountains[0]").y;
    little.transform().SetPosition({-1.0f, tallest + c.aboveTallest, 0});
    q.driver.Frames(1);
    q.driver.Tap(q.At("Quest6Mountain") + Vec2{0, -0.5f});
    EXPECT_EQ(q.markers, Markers{c.marker}) << c.aboveTallest;
    EXPECT_EQ(q.victories, c.marker == std::string("right")) << c.aboveTallest;
  }
}

TEST(Quest40, TheJoeyComesOutOnlyBetween130And180Degrees) {
  struct Case {
    float degrees;
    bool out;
  };
  for (Case c : {Case{129.9f, false}, Case{130, true}, Case{180, true}, Case{180.1f, false},
                 Case{-220, true}, Case{490, true}, Case{-90, false}}) {
    QuestLevel q(40);
    q.Find("Quest40Kangaroo").transform().localEuler.z = c.degrees;
    q.driver.Frames(2);
    EXPECT_EQ(q.Shown("kangarooChild"), c.out) << c.degrees;
  }
}

TEST(Quest40, TheJoeyStaysInsideOnceTheLevelIsWon) {
  QuestLevel q(40);
  q.controller->MarkIsVictory();
  q.Find("Quest40Kangaroo").transform().localEuler.z = 150;
  q.driver.Frames(2);
  EXPECT_FALSE(q.Shown("kangarooChild"));
}

TEST(Quest42, TheBananaComesWithTheLastPoseAndLaterTapsChangeNothing) {
  QuestLevel q(42);
  auto sprite = [&q] { return q.Find("monkey").Get<engine::SpriteRenderer>()->sprite; };
  const Vec2 monkey = q.At("monkey");
  for (int tap = 1; tap <= 3; ++tap) {
    EXPECT_FALSE(q.Shown("banana")) << tap;
    q.driver.Tap(monkey);
    q.driver.Wait(0.3);
  }
  EXPECT_TRUE(q.Shown("banana"));
  const auto last = sprite();
  q.driver.Tap(monkey);
  q.driver.Wait(0.3);
  EXPECT_EQ(sprite().source(), last.source());
  EXPECT_TRUE(q.markers.empty());
}

}  // namespace
