// Quest 88: the second view goes while a popup is open, and taps then move nothing.
#include <gtest/gtest.h>

#include "game/ui/popups/popups.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest88, APopupHidesTheSecondViewAndHoldsTheRabbit) {
  QuestLevel level(88);
  ASSERT_TRUE(level.Shown("cameraLeft"));
  const float x = level.At("Quest88Controller").x;
  game::UiManager::Instance()->ShowPopup<game::HintPopup>({}, {}, true, true);
  level.driver.Frames(1);
  ASSERT_TRUE(game::GamePopup::IsHavePopupOpen());
  EXPECT_FALSE(level.Shown("cameraLeft"));
  level.driver.Tap({0, 3});  // beside the popup
  level.driver.Wait(0.4);
  EXPECT_FLOAT_EQ(level.At("Quest88Controller").x, x);

  game::GamePopup::CurrentPopup()->DefaultClosePopup();
  level.driver.Frames(2);
  EXPECT_TRUE(level.Shown("cameraLeft"));
}

}  // namespace
