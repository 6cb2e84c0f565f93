// Quest 111: the basket follows the finger that pressed it, sideways only and never past its
// limit, even while another finger holds the goose.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest111, TheBasketStaysWithinItsLimit) {
  QuestLevel q(111);
  const float y = q.At("Quest111Basket").y;
  q.driver.Press(q.At("Quest111Basket"));
  q.driver.Move({3.5f, 0}, 0.5);
  q.driver.Wait(0.5);
  q.driver.Release();
  EXPECT_NEAR(q.At("Quest111Basket").x, 3.6f - 0.69f, 0.01f);
  EXPECT_EQ(q.At("Quest111Basket").y, y);
}

TEST(Quest111, ASecondFingerSlidesTheBasketWhileTheFirstHoldsTheGoose) {
  QuestLevel q(111);
  q.driver.Press(q.At("Quest111Chicken"));
  const float goose = q.At("Quest111Chicken").x;
  const engine::Vec2 basket = q.At("Quest111Basket");
  // Away from the first finger first, then under the goose.
  const float aside = goose > 0 ? goose - 1.5f : goose + 1.5f;
  q.driver.Finger2Down(basket);
  q.driver.Finger2Move({aside, basket.y}, 0.4);
  q.driver.Wait(0.3);
  EXPECT_NEAR(q.At("Quest111Basket").x, aside, 0.05f);
  q.driver.Finger2Move({goose, basket.y}, 0.4);
  q.driver.Wait(0.3);
  q.driver.Finger2Up();
  EXPECT_NEAR(q.At("Quest111Basket").x, goose, 0.05f);
  EXPECT_EQ(q.At("Quest111Chicken").x, goose);  // held still all along
  q.driver.Wait(2.5);                           // the egg timer, then the fall
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
  q.driver.Release();
}

}  // namespace
