// Quest 115: how far the hat must be turned before it scoops the mess up, and where it settles.
#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

// Turns the hat on the man's head by `degrees`, then carries it so that its opening passes over
// the mess.
void TurnAndCarry(QuestLevel& q, double degrees) {
  const engine::Vec2 picture = q.At("HatPicture");
  q.driver.Rotate(picture + engine::Vec2{1, 0}, degrees, 0.8);
  q.driver.Wait(0.2);
  const engine::Vec2 opening = q.At("Q115Controller");
  q.driver.Drag(q.At("HatPicture"), q.At("HatPicture") + (q.At("Shit") - opening), 0.5);
  q.driver.Wait(0.3);
}

TEST(Quest115, OnlyAnUpsideDownHatScoopsTheMessAndSettlesUpsideDown) {
  const struct {
    double degrees;
    bool wins;
  } cases[] = {{0, false}, {160, false}, {170, true}, {-185, true}, {200, false}, {540, true}};
  for (const auto& c : cases) {
    QuestLevel q(115);
    TurnAndCarry(q, c.degrees);
    EXPECT_EQ(q.markers, c.wins ? std::vector<std::string>{"right"} : std::vector<std::string>{})
        << c.degrees;
    if (!c.wins) continue;
    engine::Transform& hat = q.Find("Hat").transform();
    EXPECT_EQ(hat.parent(), nullptr) << c.degrees;
    EXPECT_FLOAT_EQ(hat.localEuler.z, 180) << c.degrees;
    const engine::Vec2 held = q.At("Shit") - hat.position().xy();
    EXPECT_NEAR(held.x, 0, 1e-4) << c.degrees;
    EXPECT_NEAR(held.y, 1.3f, 1e-4) << c.degrees;
    EXPECT_FALSE(q.Shown("Q115Controller")) << c.degrees;
  }
}

}  // namespace

TEST(Quest115, TheHatStaysWithinReachWhereverItIsCarried) {
  QuestLevel q(115);
  for (engine::Vec2 to : {engine::Vec2{3.6f, -6.3f}, engine::Vec2{-3.6f, 6.3f}}) {
    q.driver.Drag(q.At("HatPicture"), to, 0.5);
    const engine::Vec2 hat = q.At("Hat");
    EXPECT_LE(std::abs(hat.x), 3.0f) << to.x;
    EXPECT_GE(hat.y, -4.0f) << to.y;
    EXPECT_LE(hat.y, 2.1f) << to.y;
  }
}
