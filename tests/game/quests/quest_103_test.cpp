// Quest 103: the kite goes only after one unbroken press of a second; a broken hold starts the
// count again.
#include <gtest/gtest.h>

#include <vector>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest103, TheKiteGoesAfterOneUnbrokenSecondOfHolding) {
  struct Case {
    std::vector<double> holds;  // seconds of each press, released in between
    bool gone;
  };
  const Case cases[] = {{{0.9, 0.5}, false}, {{0.95}, false}, {{1.05}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::PrintToString(c.holds));
    QuestLevel q(103);
    const engine::Vec2 kite = q.At("SunFake");
    for (double s : c.holds) {
      q.driver.Hold(kite, s);
      q.driver.Wait(0.2);
    }
    EXPECT_EQ(!q.Shown("SunFake"), c.gone);
    EXPECT_TRUE(q.markers.empty());
  }
}

}  // namespace
