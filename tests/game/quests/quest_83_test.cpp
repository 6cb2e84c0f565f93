// Quest 83: every key shows its pressed picture while a finger holds it and its released one
// after.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest83, KeysGoDownUnderTheFingerAndComeBackUp) {
  QuestLevel q(83);
  for (const char* name : {"Q", "Shift", "Ctrl", "C", "V"}) {
    auto* picture = q.Find(name).Get<engine::SpriteRenderer>();
    const engine::Sprite up = picture->sprite;
    q.driver.Press(q.At(name));
    EXPECT_FALSE(picture->sprite == up) << name;
    q.driver.Release();
    EXPECT_TRUE(picture->sprite == up) << name;
  }
  EXPECT_FALSE(q.Shown("Number8Copy"));
}

}  // namespace
