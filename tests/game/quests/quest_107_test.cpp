// Quest 107: away from the bridge the man stays wherever he is dropped; the bridge itself lies
// just past the right edge of what the camera shows.
#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

TEST(Quest107, TheManStaysWhereDroppedAwayFromTheBridgeJustOffScreen) {
  QuestLevel q(107);
  engine::Camera* cam = engine::Camera::Main(q.world);
  ASSERT_NE(cam, nullptr);
  EXPECT_NEAR(q.At("bridge").x, cam->halfWidth() + 0.2f, 1e-4);

  const engine::Vec2 drops[] = {{0.0f, -0.4f}, {1.8f, -3.2f}, {-2.5f, 1.8f}};
  for (engine::Vec2 to : drops) {
    q.driver.Drag(q.At("Quest107Human"), to);
    q.driver.Wait(0.3);
    EXPECT_NEAR(engine::Distance(q.At("Quest107Human"), to), 0, 1e-3) << to.x << ", " << to.y;
  }
  EXPECT_TRUE(q.markers.empty());
}

}  // namespace
