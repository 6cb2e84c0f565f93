// The quest kit's answers on an object: the object itself reacts, and only while the level is
// open.
#include "game/quests/kit.hpp"

#include <gtest/gtest.h>

#include "engine/anim/motions.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

bool Jolted(engine::Entity& e, engine::JoltKind kind) {
  for (engine::Jolt* j : e.GetAll<engine::Jolt>())
    if (j->settings.kind == kind) return true;
  return false;
}

TEST(QuestKit, AWrongObjectShakesAndTheRightOneBouncesWhileTheirPlacesStay) {
  QuestLevel q(10);
  engine::Entity& wrong = q.Find("items[1]");
  engine::Entity& right = q.Find("items[0]");
  const engine::Vec3 at = wrong.transform().position();
  q.driver.Tap(at.xy());
  EXPECT_TRUE(Jolted(wrong, engine::JoltKind::Shake));
  q.driver.Wait(0.05);
  EXPECT_NE(wrong.transform().DrawnMatrix().Translation(), at) << "the shake is not drawn";
  q.driver.Wait(0.4);
  EXPECT_FALSE(Jolted(wrong, engine::JoltKind::Shake)) << "the shake does not end";
  EXPECT_EQ(wrong.transform().position(), at);

  q.driver.Tap(right.transform().position().xy());
  EXPECT_TRUE(Jolted(right, engine::JoltKind::Bounce));
  game::WrongAt(wrong);  // the level is won: nothing answers any more
  EXPECT_FALSE(Jolted(wrong, engine::JoltKind::Shake));
  EXPECT_EQ(q.markers, (std::vector<std::string>{"wrong", "right"}));
}

}  // namespace
