/*
 * Feeds raw finger, key and sensor data to a headless platform and checks what the input system
 * reports after each frame. Events are queued before the driver runs a frame; the frame turns them
 * into state that holds until the next one, with presses and lifts reported for a single frame.
 * The pointer calls follow finger 0, which also stands for the mouse, while the touch list holds
 * every finger that counts. Conversions between screen and world are tested with and without a
 * camera.
 */
#include "engine/input/input.hpp"

#include <gtest/gtest.h>

#include "engine/render/camera.hpp"
#include "input_fixture.hpp"

namespace {
using engine::Key;
using engine::TouchPhase;
using engine::Vec2;
using inputtest::InputWorld;
using Kind = engine::RawInput::FingerEvent::Kind;

TEST(Input, TouchPhasesFrameByFrame) {
  InputWorld w;
  auto& in = w.input();
  struct Step {
    const char* what;
    std::vector<engine::RawInput::FingerEvent> events;
    int count;
    TouchPhase phase;
    Vec2 position, delta;
    bool down, held, up;
  };
  // Each row is one frame, and its last three values are down, held and up. Deltas run from the
  // position of the frame before: (15, 24) less (10, 20) is (5, 4). The lift carries a position of
  // its own, so it still adds (1, 0).
  const Step steps[] = {
      {"touch down", {{Kind::Down, 0, {10, 20}}}, 1, TouchPhase::Began, {10, 20}, {}, 1, 1, 0},
      {"still", {}, 1, TouchPhase::Stationary, {10, 20}, {}, 0, 1, 0},
      {"two moves add up",
       {{Kind::Move, 0, {13, 20}}, {Kind::Move, 0, {15, 24}}},
       1,
       TouchPhase::Moved,
       {15, 24},
       {5, 4},
       0,
       1,
       0},
      {"lift", {{Kind::Up, 0, {16, 24}}}, 1, TouchPhase::Ended, {16, 24}, {1, 0}, 0, 0, 1},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.what);
    w.platform.raw().fingers = s.events;
    w.driver.Frames(1);
    // Stops the test on a wrong count, before touches()[0] could be read from an empty list.
    ASSERT_EQ(in.touchCount(), s.count);
    const engine::Touch& t = in.touches()[0];
    EXPECT_EQ(t.phase, s.phase);
    EXPECT_EQ(t.position, s.position);
    EXPECT_EQ(t.deltaPosition, s.delta);
    EXPECT_EQ(in.PointerDown(), s.down);
    EXPECT_EQ(in.PointerHeld(), s.held);
    EXPECT_EQ(in.PointerUp(), s.up);
  }
  w.driver.Frames(1);
  EXPECT_EQ(in.touchCount(), 0);  // an ended touch is listed for one frame only
  EXPECT_EQ(in.pointerPosition(), (Vec2{16, 24}));
}

// Both edges are reported although the finger is no longer held at the end of the frame. The touch
// is listed once, as Ended, so code that waits for Began would miss such a tap.
TEST(Input, PressAndLiftWithinOneFrameIsSeen) {
  InputWorld w;
  w.Finger(Kind::Down, 0, {5, 5});
  w.Finger(Kind::Up, 0, {5, 5});
  w.driver.Frames(1);
  auto& in = w.input();
  EXPECT_TRUE(in.PointerDown());
  EXPECT_TRUE(in.PointerUp());
  EXPECT_FALSE(in.PointerHeld());
  ASSERT_EQ(in.touchCount(), 1);
  EXPECT_EQ(in.touches()[0].phase, TouchPhase::Ended);
}

TEST(Input, HoveringMouseMovesThePointerWithoutATouch) {
  InputWorld w;
  // A move with no press before it is how a hovering mouse arrives.
  w.Finger(Kind::Move, 0, {100, 200});
  w.driver.Frames(1);
  EXPECT_EQ(w.input().touchCount(), 0);
  EXPECT_EQ(w.input().pointerPosition(), (Vec2{100, 200}));
}

TEST(Input, KeysDownHeldUpPerFrame) {
  InputWorld w;
  auto& in = w.input();
  struct Step {
    std::vector<engine::RawInput::KeyEvent> events;
    bool down, held, up;
  };
  // Down and up tell of changes within the frame, held of the state at its end. So the last row,
  // pressed and released at once, has both edges but is not held.
  const Step steps[] = {
      {{{Key::Space, true}}, true, true, false},
      {{}, false, true, false},
      {{{Key::Space, true}}, false, true, false},  // a repeat is no new press
      {{{Key::Space, false}}, false, false, true},
      {{}, false, false, false},
      {{{Key::Space, true}, {Key::Space, false}}, true, false, true},  // both in one frame
  };
  int frame = 0;
  for (const Step& s : steps) {
    SCOPED_TRACE(frame++);
    w.platform.raw().keys = s.events;
    w.driver.Frames(1);
    EXPECT_EQ(in.KeyDown(Key::Space), s.down);
    EXPECT_EQ(in.KeyHeld(Key::Space), s.held);
    EXPECT_EQ(in.KeyUp(Key::Space), s.up);
    EXPECT_FALSE(in.KeyHeld(Key::Escape));
  }
}

TEST(Input, SensorsTextAndWheelFollowThePlatform) {
  InputWorld w;
  auto& raw = w.platform.raw();
  raw.acceleration = {0.5f, -0.5f, 0};
  raw.orientation = engine::DeviceOrientation::LandscapeLeft;
  // Has a letter outside ASCII, so the text must come through as whole UTF-8.
  raw.text = "xin chào";
  raw.wheel = 2;
  w.driver.Frames(1);
  auto& in = w.input();
  EXPECT_EQ(in.acceleration(), (engine::Vec3{0.5f, -0.5f, 0}));
  EXPECT_EQ(in.orientation(), engine::DeviceOrientation::LandscapeLeft);
  EXPECT_EQ(in.text(), "xin chào");
  EXPECT_EQ(in.wheel(), 2);
  w.driver.Frames(1);  // text and wheel are of one frame; the sensors hold their reading
  EXPECT_EQ(in.text(), "");
  EXPECT_EQ(in.wheel(), 0);
  EXPECT_EQ(in.acceleration(), (engine::Vec3{0.5f, -0.5f, 0}));
}

TEST(Input, WithoutAPlatformEverythingIsIdle) {
  engine::World world;
  auto& in = world.Get<engine::Input>();
  world.Frame(1.0 / 60);
  EXPECT_EQ(in.touchCount(), 0);
  EXPECT_FALSE(in.PointerHeld());
  EXPECT_EQ(in.acceleration(), (engine::Vec3{0, -1, 0}));
  // The middle of the 720 by 1280 design view is the world's origin.
  EXPECT_EQ(in.ScreenToWorld({360, 640}), (Vec2{0, 0}));
}

TEST(Input, MultiTouchOffCountsOnlyTheFirstFinger) {
  InputWorld w;
  auto& in = w.input();
  // Finger 1 lands before finger 0: the order of arrival decides which is first, not the id.
  w.Finger(Kind::Down, 1, {10, 10});
  w.Finger(Kind::Down, 0, {20, 20});
  w.driver.Frames(1);
  ASSERT_EQ(in.touchCount(), 2);
  // Takes effect at once, without waiting for a frame, so the lists can be checked right here.
  in.SetMultiTouch(false);  // the second finger is cancelled
  EXPECT_EQ(in.touches()[1].phase, TouchPhase::Canceled);
  EXPECT_TRUE(in.PointerUp());
  w.Finger(Kind::Move, 0, {30, 30});
  w.Finger(Kind::Down, 2, {40, 40});
  w.driver.Frames(1);
  ASSERT_EQ(in.touchCount(), 1);
  // The new finger 2 is left out as well, because finger 1 is still down.
  EXPECT_EQ(in.touches()[0].fingerId, 1);
  EXPECT_FALSE(in.PointerHeld());  // finger 0 stays ignored until it lifts
  w.Finger(Kind::Up, 0, {30, 30});
  w.Finger(Kind::Up, 1, {10, 10});
  // The first frame lists finger 1 as ended and the second drops it, so that the next press is
  // alone in the list.
  w.driver.Frames(2);
  w.Finger(Kind::Down, 0, {50, 50});
  w.driver.Frames(1);
  ASSERT_EQ(in.touchCount(), 1);  // finger 2 is still held but ignored
  EXPECT_TRUE(in.PointerDown());
}

TEST(Input, ScreenAndWorldGoThroughTheMainCamera) {
  InputWorld w;
  auto& in = w.input();
  // At 100 pixels per unit the view is 7.2 by 12.8 units around the origin. Screen y grows
  // downwards and world y upwards, so the top left pixel is (-3.6, 6.4).
  Vec2 corner = in.ScreenToWorld({0, 0});  // no camera: the design view
  EXPECT_NEAR(corner.x, -3.6f, 1e-4);
  EXPECT_NEAR(corner.y, 6.4f, 1e-4);
  Vec2 screenCorner = in.WorldToScreen({3.6f, -6.4f});
  EXPECT_NEAR(screenCorner.x, 720, 1e-3);
  EXPECT_NEAR(screenCorner.y, 1280, 1e-3);
  engine::Entity& cam = w.world.Create(
      engine::EntitySettings{.name = "Camera", .position = {10, 0, -10}, .tag = "MainCamera"});
  cam.Add<engine::Camera>(engine::CameraSettings{.halfHeight = 3.2f});
  // A half height of 3.2 shows 6.4 units over 1280 pixels, or 200 pixels per unit. 100 pixels
  // right of the middle is then 0.5 units from the camera's x of 10.
  Vec2 p = in.ScreenToWorld({360 + 100, 640});
  EXPECT_NEAR(p.x, 10.5f, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
  Vec2 back = in.WorldToScreen(p);
  EXPECT_NEAR(back.x, 460, 1e-3);
  EXPECT_NEAR(back.y, 640, 1e-3);
}

}  // namespace
