// Quest 70: how close the rock must land to scare the fox, and the rabbit ignoring taps while it
// runs and while it stands stopped, until everything is put back.
#include <gtest/gtest.h>

#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "game/components/drag_drop_component.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

void DropRockAt(QuestLevel& q, engine::Vec2 at) {
  engine::Entity& rock = q.Find("Rock");
  rock.transform().SetPosition({at.x, at.y, rock.transform().position().z});
  rock.Get<game::DragDropComponent>()->EndDragEvent().Invoke();
  q.driver.Frames(1);
}

TEST(Quest70, TheRockScaresTheFoxOnlyWithinHalfAUnitInXAndY) {
  struct Case {
    engine::Vec2 offset;  // from the fox
    bool scared;
  };
  for (const Case& c :
       {Case{{0.5f, 0}, true}, Case{{0, -0.5f}, true}, Case{{-0.5f, 0.5f}, true},
        Case{{0.51f, 0}, false}, Case{{0, 0.51f}, false}, Case{{0.3f, -0.51f}, false}}) {
    QuestLevel q(70);
    DropRockAt(q, q.At("Fox") + c.offset);
    EXPECT_EQ(!q.Shown("Fox"), c.scared) << c.offset.x << ", " << c.offset.y;
    EXPECT_EQ(q.Shown("foxRun"), c.scared) << c.offset.x << ", " << c.offset.y;
    EXPECT_EQ(q.Find("Rock").Get<engine::PolygonCollider>()->enabled(), !c.scared);
  }
}

TEST(Quest70, TapsWhileRunningOrStoppedDoNothingAndTheResetRestoresTheScene) {
  QuestLevel q(70);
  const engine::Vec2 rabbit = q.At("Quest70Rabbit"), trap = q.At("Trap"), rock = q.At("Rock");
  DropRockAt(q, q.At("Fox"));            // the fox runs off
  q.driver.Drag(trap, {-1.5f, trap.y});  // the trap now lies further along the way
  q.driver.Wait(0.6);
  q.driver.Tap(rabbit);
  q.driver.Wait(0.15);
  q.driver.Tap(q.At("Quest70Rabbit"));  // while running
  q.driver.Wait(0.5);
  ASSERT_EQ(q.markers, std::vector<std::string>{"wrong"});
  const engine::Vec2 stopped = q.At("Quest70Rabbit");
  q.driver.Tap(stopped);  // in the second after the stop
  q.driver.Wait(0.3);
  EXPECT_EQ(q.At("Quest70Rabbit").x, stopped.x);

  q.driver.Wait(0.6);  // the reset
  EXPECT_EQ(q.markers, std::vector<std::string>{"wrong"});
  EXPECT_EQ(q.At("Quest70Rabbit").x, rabbit.x);
  EXPECT_EQ(q.At("Trap").x, trap.x);
  EXPECT_EQ(q.At("Rock").x, rock.x);
  EXPECT_TRUE(q.Shown("Fox"));
  EXPECT_FALSE(q.Shown("foxRun"));
  EXPECT_TRUE(q.Find("Rock").Get<engine::PolygonCollider>()->enabled());
  EXPECT_EQ(q.Find("Rock").Get<engine::SpriteRenderer>()->color.a, 1.0f);
  EXPECT_EQ(q.victories, 0);
}

}  // namespace
