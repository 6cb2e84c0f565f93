// Quest 4: Which leaf falls after which tap, branches on the trunk, and an answer typed
// mid-shake.
#include <gtest/gtest.h>

#include <cmath>

#include "engine/render/sprite_renderer.hpp"
#include "engine/ui/input_field.hpp"
#include "game/core/game_events.hpp"
#include "game/core/play_order.hpp"
#include "game/ui/ui_manager.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using engine::Vec2;
using Markers = std::vector<std::string>;

using questtest::QuestLevel;

TEST(Quest4, EachShakeDropsTheNextLeafAndTheTreeIsBareAfterTheLast) {
  QuestLevel q(4);
  const Vec2 tree = q.At("Quest4Controller");
  for (int k = 1; k <= 5; ++k) {
    const std::string name = "leaf[" + std::to_string(k) + "]";
    EXPECT_FALSE(q.Shown(name.c_str())) << name;
    q.driver.Tap(tree);
    q.driver.Tap(tree);  // while the tree shakes: ignored
    q.driver.Wait(0.7);
    EXPECT_TRUE(q.Shown(name.c_str())) << name;
    EXPECT_EQ(q.Shown("leaf[0]"), k < 5) << k;
  }
  q.driver.Wait(1.0);  // the last leaf settles on the grass
  const Vec2 resting = q.At("leaf[5]");
  q.driver.Tap(tree);  // nothing is left to fall: the tree does not even shake
  q.driver.Wait(0.1);
  EXPECT_EQ(q.Find("Quest4Controller").transform().localEuler.z, 0.0f);
  EXPECT_EQ(q.At("leaf[5]").x, resting.x);
  EXPECT_TRUE(q.markers.empty());
}

// Each branch starts on the trunk: its lower end lies inside the trunk's box.
TEST(Quest4, EveryBranchGrowsFromTheTrunk) {
  QuestLevel q(4);
  engine::Entity& trunk = q.Find("Trunk");
  engine::Bounds box = trunk.Get<engine::SpriteRenderer>()->LocalBounds();
  int branches = 0;
  for (engine::Transform* part : q.Find("Quest4Controller").transform().children()) {
    if (part->entity().name != "Branch") continue;
    ++branches;
    engine::Bounds b = part->entity().Get<engine::SpriteRenderer>()->LocalBounds();
    engine::Vec3 foot = part->TransformPoint({b.center.x, b.center.y - b.size.y / 2, 0});
    engine::Vec3 onTrunk = trunk.transform().InverseTransformPoint(foot);
    EXPECT_LE(std::abs(onTrunk.x - box.center.x), box.size.x / 2) << branches;
    EXPECT_LE(std::abs(onTrunk.y - box.center.y), box.size.y / 2) << branches;
  }
  EXPECT_EQ(branches, 3);
}

TEST(Quest4, TheAnswerIsFiveEvenWhileTheTreeShakes) {
  QuestLevel q(4);
  q.driver.Tap(q.At("Quest4Controller"));
  q.driver.Wait(0.2);
  q.Type("5");
  EXPECT_EQ(q.markers, Markers{"right"});
  EXPECT_EQ(q.victories, 1);
}

}  // namespace
