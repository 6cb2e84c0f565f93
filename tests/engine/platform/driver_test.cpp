/*
 * Plays scripted fingers, keys and sensor readings through a Driver and checks what Input shows to
 * a component in the same world. Finger gestures run their own frames, and a Probe records the
 * input state in each, so a test acts first and reads the recording after. Frames from the setup
 * are cleared where they would be mistaken for the gesture's. The last test leaves input aside and
 * follows the platform's wall clock.
 */
#include "engine/platform/driver.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "../core/test_support.hpp"
#include "../input/input_fixture.hpp"
#include "engine/render/camera.hpp"

namespace {
using engine::Vec2;
using engine::Vec3;
using inputtest::InputWorld;

// Notes, every frame, what Input reports.
class Probe : public engine::Component {
 public:
  struct Frame {
    long frame;
    // Kept by value, so earlier frames can still be read after later ones have run.
    std::vector<engine::Touch> touches;
    bool down, up;
    Vec3 accel;
  };
  void OnUpdate() override {
    auto& in = world().Get<engine::Input>();
    frames.push_back(
        {world().clock.frame, in.touches(), in.PointerDown(), in.PointerUp(), in.acceleration()});
  }
  std::vector<Frame> frames;
};

struct DriverFixture : InputWorld {
  DriverFixture() : probe(world.Create("Probe").Add<Probe>()) {
    driver.Frames(1);  // the probe starts
    probe.frames.clear();
  }
  // Takes `down` or `up` as a pointer to member and gives the number of the first recorded frame
  // where it is set, or -1 if there is none.
  long FrameWhere(bool Probe::Frame::*flag) const {
    for (auto& f : probe.frames)
      if (f.*flag) return f.frame;
    return -1;
  }
  Vec2 World(const engine::Touch& t) { return input().ScreenToWorld(t.position); }
  Probe& probe;
};

TEST(Driver, TapLiftsFiftyMillisecondsAfterThePress) {
  DriverFixture f;
  f.driver.Tap({1, 2});
  long down = f.FrameWhere(&Probe::Frame::down), up = f.FrameWhere(&Probe::Frame::up);
  ASSERT_GE(down, 0);
  EXPECT_EQ(up - down, 3);  // 3 frames of 1/60 s
  Vec2 at = f.World(f.probe.frames.front().touches.at(0));
  EXPECT_NEAR(at.x, 1, 1e-4);
  EXPECT_NEAR(at.y, 2, 1e-4);
  EXPECT_FALSE(f.driver.FingerDown(0));
}

TEST(Driver, FingersMoveInAStraightLineOneStepPerFrame) {
  DriverFixture f;
  f.driver.Press({0, 0});
  // Press has run a frame of its own, which must not count as part of the move.
  f.probe.frames.clear();
  f.driver.Move({2, 1}, 0.1);  // 6 frames
  ASSERT_EQ(f.probe.frames.size(), 6u);
  for (size_t i = 0; i < 6; ++i) {
    Vec2 p = f.World(f.probe.frames[i].touches.at(0));
    // The first frame already shows one step of the way: i = 0 gives 1/6, or x = 0.33, and i = 5
    // lands on (2, 1).
    float t = (i + 1) / 6.0f;
    EXPECT_NEAR(p.x, 2 * t, 1e-4);
    EXPECT_NEAR(p.y, 1 * t, 1e-4);
  }
  f.driver.Release();
  EXPECT_EQ(f.probe.frames.back().touches.at(0).phase, engine::TouchPhase::Ended);
}

TEST(Driver, PointsAreWorldUnitsOfTheMainCamera) {
  DriverFixture f;
  engine::Entity& cam = f.world.Create(
      engine::EntitySettings{.name = "Camera", .position = {5, 5, -10}, .tag = "MainCamera"});
  cam.Add<engine::Camera>();
  // The camera stands over (5, 5), so a press there falls in the middle of its view.
  f.driver.Press({5, 5});
  EXPECT_EQ(f.probe.frames.back().touches.at(0).position, (Vec2{360, 640}));
}

TEST(Driver, RotateTurnsTwoFingersAboutTheCentre) {
  for (double degrees : {90.0, -45.0}) {
    SCOPED_TRACE(degrees);
    DriverFixture f;
    Vec2 centre{1, -1};
    f.driver.Rotate(centre, degrees, 0.5);
    auto& first = f.probe.frames.front();
    auto& last = f.probe.frames.back();
    ASSERT_EQ(first.touches.size(), 2u);
    EXPECT_EQ(first.touches[0].phase, engine::TouchPhase::Began);
    EXPECT_EQ(first.touches[1].phase, engine::TouchPhase::Began);
    EXPECT_EQ(last.touches[0].phase, engine::TouchPhase::Ended);
    EXPECT_EQ(last.touches[1].phase, engine::TouchPhase::Ended);
    auto angle = [&](const Probe::Frame& fr) {
      Vec2 d = f.World(fr.touches[1]) - f.World(fr.touches[0]);
      return std::atan2(d.y, d.x) / engine::kDeg2Rad;
    };
    // atan2 jumps between 180 and -180, so plain subtraction could be off by a full turn: 170
    // turned by 90 reads -100.
    EXPECT_NEAR(engine::DeltaAngle(angle(first), angle(last)), degrees, 1e-2);
    Vec2 mid = (f.World(last.touches[0]) + f.World(last.touches[1])) / 2;
    EXPECT_NEAR(mid.x, centre.x, 1e-4);
    EXPECT_NEAR(mid.y, centre.y, 1e-4);
    EXPECT_NEAR(engine::Distance(f.World(first.touches[0]), f.World(first.touches[1])), 2, 1e-4);
    EXPECT_FALSE(f.driver.FingerDown(0) || f.driver.FingerDown(1));
  }
}

TEST(Driver, PinchChangesTheGapBetweenTwoFingers) {
  DriverFixture f;
  f.driver.Pinch({0, 1}, 1, 3, 0.25);
  auto gap = [&](const Probe::Frame& fr) {
    return engine::Distance(f.World(fr.touches.at(0)), f.World(fr.touches.at(1)));
  };
  EXPECT_NEAR(gap(f.probe.frames.front()), 1, 1e-4);
  EXPECT_NEAR(gap(f.probe.frames.back()), 3, 1e-4);
}

TEST(Driver, ShakeJoltsTheAccelerometerForOneFrame) {
  DriverFixture f;
  f.driver.Accel({0, -1, 0});
  f.probe.frames.clear();
  // Shake runs one frame and adds 3 to x on top of the reading held by Accel. The frame after
  // shows the held reading again.
  f.driver.Shake();
  f.driver.Frames(1);
  ASSERT_EQ(f.probe.frames.size(), 2u);
  EXPECT_EQ(f.probe.frames[0].accel, (Vec3{3, -1, 0}));
  EXPECT_EQ(f.probe.frames[1].accel, (Vec3{0, -1, 0}));
}

TEST(Driver, OrientationMovesGravity) {
  using O = engine::DeviceOrientation;
  struct Case {
    O orientation;
    Vec3 gravity;
  };
  DriverFixture f;
  for (Case c : {Case{O::PortraitUpsideDown, {0, 1, 0}}, Case{O::LandscapeLeft, {-1, 0, 0}},
                 Case{O::LandscapeRight, {1, 0, 0}}, Case{O::FaceUp, {0, 0, -1}},
                 Case{O::FaceDown, {0, 0, 1}}, Case{O::Portrait, {0, -1, 0}}}) {
    // One fixture serves all cases, so each turn must replace the gravity of the one before, and
    // Input must show it as soon as the call returns.
    f.driver.Orient(c.orientation);
    EXPECT_EQ(f.input().orientation(), c.orientation);
    EXPECT_EQ(f.input().acceleration(), c.gravity);
  }
}

TEST(Driver, KeyTapIsDownOneFrameAndUpTheNext) {
  DriverFixture f;
  auto& in = f.input();
  f.driver.KeyPress(engine::Key::Escape, engine::KeyAction::Down);
  EXPECT_TRUE(in.KeyDown(engine::Key::Escape));
  f.driver.KeyPress(engine::Key::Escape, engine::KeyAction::Up);
  EXPECT_TRUE(in.KeyUp(engine::Key::Escape));
  // Without an action the key goes down and up in one call, which returns in the frame of the
  // release, while KeyUp still holds.
  f.driver.KeyPress(engine::Key::A);
  EXPECT_TRUE(in.KeyUp(engine::Key::A));
  EXPECT_FALSE(in.KeyHeld(engine::Key::A));
}

TEST(Driver, MisusedFingersWarnAndDoNothing) {
  DriverFixture f;
  enginetest::LogCatcher log;
  long before = f.world.clock.frame;
  f.driver.Release();
  f.driver.Finger2Move({1, 1});
  f.driver.Finger3Up();
  // A refused call runs no frame and leaves one warning.
  EXPECT_EQ(f.world.clock.frame, before);
  ASSERT_EQ(log.lines.size(), 3u);
  EXPECT_NE(log.lines[0].find("finger 1 is not down"), std::string::npos);
  EXPECT_NE(log.lines[2].find("finger 3 is not down"), std::string::npos);
  // One finger already down is enough to refuse a gesture that needs both.
  f.driver.Finger2Down({0, 0});
  f.driver.Rotate({0, 0}, 90);  // needs both fingers up
  EXPECT_NE(log.lines.back().find("both fingers up"), std::string::npos);
}

}  // namespace

// Headless runs see a wall clock of their own: it moves with the frames, not with the host.
TEST(HeadlessPlatform, WallClockMovesWithFramesAndCanBeSet) {
  using namespace std::chrono;
  // A minute before midnight, so the 90-second wait carries the clock into the next day.
  const system_clock::time_point start = sys_days(2027y / March / 1) + 23h + 59min;
  engine::HeadlessPlatform platform({.wallClock = start});
  // The world is given a pointer to the platform, so the platform is declared first and destroyed
  // after it.
  engine::World world({.platform = &platform});
  engine::Driver driver(world, platform);
  driver.Wait(90);
  // The tolerance is a little over one frame of 1/60 s.
  EXPECT_NEAR(duration<double>(platform.WallClock() - start).count(), 90, 0.02);
  platform.SetWallClock(start + days(3));
  driver.Frames(60);
  EXPECT_NEAR(duration<double>(platform.WallClock() - start - days(3)).count(), 1, 0.02);
}
