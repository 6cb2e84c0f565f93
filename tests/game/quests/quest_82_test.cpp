// Quest 82: a still press of a second mirrors one number, once; only the mirrored pair laid
// just beside each other wins.
#include <gtest/gtest.h>

#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

bool Mirrored(QuestLevel& q, const char* name) { return q.Find(name).transform().localScale.x < 0; }

TEST(Quest82, OnlyTheFirstNumberHeldStillIsMirrored) {
  QuestLevel q(82);
  q.driver.Hold(q.At("Number1"), 0.8);
  EXPECT_FALSE(Mirrored(q, "Number1"));
  // Dragged slowly for longer than a second: a press that moves is no hold.
  q.driver.Press(q.At("Number2"));
  q.driver.Move(q.At("Number2") + engine::Vec2{0, -1.5f}, 1.5);
  q.driver.Release();
  q.driver.Wait(0.4);
  EXPECT_FALSE(Mirrored(q, "Number2"));

  q.driver.Hold(q.At("Number1"), 1.1);
  q.driver.Wait(0.4);
  EXPECT_TRUE(Mirrored(q, "Number1"));
  q.driver.Hold(q.At("Number2"), 1.5);
  q.driver.Wait(0.4);
  EXPECT_FALSE(Mirrored(q, "Number2"));
  EXPECT_TRUE(q.markers.empty());
}

TEST(Quest82, TheMirroredNumberWinsOnlyJustBesideTheOther) {
  struct Case {
    engine::Vec2 gap;  // dropped number minus the other, world units
    bool wins;
  };
  for (Case c : {Case{{0.05f, 0}, false}, Case{{0.3f, 0.4f}, true}, Case{{-0.3f, -0.2f}, true},
                 Case{{0.7f, 0}, false}, Case{{0.3f, 0.7f}, false}}) {
    QuestLevel q(82);
    q.driver.Hold(q.At("Number1"), 1.1);
    q.driver.Wait(0.4);
    q.driver.Drag(q.At("Number1"), q.At("Number2") + c.gap);
    q.driver.Wait(0.1);
    EXPECT_EQ(q.victories, c.wins ? 1 : 0) << c.gap.x << ", " << c.gap.y;
  }
}

}  // namespace
