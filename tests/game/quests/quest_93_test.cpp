// Quest 93: the spider sends the ant back to its start without a marker, facing the way it
// walked.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/body.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/platform_walker.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest93, TheSpiderPutsTheAntBackAtItsStart) {
  QuestLevel q(93);
  engine::Entity& ant = q.Find("Q93AntController");
  engine::Vec3 start = ant.Get<game::PlatformWalker>()->startPosition();
  q.driver.Press(q.At("ButtonRight"));
  bool reset = false;
  float furthest = start.x;
  for (int i = q.driver.FramesFor(4.0); i > 0 && !reset; --i) {
    q.driver.Frames(1);
    float x = ant.transform().position().x;
    // The reset is seen as a jump: on some earlier frame the ant came within one unit of the
    // spider, and now it is back within 0.1 of its start. `furthest` is raised only after this
    // test, and without its half of the condition the very first frame, with the ant still at its
    // start, would count as a reset.
    reset = furthest > q.At("Spider").x - 1.0f && x < start.x + 0.1f;
    furthest = std::max(furthest, x);
    if (!reset) {
      EXPECT_TRUE(ant.Get<engine::SpriteRenderer>()->flipX) << "faces right";
    }
  }
  q.driver.Release();
  ASSERT_TRUE(reset) << "got as far as " << furthest;
  // One frame with the button up, so that the exact zero speed below is not measured while the ant
  // is still being driven.
  q.driver.Frames(1);
  EXPECT_NEAR(ant.transform().position().x, start.x, 0.05f);
  EXPECT_EQ(ant.Get<engine::Body>()->velocity().x, 0);
  EXPECT_TRUE(q.markers.empty());
  EXPECT_EQ(q.victories, 0);
}

}  // namespace
