// Quest 92: the stars toggle and count for nothing; the key can only be taken once the tree has
// been shaken.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_renderer.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

// Rubs the tree quickly back and forth, as a player shakes it.
void ShakeTree(QuestLevel& q) {
  engine::Vec2 at = q.At("Tree");
  q.driver.Press(at);
  for (float dx : {0.7f, -0.7f, 0.7f, -0.7f}) q.driver.Move(at + engine::Vec2{dx, 0}, 0.05);
  q.driver.Release();
  q.driver.Wait(0.8);
}

TEST(Quest92, StarsToggleOnEachTapAndLightingAllOpensNothing) {
  QuestLevel q(92);
  auto sprite = [&q](int i) {
    return q.Find(("Star" + std::to_string(i)).c_str()).Get<engine::SpriteRenderer>()->sprite;
  };
  const engine::Sprite lit = sprite(1), dark = sprite(2);
  ASSERT_FALSE(lit == dark);
  q.driver.Tap(q.At("Star1"));
  EXPECT_TRUE(sprite(1) == dark);
  q.driver.Tap(q.At("Star1"));
  EXPECT_TRUE(sprite(1) == lit);
  for (int i : {2, 4, 5}) q.driver.Tap(q.At(("Star" + std::to_string(i)).c_str()));
  for (int i = 1; i <= 5; ++i) EXPECT_TRUE(sprite(i) == lit) << i;
  q.driver.Wait(1.0);
  EXPECT_TRUE(q.markers.empty());
  EXPECT_EQ(q.victories, 0);
}

TEST(Quest92, TheKeyStaysInTheTreeUntilItIsShaken) {
  QuestLevel q(92);
  engine::Vec2 inTree = q.At("Key");
  q.driver.Drag(inTree, q.At("door"), 0.5);
  q.driver.Wait(0.3);
  EXPECT_TRUE(q.markers.empty()) << "a drag from the leaves takes nothing down";
  ShakeTree(q);
  engine::Vec2 fallen = q.At("Key");
  EXPECT_LT(fallen.y, inTree.y - 1.0f);
  ShakeTree(q);
  EXPECT_NEAR(q.At("Key").y, fallen.y, 1e-3) << "it drops only once";
  q.driver.Drag(fallen, q.At("door"), 0.5);
  q.driver.Wait(0.2);
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
  EXPECT_FALSE(q.Shown("Key"));
}

}  // namespace
