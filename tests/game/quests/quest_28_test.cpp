// Quest 28: the mixing distance, and the deal that follows every other drop.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

constexpr std::array<const char*, 5> kCircles{"circleRed", "circleYellow", "circleBlue",
                                              "circlePink", "circleBlack"};

TEST(Quest28, YellowAndBlueMixAtOneAndAHalfAndEveryOtherDropDealsAllFiveAnew) {
  struct Case {
    float apart;
    bool mixes;
  };
  for (Case c : {Case{1.0f, true}, Case{1.5f, true}, Case{1.51f, false}, Case{3.0f, false}}) {
    QuestLevel q(28);
    std::array<engine::Vec2, 5> start;
    // The places are noted before the two circles are moved below; the new deal is compared with
    // these, not with the positions set by hand.
    for (size_t i = 0; i < kCircles.size(); ++i) start[i] = q.At(kCircles[i]);
    // Setting the positions directly gives the exact gap, for example x = -1 and 0.5 for 1.5.
    // Nothing is judged until a drop, which the tap on the black circle supplies without
    // disturbing the pair.
    q.Find("circleYellow").transform().SetPosition({-1.0f, -1.6f, 0});
    q.Find("circleBlue").transform().SetPosition({-1.0f + c.apart, -1.6f, 0});
    q.driver.Tap(q.At("circleBlack"));  // a plain tap is a drop too
    q.driver.Frames(1);
    EXPECT_EQ(q.markers, std::vector<std::string>{c.mixes ? "right" : "wrong"}) << c.apart;
    // A mix wins the level, so there is no new deal to look at.
    if (c.mixes) continue;
    // Marks the starting places already found. Five circles, each on a starting place and none on
    // the same one, must fill all five, in whatever order they were dealt.
    std::array<bool, 5> taken{};
    for (const char* name : kCircles) {
      auto it = std::find_if(start.begin(), start.end(), [&](engine::Vec2 p) {
        return engine::Distance(p, q.At(name)) < 1e-4f;
      });
      ASSERT_NE(it, start.end()) << name << " is not on a starting place";
      EXPECT_FALSE(taken[it - start.begin()]) << name << " shares its place";
      taken[it - start.begin()] = true;
    }
  }
}

}  // namespace
