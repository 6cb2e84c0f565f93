// Quest 134: which flames a turn of the phone lights, the spent match, flames against gravity.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>

#include "engine/input/input.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using engine::DeviceOrientation;
using questtest::QuestLevel;

// Carries the match along under the candles, then straight up to the wick of `candle`.
void BringMatchTo(QuestLevel& q, const char* candle) {
  const float x = q.At(candle).x;
  q.driver.Press(q.At("Quest134Controller"));
  q.driver.Move({x, -3.9f});
  q.driver.Move({x, 0.1f});
  q.driver.Release();
}

std::array<bool, 3> Burning(QuestLevel& q) {
  return {q.Shown("fires[0]"), q.Shown("fires[1]"), q.Shown("fires[2]")};
}

TEST(Quest134, EachTurnLightsTheFlamesOnTheLowSideOfTheBurningOne) {
  struct Case {
    const char* candle;
    DeviceOrientation turn;
    std::array<bool, 3> burning;
  } cases[] = {
      {"nen 2", DeviceOrientation::LandscapeLeft, {false, true, true}},
      {"nen 2", DeviceOrientation::LandscapeRight, {true, true, false}},
      {"nen 1", DeviceOrientation::LandscapeRight, {true, false, false}},
      {"nen 3", DeviceOrientation::LandscapeLeft, {false, false, true}},
      {"nen 2", DeviceOrientation::PortraitUpsideDown, {false, true, false}},
      {"nen 2", DeviceOrientation::FaceUp, {false, true, false}},
  };
  for (const Case& c : cases) {
    QuestLevel q(134);
    BringMatchTo(q, c.candle);
    q.driver.Orient(c.turn);
    q.driver.Wait(0.3);
    EXPECT_EQ(Burning(q), c.burning) << c.candle << " " << static_cast<int>(c.turn);
    EXPECT_EQ(q.victories, 0) << c.candle;
  }
}

TEST(Quest134, TheMatchLightsOnlyTheFirstCandleItTouches) {
  QuestLevel q(134);
  BringMatchTo(q, "nen 1");
  EXPECT_FALSE(q.Shown("matches"));
  q.driver.Drag({q.At("nen 1").x, 0.1f}, {q.At("nen 3").x, 0.1f});  // spent: it stays
  EXPECT_EQ(Burning(q), (std::array<bool, 3>{true, false, false}));
  EXPECT_TRUE(q.markers.empty());
}

TEST(Quest134, FlamesLeanAgainstGravityAndHoldStillUpsideDown) {
  QuestLevel q(134);
  BringMatchTo(q, "nen 2");
  // Degrees off the upright, in -180 .. 180.
  auto angle = [&q] {
    return std::remainder(q.Find("fires[1]").transform().eulerAngles().z, 360.0f);
  };
  q.driver.Accel({-0.7f, -0.7f, 0});  // the left edge dips: flames lean right
  q.driver.Frames(2);
  EXPECT_NEAR(angle(), -45.0f, 0.5f);
  q.driver.Orient(DeviceOrientation::PortraitUpsideDown);
  q.driver.Accel({0.7f, 0.7f, 0});
  q.driver.Frames(2);
  EXPECT_NEAR(angle(), -45.0f, 0.5f);
}

}  // namespace
