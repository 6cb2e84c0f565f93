/*
 * Checks how the animator plays clips, fires events and changes state, by stepping a small world
 * in fixed frames and reading back what ended up on the entities. Most tests build a Rig, give its
 * animator the one-second slide clip and run frames; clip events then reach the handlers
 * registered by name on the same entity, which log them for counting. A bool set between frames is
 * judged after a further frame has run.
 */
#include "engine/anim/animator.hpp"

#include <gtest/gtest.h>

#include <string>

#include "engine/render/sprite_renderer.hpp"
#include "tests/engine/anim/anim_test_support.hpp"
#include "tests/engine/core/test_support.hpp"

namespace {
using animtest::Advance;
using animtest::kFrame;
using engine::Animator;
using engine::Clip;
using engine::kAnyState;
using engine::Vec3;

// Registers named handlers and notes the game time of every call.
class Handlers : public engine::Component {
 public:
  std::vector<std::pair<std::string, double>> calls;
  // Optional extra step run inside a handler; when empty, the call is just logged.
  std::function<void(const std::string&)> also;
  void OnCreate() override {
    // The lambda keeps a plain pointer to the name, which stays valid because it points at a
    // string literal.
    for (const char* name : {"Start", "Hit", "End"})
      Callable(name, [this, name] {
        // The log entry comes before `also`, because `also` may destroy the entity that owns this
        // log.
        calls.emplace_back(name, world().clock.time);
        if (also) also(name);
      });
  }
  int Count(const std::string& name) const {
    return static_cast<int>(
        std::count_if(calls.begin(), calls.end(), [&](const auto& c) { return c.first == name; }));
  }
};

// A one-second move from x = 0 to x = 2, so x is twice the clip time in seconds: 0.5 s gives x =
// 1. The tests below derive their expected positions from this.
Clip Slide(bool loop) {
  Clip c({.length = 1, .loop = loop});
  c.Position({{0, {0, 0}}, {1, {2, 0}}}).Event(0, "Start").Event(0.5f, "Hit").Event(1, "End");
  return c;
}

// Members are initialised in the order they are declared, so the world must stay first and the box
// ahead of the two components added to it.
struct Rig {
  engine::World world;
  engine::Entity& box = world.Create("Box");
  Handlers& handlers = box.Add<Handlers>();
  Animator& animator = box.Add<Animator>();
  float x() const { return box.transform().localPosition.x; }
};

TEST(Animator, LoopingClipFiresEachEventOncePerPassAtItsTime) {
  struct Case {
    double frame;
    int frames;  // Start at 0, Hit at 0.5, End at 1 of a 1 s loop
    int starts, hits, ends;
  };
  // 179 frames of 1/60 s make 2.98 s: starts at 0, 1 and 2, hits at 0.5, 1.5 and 2.5, ends at 1
  // and 2. 24 frames of 0.125 s make exactly 3 s, so the third end and the fourth start both fall
  // on the last frame. 0.125 has no rounding error in binary, which keeps that landing exact.
  const Case cases[] = {
      {kFrame, 179, 3, 3, 2},  // just short of the fourth pass
      {0.125, 24, 4, 3, 3},    // the head lands exactly on every event time
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.frame);
    Rig r;
    r.animator.AddState("Slide", Slide(true));
    for (int i = 0; i < c.frames; ++i) r.world.Frame(c.frame);
    EXPECT_EQ(r.handlers.Count("Start"), c.starts);
    EXPECT_EQ(r.handlers.Count("Hit"), c.hits);
    EXPECT_EQ(r.handlers.Count("End"), c.ends);
    for (const auto& [name, time] : r.handlers.calls)
      if (name == "Hit") {
        // The logged time is that of the frame that delivered the event, so it may lie up to one
        // frame past the half second.
        EXPECT_NEAR(std::fmod(time, 1.0), 0.5, c.frame + 1e-9);
      }
  }
}

TEST(Animator, ClipThatDoesNotLoopEndsOnItsLastKeyAndLetsGo) {
  Rig r;
  r.animator.AddState("Slide", Slide(false));
  Advance(r.world, 0.5);
  EXPECT_NEAR(r.x(), 1, 1e-4);
  Advance(r.world, 1);
  // 1.5 s have passed on a 1 s clip; the exact comparison demands the last key itself, not a value
  // close to it.
  EXPECT_EQ(r.x(), 2);
  EXPECT_EQ(r.handlers.Count("End"), 1);
  EXPECT_EQ(r.animator.normalizedTime(), 1);
  r.box.transform().localPosition.x = -1;  // the finished clip no longer writes
  Advance(r.world, 0.5);
  EXPECT_EQ(r.x(), -1);
  EXPECT_EQ(r.handlers.Count("Hit"), 1);
}

TEST(Animator, TracksReachChildrenAndStepActiveAndSprites) {
  engine::World world;
  auto& root = world.Create("Root");
  auto& arm = world.Create("Arm", &root.transform());
  auto& hand = world.Create("Hand", &arm.transform());
  auto& tint = hand.Add<animtest::Tint>();
  auto& sprite = hand.Add<engine::SpriteRenderer>();
  auto cat = engine::Sprite::Emoji("🐱"), dog = engine::Sprite::Emoji("🐶");
  Clip c({.length = 1});
  c.Rotation({{0, {0, 0, 0}}, {1, {0, 0, 90}}}, "Arm")
      .Alpha({{0, 1}, {1, 0}}, "Arm/Hand")
      .Active({{0, true}, {0.5f, false}}, "Arm/Hand")
      .Sprite({{0, cat}, {0.25f, dog}}, "Arm/Hand");
  root.Add<Animator>().AddState("Wave", c);
  // At 0.3 s the turn is 0.3 of 90 degrees, which is 27, and alpha has fallen from 1 to 0.7. The
  // active and sprite tracks step instead of blending: the dog has been on since 0.25 s, and the
  // hand stays active until 0.5 s.
  Advance(world, 0.3);
  EXPECT_NEAR(arm.transform().localEuler.z, 27, 1e-3);
  EXPECT_NEAR(tint.color.a, 0.7f, 1e-4);
  EXPECT_TRUE(hand.activeSelf());
  EXPECT_EQ(sprite.sprite, dog);
  Advance(world, 0.3);
  EXPECT_FALSE(hand.activeSelf());
}

TEST(Animator, MissingHandlerOrPathLogsOneLine) {
  enginetest::LogCatcher log;
  engine::World world;
  auto& box = world.Create("Box");
  Clip c({.length = 0.5f, .loop = true});
  c.Event(0.25f, "Nobody").Position({{0, {1, 1}}}, "Ghost");
  box.Add<Animator>().AddState("Idle", c);
  // Two seconds are four passes of the half-second clip, so a message repeated per pass or per
  // frame would give more than two lines.
  Advance(world, 2);
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[0].find("'Ghost'"), std::string::npos);
  EXPECT_NE(log.lines[1].find("'Nobody'"), std::string::npos);
}

TEST(Animator, BoolTransitionsFromAStateFromAnyStateAndOnClipEnd) {
  Rig r;
  r.animator.AddState("Idle", Clip{})
      .AddState("Slide", Slide(true))
      .AddState("Stop", Clip{})
      .AddTransition({.from = "Idle", .to = "Slide", .when = {{"Go", true}}})
      .AddTransition({.from = kAnyState, .to = "Stop", .when = {{"Halt", true}}})
      .AddTransition({.from = "Stop", .to = "Idle", .when = {{"Halt", false}}})
      .AddTransition({.from = "Slide", .to = "Idle", .when = {{"Go", false}}, .onClipEnd = true});
  Advance(r.world, 0.1);
  EXPECT_TRUE(r.animator.IsInState("Idle"));
  r.animator.SetBool("Go", true);
  Advance(r.world, kFrame);
  EXPECT_TRUE(r.animator.IsInState("Slide"));
  EXPECT_EQ(r.handlers.Count("Start"), 1);  // the new state's first events fire at once

  // The slide is one frame into its pass here. Another 0.5 s brings it to about 0.52 s, short of
  // the end; the 0.5 s and one frame after that carry it past 1 s, where the pending change is
  // taken.
  r.animator.SetBool("Go", false);
  Advance(r.world, 0.5);
  EXPECT_TRUE(r.animator.IsInState("Slide"));  // waits for the end of the pass
  Advance(r.world, 0.5 + kFrame);
  EXPECT_TRUE(r.animator.IsInState("Idle"));

  r.animator.SetBool("Halt", true);
  Advance(r.world, kFrame);
  EXPECT_EQ(r.animator.currentState(), "Stop");
  Advance(r.world, 0.5);
  EXPECT_EQ(r.animator.currentState(), "Stop");  // any-state transitions never re-enter
  r.animator.SetBool("Halt", false);
  Advance(r.world, kFrame);
  EXPECT_EQ(r.animator.currentState(), "Idle");
  // A bool that was never set reads as false.
  EXPECT_FALSE(r.animator.GetBool("Never set"));
}

TEST(Animator, PlayRestartsTheCurrentStateAndHonoursNormalizedTime) {
  Rig r;
  r.animator.AddState("Slide", Slide(false)).AddState("Other", Clip{});
  Advance(r.world, 0.75);
  // Naming the state that is already playing must still rewind it: one frame later x is about 0.03
  // and Start has fired a second time.
  r.animator.Play("Slide");
  Advance(r.world, kFrame);
  EXPECT_LT(r.x(), 0.1f);
  EXPECT_EQ(r.handlers.Count("Start"), 2);
  r.animator.Play("Slide", 0.5f);
  Advance(r.world, kFrame);
  // Half of the clip is x = 1, and the one frame played since adds 2/60.
  EXPECT_NEAR(r.x(), 1 + 2 * kFrame, 1e-4);
  EXPECT_EQ(r.handlers.Count("Hit"), 2);  // an event at the start point fires
  // An unknown state name leaves the current state playing.
  r.animator.Play("Missing");
  EXPECT_EQ(r.animator.currentState(), "Slide");
}

TEST(Animator, SpeedTimeScaleAndEnabledSetThePace) {
  struct Case {
    const char* name;
    float speed;
    double scale;
    bool enabled;
    float x;  // after 0.25 s
  };
  const Case cases[] = {
      {"normal", 1, 1, true, 0.5f},    {"double speed", 2, 1, true, 1}, {"speed 0", 0, 1, true, 0},
      {"time scale 0", 1, 0, true, 0}, {"disabled", 1, 1, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig r;
    r.animator.AddState("Slide", Slide(false));
    // One frame at normal pace comes first, so the clip has already moved x by 2/60 when the pace
    // changes. That is the extra term in the check below, and it also shows that a stopped
    // animator keeps its place. Double speed covers 0.5 s of clip in 0.25 s, hence x = 1.
    r.world.Frame(kFrame);
    r.animator.speed = c.speed;
    r.world.clock.scale = c.scale;
    r.animator.SetEnabled(c.enabled);
    Advance(r.world, 0.25);
    EXPECT_NEAR(r.x(), c.x + 2 * kFrame, 1e-4);
  }
}

TEST(Animator, HandlerThatDestroysItsEntityStopsTheRemainingEvents) {
  Rig r;
  Clip c({.length = 1});
  // Both events share one time and so fall due in the same frame. The first call destroys the
  // entity; if the second were still delivered, the count would be 2.
  c.Event(0.5f, "Hit").Event(0.5f, "End");
  r.animator.AddState("Boom", c);
  int calls = 0;  // the handlers die with the entity
  r.handlers.also = [&](const std::string&) {
    ++calls;
    r.world.Destroy(r.box);
  };
  Advance(r.world, 1);
  EXPECT_EQ(calls, 1);
}

TEST(Animator, CloneStartsOverInItsFirstState) {
  Rig r;
  r.animator.AddState("Idle", Clip{}).AddState("Slide", Slide(true));
  r.animator.Play("Slide");
  r.animator.SetBool("Go", true);
  Advance(r.world, 0.5);
  auto& copy = r.world.Clone(r.box);
  auto* a = copy.Get<Animator>();
  ASSERT_NE(a, nullptr);
  // The copy takes over the bools but not the playing state: it has none until its first frame,
  // then enters the first state added, while the source carries on in Slide.
  EXPECT_EQ(a->currentState(), "");
  EXPECT_TRUE(a->GetBool("Go"));
  Advance(r.world, kFrame);
  EXPECT_TRUE(a->IsInState("Idle"));
  EXPECT_TRUE(r.animator.IsInState("Slide"));
}

}  // namespace
