// Quest 12: How much sand may be left when the cat is tapped, that rubbing the cat free is
// enough, what a tap on the covered cat does, and the eraser under a popup.
#include <gtest/gtest.h>

#include "engine/anim/erasable_sprite.hpp"
#include "engine/anim/motions.hpp"
#include "engine/input/input.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/input_field.hpp"
#include "game/core/game_events.hpp"
#include "game/core/play_order.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using engine::Vec2;

using questtest::QuestLevel;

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

// The heap hides the cat with a thin rim only: strokes over the cat's own drawing uncover it.
TEST(Quest12, RubbingTheCatFreeIsEnoughToTapIt) {
  QuestLevel q(12);
  auto* sand = q.Find("cat").Get<engine::ErasableSprite>();
  Vec2 cat = q.At("catCollider");
  for (float y = cat.y - 1.3f; y <= cat.y + 1.25f; y += 0.5f)
    q.driver.Drag({cat.x - 1.3f, y}, {cat.x + 1.3f, y}, 0.4);
  EXPECT_LE(sand->remainingFraction(), 0.05f);
  q.driver.Tap(cat);
  EXPECT_EQ(q.victories, 1);
}

// A tap on the heap before the cat is free answers with a shake of the sand, not a marker.
TEST(Quest12, ATapOnTheCoveredCatShakesTheSand) {
  QuestLevel q(12);
  engine::Entity& sand = q.Find("cat");
  q.driver.Tap(q.At("catCollider"));
  EXPECT_NE(sand.Get<engine::Jolt>(), nullptr);
  EXPECT_TRUE(q.markers.empty());
  EXPECT_EQ(q.victories, 0);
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

}  // namespace
