// Quest 113: each pat shows the next calmer face, from the last of the five down to the first;
// the smoke stays through four pats and is gone after the fifth.
#include <gtest/gtest.h>

#include "engine/render/sprite_renderer.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest113, EveryPatCalmsTheFaceAndTheFifthClearsTheSmoke) {
  QuestLevel q(113);
  auto* face = q.Find("HeadSmoke").Get<engine::SpriteRenderer>();
  for (const char* calmer : {"🥵", "😓", "😮‍💨", "🙂", "😌"}) {
    EXPECT_TRUE(q.Shown("Smoke")) << calmer;
    q.driver.Tap(q.At("HeadSmoke"));
    q.driver.Wait(0.3);
    EXPECT_EQ(face->sprite.source(), calmer);
  }
  EXPECT_FALSE(q.Shown("Smoke"));
  EXPECT_EQ(q.markers, std::vector<std::string>{"right"});
}

}  // namespace
