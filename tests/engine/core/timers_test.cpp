/*
 * Steps a world by hand in frames of 1/60 s and checks when timed calls and coroutines run, hold
 * or end. The component under test notes the game time of each named call and a word at each stage
 * of a routine, and the tests compare these notes with the frames run so far. Calls and routines
 * follow the world's scaled clock, but differ when their owner is made inactive: routines end,
 * calls go on.
 */
#include "engine/core/timers.hpp"

#include <gtest/gtest.h>

#include "engine/core/world.hpp"
#include "test_support.hpp"

namespace {
constexpr double kFrame = 1.0 / 60;

class Blinker : public engine::Component {
 public:
  std::vector<double> calls;
  std::vector<std::string> steps;
  // Registers the call by name before a test can schedule it: outside a build, Add runs OnCreate
  // at once.
  void OnCreate() override {
    Callable("Blink", [this] { calls.push_back(world().clock.time); });
  }
  // Passes through each kind of wait in turn. Awaiting Child holds this routine until the child
  // has run to its end, its own wait included.
  engine::Routine Steps() {
    steps.push_back("begin");
    co_await engine::Wait(0.5);
    steps.push_back("after wait");
    co_await engine::NextFrame();
    steps.push_back("next frame");
    co_await Child();
    steps.push_back("after child");
  }
  engine::Routine Child() {
    steps.push_back("child");
    co_await engine::NextFixedStep();
    steps.push_back("child fixed");
  }
};

void Frames(engine::World& w, int frames) {
  for (int i = 0; i < frames; ++i) w.Frame(kFrame);
}

TEST(Timers, CallAfterAndEveryFollowGameClock) {
  engine::World world;
  auto& b = world.Create("b").Add<Blinker>();
  b.CallEvery("Blink", 0.1, 0.25);
  Frames(world, 60);
  ASSERT_EQ(b.calls.size(), 4u);  // 0.1, 0.35, 0.6, 0.85
  // A call is noted at the time of the frame that runs it, so a gap can be off by up to one frame.
  EXPECT_NEAR(b.calls[1] - b.calls[0], 0.25, kFrame);
  b.Cancel("Blink");
  Frames(world, 60);
  EXPECT_EQ(b.calls.size(), 4u);
}

TEST(Timers, TimeScaleZeroHoldsCallsAndRoutines) {
  engine::World world;
  auto& b = world.Create("b").Add<Blinker>();
  b.CallAfter("Blink", 0.2);
  b.StartRoutine(b.Steps());
  world.clock.scale = 0;
  Frames(world, 120);
  EXPECT_TRUE(b.calls.empty());
  EXPECT_EQ(b.steps, (std::vector<std::string>{"begin"}));
  world.clock.scale = 1;
  // 40 frames are 0.67 s of game time: past the call at 0.2 s and the wait of 0.5 s, with about
  // ten frames left for the shorter waits.
  Frames(world, 40);
  EXPECT_EQ(b.calls.size(), 1u);
  EXPECT_EQ(b.steps.back(), "after child");
}

TEST(Timers, RoutineStepsInOrder) {
  engine::World world;
  auto& b = world.Create("b").Add<Blinker>();
  b.StartRoutine(b.Steps());
  EXPECT_EQ(b.steps, (std::vector<std::string>{"begin"}));  // runs at once to its first wait
  Frames(world, 29);
  EXPECT_EQ(b.steps.size(), 1u);
  Frames(world, 1);  // t = 0.5
  EXPECT_EQ(b.steps.back(), "after wait");
  Frames(world, 1);
  EXPECT_EQ(b.steps.back(), "child");
  // Two frames cover 0.033 s, so at least one fixed step of 0.02 s falls within them and lets the
  // child finish.
  Frames(world, 2);
  EXPECT_EQ(b.steps.back(), "after child");
}

TEST(Timers, OwnerDestroyedOrDeactivatedStopsEverything) {
  engine::World world;
  auto& e = world.Create("e");
  auto& b = e.Add<Blinker>();
  b.CallAfter("Blink", 0.1);
  b.StartRoutine(b.Steps());
  e.SetActive(false);  // routines stop with an inactive owner
  Frames(world, 60);
  EXPECT_EQ(b.steps.size(), 1u);
  EXPECT_EQ(b.calls.size(), 1u);  // timed calls keep going while the owner exists
  e.SetActive(true);
  // Scheduled again so that a call is still pending when its owner goes.
  b.CallAfter("Blink", 0.1);
  world.Destroy(e);
  Frames(world, 60);  // would touch freed memory if the call survived
  EXPECT_EQ(world.entityCount(), 0u);
}

TEST(Timers, UnregisteredCallLogsOnce) {
  engine::World world;
  enginetest::LogCatcher log;
  auto& b = world.Create("b").Add<Blinker>();
  b.CallAfter("Nope", 0.1);
  Frames(world, 20);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("'Nope'"), std::string::npos);
}

TEST(Timers, RoutineOnDetachedComponentIsRefusedWithALogLine) {
  enginetest::LogCatcher log;
  Blinker loose;  // never added to an entity
  EXPECT_EQ(loose.StartRoutine(loose.Steps()), 0u);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("not attached"), std::string::npos);
}

TEST(Timers, RoutineWaitsFollowTheirOwnWorldsClock) {
  engine::World first;
  auto& b = first.Create("b").Add<Blinker>();
  engine::World second;  // made later, so it is the current world outside its frames
  Frames(second, 300);   // its clock runs 5 s ahead
  // Measured on the second world's clock, the wait would end near 5.5 s, a time the first world
  // does not reach in 61 frames.
  b.StartRoutine(b.Steps());
  Frames(first, 61);  // a little over the 0.5 s wait of the first world's own clock
  EXPECT_GE(b.steps.size(), 2u);
}

}  // namespace
