// Rules of quests 1, 10, 11, 12 and 13 that an event log cannot show: exact distances and
// pixel counts, what changes in which frame, and the eraser held still by an open popup.
#include <gtest/gtest.h>

#include "engine/anim/erasable_sprite.hpp"
#include "engine/input/input.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/input_field.hpp"
#include "game/core/game_events.hpp"
#include "game/core/play_order.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/quests/quest_fixture.hpp"

namespace {

using engine::Vec2;

using questtest::QuestLevel;

TEST(Quest1, TheLensMustRestWithinHalfAUnitOfTheApple) {
  struct Case {
    float offset;
    int victories;
  };
  for (Case c : {Case{0.51f, 0}, Case{-0.51f, 0}, Case{0.5f, 1}, Case{0.0f, 1}}) {
    QuestLevel q(1);
    Vec2 apple = q.At("Apple");
    q.driver.Drag(q.At("Q1MagnifyingGlass"), apple + Vec2{c.offset, 0});
    EXPECT_EQ(q.victories, c.victories) << c.offset;
    EXPECT_EQ(q.markers.size(), static_cast<size_t>(c.victories)) << c.offset;  // no wrong marker
  }
}

TEST(Quest1, TheAppleShowsLargeOnlyUnderTheLensAndDropsAfterTheWinDoNothing) {
  QuestLevel q(1);
  Vec2 apple = q.At("Apple");
  q.driver.Press(q.At("Q1MagnifyingGlass"));
  q.driver.Move(apple + Vec2{1, 0});
  EXPECT_EQ(q.world.Find("MagnifiedApple"), nullptr);
  q.driver.Move(apple + Vec2{0.3f, 0});
  EXPECT_NE(q.world.Find("MagnifiedApple"), nullptr);
  q.driver.Release();
  ASSERT_EQ(q.victories, 1);
  q.driver.Drag(apple, apple + Vec2{0.1f, 0.1f});
  EXPECT_EQ(q.victories, 1);
  EXPECT_EQ(q.markers, (std::vector<std::string>{"right"}));
}

TEST(Quest11, MeatVanishesOnTouchAndTheWinFollowsOneSecondLater) {
  QuestLevel q(11);
  EXPECT_EQ(q.world.Find("Meet"), nullptr);  // still in the bin
  q.driver.Tap(q.At("Q11RecycleBin"));
  q.driver.Wait(0.8);
  Vec2 out = q.At("Meet");
  q.driver.Tap(q.At("Q11RecycleBin"));  // the bin is empty now: the meat stays put
  q.driver.Wait(0.8);
  EXPECT_NEAR(q.At("Meet").x, out.x, 1e-4);

  // Carry the meat towards the dog frame by frame until it touches.
  Vec2 dog = q.At("Q11Dog");
  q.driver.Press(out);
  for (int i = 1; i <= 60 && q.world.Find("Meet"); ++i)
    q.driver.Move(out + (dog - out) * (static_cast<float>(i) / 60), 1.0 / 60);
  ASSERT_EQ(q.world.Find("Meet"), nullptr);
  const double touched = q.world.clock.time;
  EXPECT_NE(q.world.Find("Dog2"), nullptr);
  EXPECT_FALSE(q.Find("Q11Dog").Get<engine::SpriteRenderer>()->enabled());
  q.driver.Release();
  q.driver.Wait(0.9);
  EXPECT_TRUE(q.markers.empty());
  EXPECT_NE(q.world.Find("AnhDaDen1"), nullptr);
  // Step to the frame of the marker: the owner cheers up in that same frame.
  while (q.markers.empty() && q.world.clock.time < touched + 2) q.driver.Frames(1);
  EXPECT_NEAR(q.world.clock.time - touched, 1.0, 0.05);
  EXPECT_EQ(q.markers, (std::vector<std::string>{"right"}));
  EXPECT_EQ(q.world.Find("AnhDaDen1"), nullptr);
  EXPECT_NE(q.world.Find("AnhDaDen2"), nullptr);
}

// Rubs rows across a box of the scene, from y0 up to y1.
void Rub(componenttest::Level& l, float halfWidth, float y0, float y1, float step) {
  for (float y = y0; y <= y1 + 1e-4f; y += step)
    l.driver.Drag({-halfWidth, y}, {halfWidth, y}, 0.4);
}

TEST(Quest12, TheCatCanBeTappedOnlyOnceAlmostNoSandIsLeft) {
  QuestLevel q(12);
  auto* sand = q.Find("cat").Get<engine::ErasableSprite>();
  Vec2 cat = q.At("catCollider");
  Rub(q, 2.9f, -3.2f, -0.5f, 0.55f);  // the lower part only
  ASSERT_GT(sand->remainingFraction(), 0.05f);
  q.driver.Tap(cat);
  EXPECT_EQ(q.victories, 0);
  Rub(q, 2.9f, -0.45f, 0.9f, 0.45f);
  ASSERT_LE(sand->remainingFraction(), 0.05f);
  q.driver.Tap(cat);
  EXPECT_EQ(q.victories, 1);
}

TEST(Quest12, TheEraserHoldsStillWhileAPopupIsOpen) {
  QuestLevel q(12);
  game::UiManager::Instance()->ShowPopup<game::HintPopup>({}, {}, true, true);
  q.driver.Frames(1);
  ASSERT_TRUE(game::GamePopup::IsHavePopupOpen());
  engine::Vec3 rest = q.Find("finger").transform().position();
  auto* sand = q.Find("cat").Get<engine::ErasableSprite>();
  int before = sand->remainingPixels();
  q.driver.Drag({-2, -1}, {2, -1});
  EXPECT_EQ(q.Find("finger").transform().position(), rest);
  EXPECT_EQ(sand->remainingPixels(), before);
}

TEST(Quest13, ALiftWithOnePixelLeftDoesNotWinTheNextLiftDoes) {
  QuestLevel q(13);
  // A picture of exactly two opaque pixels, and a brush that clears one pixel per tap.
  auto& fish = q.Find("Erasable");
  fish.Get<engine::SpriteRenderer>()->sprite = engine::Sprite::Rect({0.04f, 0.02f});
  auto* erasable = fish.Get<engine::ErasableSprite>();
  erasable->Reset();
  ASSERT_EQ(erasable->remainingPixels(), 2);
  q.Find("Eraser").Get<engine::Eraser>()->radius = 0.005f;
  Vec2 centre = fish.transform().position().xy();

  q.driver.Tap(centre + Vec2{-0.01f, 0});
  ASSERT_EQ(erasable->remainingPixels(), 1);
  EXPECT_EQ(q.victories, 0);
  q.driver.Tap(centre + Vec2{0.01f, 0});
  ASSERT_EQ(erasable->remainingPixels(), 0);
  EXPECT_EQ(q.victories, 1);
  q.driver.Tap(centre);
  EXPECT_EQ(q.victories, 1);  // done for good
}

}  // namespace
