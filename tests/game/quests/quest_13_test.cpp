// Quest 13: The last pixel of the fish; no rubbing under a popup or after the win.
#include <gtest/gtest.h>

#include "engine/anim/erasable_sprite.hpp"
#include "engine/input/input.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/input_field.hpp"
#include "game/core/game_controller.hpp"
#include "game/core/game_events.hpp"
#include "game/core/play_order.hpp"
#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using engine::Vec2;

using questtest::QuestLevel;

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

// Rubs the whole fish out, row by row, and lifts the finger.
void RubOut(questtest::QuestLevel& q) {
  Vec2 fish = q.At("Erasable");
  for (float y = fish.y - 1.8f; y <= fish.y + 1.8f; y += 0.4f)
    q.driver.Drag({fish.x - 2.0f, y}, {fish.x + 2.0f, y}, 0.3);
}

TEST(Quest13, NoRubbingWhileAPopupIsOpenOrOnceTheLevelIsWon) {
  QuestLevel q(13);
  auto* erasable = q.Find("Erasable").Get<engine::ErasableSprite>();
  const int whole = erasable->remainingPixels();
  game::UiManager::Instance()->ShowPopup<game::SettingPopup>({}, {}, true, true);
  q.driver.Frames(1);
  RubOut(q);
  EXPECT_EQ(erasable->remainingPixels(), whole);
  EXPECT_EQ(q.victories, 0);
  game::UiManager::Instance()->HideAllPopup();
  q.driver.Frames(1);
  game::GameController::Instance()->MarkIsVictory();  // the level counts as won
  RubOut(q);
  EXPECT_EQ(erasable->remainingPixels(), whole);
  EXPECT_EQ(q.victories, 0);
}

}  // namespace
