// Quest 140: the clock's hands run the day at their own speed or under a finger, never back,
// and the cup wins only over the brown snail once the day is over.
#include <gtest/gtest.h>

#include <functional>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

constexpr engine::Vec2 kClock{-1.3f, 1.35f};

float LongHand(QuestLevel& q) { return q.Find("longNeedle").transform().localEuler.z; }
float ShortHand(QuestLevel& q) { return q.Find("shortNeedle").transform().localEuler.z; }

TEST(Quest140, TheHandsTurnTwelveDegreesASecondByThemselves) {
  QuestLevel q(140);
  q.driver.Wait(2);
  EXPECT_EQ(LongHand(q), 0) << "frozen before the start";
  q.driver.Tap(q.At("startButton"));
  q.driver.Wait(5);
  EXPECT_NEAR(LongHand(q), -60, 1.5f);
  EXPECT_NEAR(ShortHand(q), LongHand(q) / 12, 0.01f);
}

TEST(Quest140, AFingerTurnsTheHandForwardButNeverBack) {
  struct Case {
    const char* name;
    bool clockwise;
    float turn;  // expected change of the long hand, degrees
  };
  for (const Case& c : {Case{"clockwise", true, -90}, Case{"counter-clockwise", false, 0}}) {
    QuestLevel q(140);
    q.driver.Tap(q.At("startButton"));
    q.driver.Wait(1);
    // From twelve o'clock a quarter round to three or to nine, then sideways.
    q.driver.Press(kClock + engine::Vec2{0, 0.95f});
    q.driver.Frames(1);
    const float held = LongHand(q);
    q.driver.Move(kClock + engine::Vec2{c.clockwise ? 0.95f : -0.95f, 0}, 0.3);
    EXPECT_NEAR(LongHand(q) - held, c.turn, 3) << c.name;
    q.driver.Move(kClock + engine::Vec2{0.3f, 0}, 0.2);
    EXPECT_NEAR(LongHand(q) - held, c.turn, 3) << c.name << ", then sideways";
    q.driver.Release();
  }
}

TEST(Quest140, TheCupWinsOnlyOverTheBrownSnailAfterTheDay) {
  struct Case {
    const char* name;
    double waitAfterStart;  // seconds; -1 never starts
    const char* target;
    bool wins;
  };
  for (const Case& c : {Case{"before the start", -1, "snails[0]", false},
                        Case{"in the middle of the day", 20, "snails[0]", false},
                        Case{"over another snail", 61, "snails[1]", false},
                        Case{"over the brown snail", 61, "snails[0]", true}}) {
    QuestLevel q(140);
    const engine::Vec2 cupStart = q.At("Quest140Cup");
    if (c.waitAfterStart >= 0) {
      q.driver.Tap(q.At("startButton"));
      q.driver.Wait(c.waitAfterStart);
    }
    q.driver.Drag(cupStart, q.At(c.target));
    q.driver.Frames(2);
    EXPECT_EQ(q.victories, c.wins ? 1 : 0) << c.name;
    if (!c.wins) {
      EXPECT_EQ(q.At("Quest140Cup").x, cupStart.x) << c.name;
      EXPECT_EQ(q.At("Quest140Cup").y, cupStart.y) << c.name;
    }
  }
}

}  // namespace
