/*
 * Drives the rotate, camera zoom and object zoom components with simulated fingers and reads back
 * the angle, the camera's half height or the object's scale. Each level struct builds its object
 * in the constructor and runs one frame before the test acts. Events are noted under short names
 * in the level's journal, so a test can check how often they were raised as well as what moved.
 */
#include <gtest/gtest.h>

#include "component_fixture.hpp"
#include "game/components/drag_drop_component.hpp"
#include "game/components/rotate_component.hpp"
#include "game/components/zoom_camera_component.hpp"

namespace {
using componenttest::Level;
using engine::Vec2;
using game::RotateComponent;
using game::ZoomCameraComponent;

struct RotateLevel : Level {
  RotateLevel() {
    // Wide enough that the first finger of a two-finger turn lands on it.
    wheel = &Box("Wheel", {0, 0}, {3, 1}).Add<RotateComponent>();
    // Noted before the first frame, so that a "done" raised by any later gesture is counted.
    Note(wheel->RotateDone(), "done");
    driver.Frames(1);
  }
  float angle() const { return wheel->transform().localEuler.z; }
  RotateComponent* wheel;
};

TEST(RotateComponent, FollowsTheFingersButDropsTurnsBelowOneDegreePerFrame) {
  struct Case {
    double degrees;  // over 30 frames
    float expected;
  };
  // Over 30 frames, 60 degrees is 2 per frame and is followed in full, while 15 degrees is 0.5 per
  // frame and is dropped each time, leaving the angle at 0.
  for (Case c : {Case{60, 60}, Case{-60, -60}, Case{15, 0}}) {
    RotateLevel f;
    f.driver.Rotate({0, 0}, c.degrees, 0.5);
    EXPECT_NEAR(f.angle(), c.expected, 0.5) << c.degrees;
    // The event comes once for the whole gesture, not once per frame, and it comes even when every
    // step was too small to turn the wheel.
    EXPECT_EQ(f.Count("done"), 1) << c.degrees;
  }
}

TEST(RotateComponent, APlainTapRaisesNothing) {
  RotateLevel f;
  f.driver.Tap({0, 0});
  EXPECT_EQ(f.Count("done"), 0);
  EXPECT_EQ(f.angle(), 0);
}

TEST(RotateComponent, DirectionFollowsTheTurnAboutAnyOrigin) {
  struct Case {
    Vec2 origin, from, to;
    int expected;
  };
  // Counter-clockwise is 1 and clockwise is -1, judged about the origin. From (-1, -1) to (1, -1)
  // about (0, 0) the cross product is 1 + 1 = 2, which is positive, so the result is 1.
  const Case cases[] = {
      {{0, 0}, {1, 0}, {0, 1}, 1},  {{0, 0}, {0, 1}, {1, 0}, -1},   {{5, 5}, {6, 5}, {5, 6}, 1},
      {{5, 5}, {5, 6}, {6, 5}, -1}, {{0, 0}, {-1, -1}, {1, -1}, 1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(RotateComponent::DirectionRotate(c.origin, c.from, c.to), c.expected)
        << c.from.x << "," << c.from.y << " -> " << c.to.x << "," << c.to.y;
}

struct ZoomLevel : Level {
  ZoomLevel() {
    zoom = &camera->entity().Add<ZoomCameraComponent>();
    driver.Frames(1);
  }
  ZoomCameraComponent* zoom;
};

TEST(ZoomCamera, PinchChangesTheSizeWithinItsRange) {
  struct Case {
    float startSize, from, to, expected;
  };
  // 1 unit of finger gap is 100 px; one frame of movement each.
  const Case cases[] = {
      {6.4f, 3, 2, 7.4f},  // closing by 100 px shows one unit more
      {6.4f, 2, 3, 5.4f},  // spreading zooms in
      {9.5f, 4, 2, 10},    // never beyond the largest size
      {5.5f, 2, 4, 5},     // never below the smallest
  };
  // The clamped rows overshoot on purpose: 9.5 with the gap closing by 2 would reach 11.5 and is
  // held at 10, and 5.5 with the gap opening by 2 would reach 3.5 and is held at 5.
  for (const Case& c : cases) {
    ZoomLevel f;
    f.camera->halfHeight = c.startSize;
    f.driver.Pinch({0, 0}, c.from, c.to, 1.0 / 60);
    EXPECT_NEAR(f.camera->halfHeight, c.expected, 1e-3) << c.startSize << " " << c.from;
  }
}

TEST(ZoomCamera, HoldingADraggableObjectLocksTheZoomUntilAllFingersLift) {
  ZoomLevel f;
  f.Box("Piece", {0, 0}).Add<game::DragDropComponent>();
  f.driver.Frames(1);
  f.driver.Press({0, 0});
  f.driver.Finger2Down({2, 0});
  // The gap closes from 2 units to 1, which without the lock would take the size from 6.4 to 7.4.
  f.driver.Finger2Move({1, 0}, 1.0 / 60);
  f.driver.Finger2Up();
  f.driver.Release();
  EXPECT_NEAR(f.camera->halfHeight, 6.4f, 1e-3);
  f.driver.Frames(1);
  // The flag is static, so it belongs to no single camera. It is read one frame after the last
  // finger lifts, and the pinch that follows shows that zooming really works again.
  EXPECT_FALSE(ZoomCameraComponent::IsLockZoom);
  f.driver.Pinch({0, 3}, 3, 2, 1.0 / 60);  // away from the piece
  EXPECT_NEAR(f.camera->halfHeight, 7.4f, 1e-3);
}

TEST(ZoomCamera, NoZoomAfterVictory) {
  ZoomLevel f;
  f.camera->halfHeight = 6;
  f.controller->MarkIsVictory();
  // Before a victory this pinch would show one unit more and give 7.
  f.driver.Pinch({0, 0}, 3, 2, 1.0 / 60);
  EXPECT_NEAR(f.camera->halfHeight, 6, 1e-3);
}

struct ZoomObjectLevel : Level {
  explicit ZoomObjectLevel(game::ZoomObjectSettings s) {
    auto& e = Box("Balloon", {0, 0}, {4, 1});
    balloon = &e.Add<game::ZoomObjectComponent>(s);
    Note(balloon->endZoomSmallEvent, "small");
    Note(balloon->endZoomBigEvent, "big");
    driver.Frames(1);
  }
  float scale() const { return balloon->transform().localScale.x; }
  game::ZoomObjectComponent* balloon;
};

TEST(ZoomObject, ScalesAtItsSpeedAndStopsJustPastItsLimits) {
  // Speed 5 per second over 60 frames could change the scale by 2.9 on x; the limits cut it short,
  // one frame's step (5 / 60 along the vector, 0.048 on x) past the limit at most.
  {
    // Each direction gets its own level, so both start from the untouched scale and an empty
    // journal.
    ZoomObjectLevel grow({.PrentMinScale = 0.5f, .PrentMaxScale = 1.5f});
    grow.driver.Pinch({0, 0}, 2, 3, 1.0);
    EXPECT_GE(grow.scale(), 1.5f);
    EXPECT_LE(grow.scale(), 1.55f);
    EXPECT_EQ(grow.journal, (std::vector<std::string>{"big"}));
  }
  ZoomObjectLevel shrink({.PrentMinScale = 0.5f, .PrentMaxScale = 1.5f});
  shrink.driver.Pinch({0, 0}, 3, 2, 1.0);
  EXPECT_LE(shrink.scale(), 0.5f);
  EXPECT_GE(shrink.scale(), 0.45f);
  EXPECT_EQ(shrink.journal, (std::vector<std::string>{"small"}));
}

TEST(ZoomObject, NotZoomBigNeverGrowsIt) {
  ZoomObjectLevel f({.NotZoomBig = true});
  f.driver.Pinch({0, 0}, 2, 3, 0.5);
  EXPECT_EQ(f.scale(), 1);
  EXPECT_TRUE(f.journal.empty());
  // Closing the fingers afterwards proves that the object still answers to pinches, so the
  // unchanged scale above comes from the setting and not from a dead component.
  f.driver.Pinch({0, 0}, 3, 2.8f, 0.1);
  EXPECT_LT(f.scale(), 1);
  EXPECT_EQ(f.journal, (std::vector<std::string>{"small"}));
}

TEST(ZoomObject, NothingScalesAfterVictory) {
  ZoomObjectLevel won({});
  won.controller->MarkIsVictory();
  won.driver.Pinch({0, 0}, 2, 3, 0.5);
  EXPECT_EQ(won.scale(), 1);
}

}  // namespace
