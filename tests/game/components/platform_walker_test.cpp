// The platform walker as a player drives it with the on-screen buttons, on quest 93's ant: the
// newest direction wins, a release stops the body at once, and it neither slides on a slope
// nor floats off a ledge.
#include "game/components/platform_walker.hpp"

#include <gtest/gtest.h>

#include "engine/physics/body.hpp"
#include "tests/game/quests/quest_fixture.hpp"

namespace {

using questtest::QuestLevel;

struct Walker : QuestLevel {
  Walker() : QuestLevel(93) {}
  engine::Entity& ant() { return Find("Q93AntController"); }
  engine::Body& body() { return *ant().Get<engine::Body>(); }
  float x() { return ant().transform().position().x; }
};

TEST(PlatformWalker, TheLatestButtonWinsAndEachReleaseStopsTheBody) {
  Walker w;
  w.driver.Press(w.At("ButtonLeft"));
  w.driver.Wait(0.3);
  EXPECT_LT(w.body().velocity().x, 0);

  w.driver.Finger2Down(w.At("ButtonRight"));
  w.driver.Frames(1);
  EXPECT_GT(w.body().velocity().x, 0) << "right, pressed last, moves from the next step on";

  w.driver.Release();  // the left button, while right is still held
  EXPECT_EQ(w.body().velocity().x, 0) << "the release stops the body";
  w.driver.Frames(1);
  EXPECT_GT(w.body().velocity().x, 0) << "and right moves it again";

  w.driver.Finger2Up();
  float stoppedAt = w.x();
  w.driver.Wait(0.5);
  EXPECT_NEAR(w.x(), stoppedAt, 1e-3);
}

TEST(PlatformWalker, ArrowKeysDriveTheSameWay) {
  Walker w;
  float start = w.x();
  w.driver.KeyPress(engine::Key::Right, engine::KeyAction::Down);
  w.driver.Wait(0.5);
  w.driver.KeyPress(engine::Key::Right, engine::KeyAction::Up);
  EXPECT_EQ(w.body().velocity().x, 0);
  EXPECT_NEAR(w.x() - start, 0.5f, 0.1f);
  w.driver.KeyPress(engine::Key::Left, engine::KeyAction::Down);
  w.driver.Wait(0.3);
  EXPECT_LT(w.body().velocity().x, 0);
  w.driver.KeyPress(engine::Key::Left, engine::KeyAction::Up);
}

TEST(PlatformWalker, RestsOnASlopeAndFallsOffALedgeWithTheScenesGravity) {
  Walker w;
  // Halfway up the twig, then let go: the ant stays where it stopped.
  w.driver.Press(w.At("ButtonRight"));
  w.driver.Wait(1.6);
  w.driver.Release();
  w.driver.Frames(2);
  engine::Vec3 stopped = w.ant().transform().position();
  ASSERT_GT(stopped.y,
            w.Find("Q93AntController").Get<game::PlatformWalker>()->startPosition().y + 0.05f)
      << "on the slope";
  w.driver.Wait(1.0);
  EXPECT_NEAR(w.ant().transform().position().x, stopped.x, 0.01f);
  EXPECT_NEAR(w.ant().transform().position().y, stopped.y, 0.01f);

  // Back left and off the stump: in the air it falls with the scene's gravity.
  w.driver.Press(w.At("ButtonLeft"));
  float topY = w.ant().transform().position().y;
  bool fell = false;
  for (int i = w.driver.FramesFor(4.0); i > 0 && !fell; --i) {
    w.driver.Frames(1);
    if (w.ant().transform().position().y < topY - 0.5f) {
      fell = true;
      EXPECT_EQ(w.body().gravityScale(), 1.0f) << "as the scene set it";
      EXPECT_LT(w.body().velocity().y, 0);
    }
  }
  EXPECT_TRUE(fell);
  w.driver.Release();
}

}  // namespace
