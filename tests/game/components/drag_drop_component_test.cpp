/*
 * Tests dragging a piece with the pointer: its events, the limits on its position, the shake
 * gesture and the locks that stop a drag. Each test builds a fresh level with one draggable box at
 * the origin, whose events go into a journal in the order they are raised. Gestures come from the
 * driver, at 100 pixels to a world unit. The drag and zoom locks are static and shared by all
 * components, so the level clears them on construction.
 */
#include "game/components/drag_drop_component.hpp"

#include <gtest/gtest.h>

#include "component_fixture.hpp"
#include "engine/ui/input_field.hpp"
#include "game/components/rotate_component.hpp"
#include "game/components/zoom_camera_component.hpp"
#include "game/ui/ui_manager.hpp"

namespace {
using componenttest::Level;
using engine::Vec2;
using engine::Vec3;
using game::DragDropComponent;
using Journal = std::vector<std::string>;

struct DragLevel : Level {
  explicit DragLevel(game::DragDropSettings s = {}) {
    piece = &Box("Piece", {0, 0}).Add<DragDropComponent>(s);
    Note(piece->PointerDownEvent(), "down");
    Note(piece->StartDragEvent(), "start");
    Note(piece->EndDragEvent(), "end");
    Note(piece->ShakeEvent(), "shake");
    driver.Frames(1);
  }
  Vec3 at() const { return piece->transform().position(); }
  // One drag step per call, alternating left and right by `pixels`.
  void Zigzag(int steps, float pixels, double secondsPerStep = 1.0 / 60) {
    for (int i = 0; i < steps; ++i) {
      // Even steps go to the right and odd ones back to 0, so each step covers the full distance
      // if the pointer starts at 0. With 40 pixels it swings between 0 and 0.4.
      float x = (i % 2 == 0) ? pixels / 100 : 0;
      driver.Move({x, 0}, secondsPerStep);
    }
  }
  DragDropComponent* piece;
};

TEST(DragDrop, TapRaisesPressAndEndButNoStart) {
  DragLevel f;
  f.driver.Tap({0.1f, 0.1f});
  EXPECT_EQ(f.journal, (Journal{"down", "end"}));
  EXPECT_EQ(f.at(), Vec3(0, 0, 0));
}

TEST(DragDrop, DragKeepsTheGrabOffsetAndRaisesStartThenEnd) {
  DragLevel f;
  // The box is grabbed off its centre and the pointer travels (2, 2), so the piece ends at (2, 2)
  // and not under the pointer at (2.3, 1.8).
  f.driver.Drag({0.3f, -0.2f}, {2.3f, 1.8f});
  EXPECT_NEAR(f.at().x, 2.0f, 1e-3);
  EXPECT_NEAR(f.at().y, 2.0f, 1e-3);
  EXPECT_EQ(f.journal, (Journal{"down", "start", "end"}));
  EXPECT_TRUE(game::ZoomCameraComponent::IsLockZoom);  // a press on a draggable locks the camera
}

TEST(DragDrop, PositionIsClampedToTheLimits) {
  struct Case {
    Vec2 to, minMaxX, minMaxY, expected;
  };
  const Case cases[] = {
      {{3, 3}, {-1, 1}, {-2, 2}, {1, 2}},
      {{-3, -3}, {-1, 1}, {-2, 2}, {-1, -2}},
      {{0.5f, 0.5f}, {-1, 1}, {-2, 2}, {0.5f, 0.5f}},
      {{3, 3}, {2, 1}, {2, 1}, {2, 2}},  // crossed limits: the lower one wins
  };
  for (const Case& c : cases) {
    DragLevel f({.minMaxX = c.minMaxX, .minMaxY = c.minMaxY});
    f.driver.Drag({0, 0}, c.to);
    EXPECT_NEAR(f.at().x, c.expected.x, 1e-3) << c.to.x << "," << c.to.y;
    EXPECT_NEAR(f.at().y, c.expected.y, 1e-3) << c.to.x << "," << c.to.y;
  }
}

TEST(DragDrop, NeverBelowTheBottomEdgeWhateverItsLimits) {
  // Lower limits relative to the edge (none, under it, above it); the upper limit lies under it.
  for (float lowerOffset : {-1e30f, -1.0f, 0.5f}) {
    DragLevel f;
    game::UiManager* ui = game::UiManager::Instance();
    ASSERT_NE(ui, nullptr);
    float bottom = ui->EndBottom()->position().y;
    ASSERT_GT(bottom, -6.4f);  // inside the view, above the button bar
    // The first offset is only a marker for no lower limit; the others are measured from the edge.
    float lower = lowerOffset < -1e29f ? -game::kUnlimited : bottom + lowerOffset;
    f.piece->ChangeMinMaxValue({-game::kUnlimited, game::kUnlimited}, {lower, bottom - 2});
    f.driver.Drag({0, 0}, {0, -6});
    // The higher of the two bounds wins: an offset of -1 ends at the edge, one of 0.5 ends half a
    // unit above it.
    EXPECT_NEAR(f.at().y, std::max(lower, bottom), 1e-3) << lowerOffset;
  }
}

TEST(DragDrop, ChangedLimitsApplyToTheNextStep) {
  DragLevel f;
  // Equal limits pin the y axis at 0, however far the pointer goes.
  f.piece->ChangeMinMaxValue({-0.5f, 0.5f}, {0, 0});
  f.driver.Drag({0, 0}, {2, 2});
  EXPECT_NEAR(f.at().x, 0.5f, 1e-3);
  EXPECT_NEAR(f.at().y, 0, 1e-3);
}

TEST(DragDrop, EightQuickStepsShakeOnce) {
  DragLevel f;
  f.driver.Press({0, 0});
  // Twenty steps hold two full groups of eight, yet only one shake may be raised.
  f.Zigzag(20, 40);
  f.driver.Release();
  EXPECT_EQ(f.Count("shake"), 1);
}

TEST(DragDrop, StepsOutsideTheShakeBandAreIgnored) {
  for (float pixels : {24.0f, 61.0f}) {
    DragLevel f;
    f.driver.Press({0, 0});
    // Twelve steps would be enough for a shake, so only their size can rule it out.
    f.Zigzag(12, pixels);
    f.driver.Release();
    EXPECT_EQ(f.Count("shake"), 0) << pixels;
  }
}

TEST(DragDrop, SlowShakeRestartsItsWindow) {
  DragLevel f;
  f.driver.Press({0, 0});
  // Eight counted steps spread over 1.2 s: the eighth restarts the count at 1...
  for (int i = 0; i < 8; ++i) {
    f.driver.Move({(i % 2 == 0) ? 0.4f : 0.0f, 0}, 1.0 / 60);
    // Step and wait together take 1.2 / 7 s, which puts the eighth step 1.2 s after the first. No
    // wait follows it, so the quick steps join on directly.
    if (i < 7) f.driver.Wait(1.2 / 7 - 1.0 / 60);
  }
  EXPECT_EQ(f.Count("shake"), 0);
  // ...so seven more quick ones make the shake.
  f.Zigzag(6, 40);
  // One counted step plus six makes seven, one short of a shake. The even number also leaves the
  // pointer at 0, so the next step is a full 40 pixels.
  EXPECT_EQ(f.Count("shake"), 0);
  f.Zigzag(1, 40);
  EXPECT_EQ(f.Count("shake"), 1);
  f.driver.Release();
}

TEST(DragDrop, AfterVictoryTheObjectStaysButEndStillRuns) {
  DragLevel f;
  f.controller->MarkIsVictory();
  f.driver.Press({0, 0});
  // Ten steps of this size would shake before the victory.
  f.Zigzag(10, 40);
  f.driver.Release();
  EXPECT_EQ(f.at(), Vec3(0, 0, 0));
  EXPECT_EQ(f.Count("shake"), 0);
  EXPECT_EQ(f.Count("end"), 1);
}

TEST(DragDrop, RotationLocksTheDragUntilAllFingersLift) {
  DragLevel f;
  f.piece->entity().Add<game::RotateComponent>();
  f.driver.Press({0, 0});
  f.driver.Move({0.5f, 0});
  EXPECT_NEAR(f.at().x, 0.5f, 1e-3);
  f.driver.Finger2Down({2, 2});
  EXPECT_TRUE(DragDropComponent::IsLockDrag);
  f.driver.Move({1.5f, 0});
  f.driver.Finger2Up();
  // Lifting the second finger does not release the lock, so the piece stays where it was when that
  // finger came down.
  f.driver.Move({-1, 0});  // one finger left, still locked
  EXPECT_NEAR(f.at().x, 0.5f, 1e-3);
  f.driver.Release();
  f.driver.Frames(1);
  EXPECT_FALSE(DragDropComponent::IsLockDrag);
  // The piece still stands at 0.5, so the new drag has to start there to hit it.
  f.driver.Drag({0.5f, 0}, {1.5f, 0});
  EXPECT_NEAR(f.at().x, 1.5f, 1e-3);
}

}  // namespace
