/*
 * Checks tweens that move, turn, scale, fade or feed a value over time, driven by world frames.
 * Each test starts one or more tweens, advances the world by a known time and compares the
 * property with a value worked out from the ease and the loop count. Listener counters show
 * whether callbacks ran, and how often. Comparisons are exact where a tween has landed on its goal
 * and use a tolerance part way, because the goal itself must be written at the end rather than an
 * interpolated value near it.
 */
#include "engine/anim/tween.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/engine/anim/anim_test_support.hpp"
#include "tests/engine/core/test_support.hpp"

namespace {
using animtest::Advance;
using animtest::kFrame;
using engine::Ease;
using engine::Entity;
using engine::LoopType;
using engine::Tween;
using engine::TweenHandle;
using engine::Vec3;

// Counts the callbacks a tween makes to it; used as an owner and to catch calls after death.
class Listener : public engine::Component {
 public:
  int steps = 0;
  int completions = 0;
  // The returned function holds a bare this pointer, so a tween must not call it once the
  // component is destroyed; the test on dying targets and owners relies on that.
  std::function<void()> Step() {
    return [this] { ++steps; };
  }
  std::function<void()> Done() {
    return [this] { ++completions; };
  }
};

// A fresh world for each test or case. The members below are created from the world, so it must
// stay declared first. The listener sits on the box itself and dies with it.
struct Scene {
  engine::World world;
  Entity& box = world.Create("Box");
  Listener& listener = box.Add<Listener>();
  animtest::Tint& tint = box.Add<animtest::Tint>();
};

// One kind of tween: start launches it with a duration of 1 s, read fetches the property it
// drives, and expected is compared exactly.
struct EndCase {
  std::string name;
  std::function<TweenHandle(Scene&)> start;
  std::function<Vec3(Scene&)> read;
  Vec3 expected;
};

TEST(Tween, EveryKindEndsOnItsExactGoalWithOneCompletion) {
  const std::vector<EndCase> cases = {
      {"Move",
       [](Scene& s) {
         return Tween::Move(s.box, {0.1f, 0.3f, 0}, 1);
       },
       [](Scene& s) { return s.box.transform().position(); },
       {0.1f, 0.3f, 0}},
      {"MoveX keeps y",
       [](Scene& s) { return Tween::MoveX(s.box, 0.7f, 1); },
       [](Scene& s) { return s.box.transform().position(); },
       {0.7f, 0.5f, 0}},
      {"LocalMoveY",
       [](Scene& s) { return Tween::LocalMoveY(s.box, -2.3f, 1); },
       [](Scene& s) { return s.box.transform().localPosition; },
       {0, -2.3f, 0}},
      {"Rotate beyond 360",
       [](Scene& s) {
         // The angle must end as 450, not wrapped to 90.
         return Tween::Rotate(s.box, {0, 0, 450}, 1);
       },
       [](Scene& s) { return s.box.transform().localEuler; },
       {0, 0, 450}},
      {"Scale",
       [](Scene& s) { return Tween::Scale(s.box, 0.3f, 1); },
       [](Scene& s) { return s.box.transform().localScale; },
       {0.3f, 0.3f, 0.3f}},
      {"Fade",
       [](Scene& s) { return Tween::Fade(s.box, 0.3f, 1); },
       [](Scene& s) {
         // Alpha travels in x so that the fade can share the Vec3 comparison.
         return Vec3{s.tint.color.a, 0};
       },
       {0.3f, 0}},
      {"Path",
       [](Scene& s) {
         return Tween::Path(s.box, {{1, 0}, {1, 1}, {0.1f, 0.3f}}, 1);
       },
       [](Scene& s) { return s.box.transform().position(); },
       {0.1f, 0.3f, 0}},
      {"Relative move",
       [](Scene& s) {
         return Tween::Move(s.box, {1, 1}, 1).Relative();
       },
       [](Scene& s) { return s.box.transform().position(); },
       {1, 1.5f, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Scene s;
    // The start of y 0.5 shows what a tween leaves alone or adds to: MoveX must keep it, and the
    // relative move ends at 0.5 + 1 = 1.5.
    s.box.transform().localPosition = {0, 0.5f};
    // OutElastic swings around the goal before it settles, so an exact match shows that the last
    // write is the goal itself.
    c.start(s).Ease(Ease::OutElastic).OnComplete(s.listener.Done());
    // One frame short of the end there must be no completion yet; the next frame brings it, and
    // the half second after that must not repeat it.
    Advance(s.world, 1 - kFrame);
    EXPECT_EQ(s.listener.completions, 0);
    Advance(s.world, kFrame);
    EXPECT_EQ(c.read(s), c.expected);
    EXPECT_EQ(s.listener.completions, 1);
    Advance(s.world, 0.5);
    EXPECT_EQ(s.listener.completions, 1);
  }
}

TEST(Tween, ValueTweenFeedsItsSetterAndEndsOnTheGoal) {
  engine::World world;
  std::vector<float> seen;
  auto h = Tween::Value(2, 0.1f, 0.5, [&](float v) { seen.push_back(v); }).Ease(Ease::Linear);
  Advance(world, 0.25);
  ASSERT_FALSE(seen.empty());
  // Half way from 2 to 0.1 is 2 - 0.95 = 1.05.
  EXPECT_NEAR(seen.back(), 1.05f, 1e-4);
  Advance(world, 0.25);
  EXPECT_EQ(seen.back(), 0.1f);
  EXPECT_FALSE(h.IsActive());
}

TEST(Tween, EasesStartAtZeroEndAtOneAndShapeTheMiddle) {
  // Walks the enum by number from 0 to InOutBounce, so an ease placed after that one would not be
  // covered.
  for (int i = 0; i <= static_cast<int>(Ease::InOutBounce); ++i) {
    auto e = static_cast<Ease>(i);
    EXPECT_EQ(engine::EaseValue(e, 0), 0) << i;
    EXPECT_EQ(engine::EaseValue(e, 1), 1) << i;
  }
  // At the middle, OutQuad gives 1 - 0.5 * 0.5 = 0.75 and InQuad gives 0.5 * 0.5 = 0.25.
  EXPECT_FLOAT_EQ(engine::EaseValue(Ease::OutQuad, 0.5f), 0.75f);
  EXPECT_FLOAT_EQ(engine::EaseValue(Ease::InQuad, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(engine::EaseValue(Ease::InOutSine, 0.5f), 0.5f);
  // The Back eases leave the range 0 to 1, so code that uses an eased value must cope with results
  // beyond either end.
  EXPECT_GT(engine::EaseValue(Ease::OutBack, 0.7f), 1);
  EXPECT_LT(engine::EaseValue(Ease::InBack, 0.2f), 0);
  EXPECT_NEAR(engine::EaseValue(Ease::OutBounce, 0.999f), 1, 1e-2);
}

TEST(Tween, YoyoComesBackToTheStartAfterTwoLegs) {
  Scene s;
  // The duration is per leg: out to 2 in the first second, back to 0 in the next. Completion comes
  // once, after both legs.
  auto h = Tween::MoveX(s.box, 2, 1).Ease(Ease::Linear).Loops(2, LoopType::Yoyo);
  h.OnComplete(s.listener.Done());
  Advance(s.world, 1);
  EXPECT_NEAR(s.box.transform().position().x, 2, 1e-4);
  Advance(s.world, 0.5);
  EXPECT_NEAR(s.box.transform().position().x, 1, 1e-4);
  Advance(s.world, 0.5);
  EXPECT_EQ(s.box.transform().position().x, 0);
  EXPECT_EQ(s.listener.completions, 1);
}

TEST(Tween, RestartLoopsJumpBackAndForeverNeverCompletes) {
  Scene s;
  Tween::MoveX(s.box, 2, 1).Ease(Ease::Linear).Loops(3).OnComplete(s.listener.Done());
  // Half way through the second of three passes, x is at 1 again. A plain loop ends on the goal,
  // 2, unlike an even number of yoyo legs.
  Advance(s.world, 1.5);
  EXPECT_NEAR(s.box.transform().position().x, 1, 1e-4);
  Advance(s.world, 1.5);
  EXPECT_EQ(s.box.transform().position().x, 2);
  EXPECT_EQ(s.listener.completions, 1);

  // A loop count of -1 repeats without end. Ten seconds cover 20 passes, and the completion count
  // stays at the 1 left by the tween above.
  auto forever = Tween::LocalRotate(s.box, {0, 0, 360}, 0.5).Loops(-1).Owner(s.listener);
  forever.OnComplete(s.listener.Done());
  Advance(s.world, 10);
  EXPECT_TRUE(forever.IsActive());
  EXPECT_EQ(s.listener.completions, 1);
}

TEST(Tween, KillStopsWhereItIsOrCompletesOnRequest) {
  Scene s;
  auto stop = Tween::MoveX(s.box, 2, 1).Ease(Ease::Linear).OnComplete(s.listener.Done());
  Advance(s.world, 0.5);
  // A plain Kill leaves x at the 1 it had reached and skips OnComplete.
  stop.Kill();
  Advance(s.world, 1);
  EXPECT_NEAR(s.box.transform().position().x, 1, 1e-4);
  EXPECT_EQ(s.listener.completions, 0);
  EXPECT_FALSE(stop.IsActive());

  auto finish = Tween::MoveY(s.box, 3, 1).Loops(2, LoopType::Yoyo).OnComplete(s.listener.Done());
  Advance(s.world, 0.25);
  finish.Kill(true);
  EXPECT_EQ(s.box.transform().position().y, 0);  // an even number of yoyo legs ends at the start
  EXPECT_EQ(s.listener.completions, 1);
  // The tween is already dead, so a second completing kill must not call back again.
  finish.Kill(true);
  EXPECT_EQ(s.listener.completions, 1);
}

TEST(Tween, PauseHoldsAndPlayResumesWhereItStopped) {
  Scene s;
  auto h = Tween::MoveX(s.box, 2, 1).Ease(Ease::Linear).OnComplete(s.listener.Done());
  Advance(s.world, 0.5);
  h.Pause();
  EXPECT_FALSE(h.IsPlaying());
  EXPECT_TRUE(h.IsActive());
  // The two seconds spent paused do not count: the half second after Play is all that is left.
  Advance(s.world, 2);
  EXPECT_NEAR(s.box.transform().position().x, 1, 1e-4);
  h.Play();
  Advance(s.world, 0.5);
  EXPECT_EQ(s.box.transform().position().x, 2);
  EXPECT_EQ(s.listener.completions, 1);
}

TEST(Tween, TimeScaleZeroHoldsTweensButNotUnscaledOnes) {
  Scene s;
  Tween::MoveX(s.box, 2, 1);
  auto& other = s.world.Create("Other");
  Tween::MoveX(other, 2, 1).Unscaled();
  s.world.clock.scale = 0;
  Advance(s.world, 2);
  EXPECT_EQ(s.box.transform().position().x, 0);
  EXPECT_EQ(other.transform().position().x, 2);
  s.world.clock.scale = 1;
  // The held tween used up none of its duration while the clock stood still, so it needs the full
  // second now.
  Advance(s.world, 1);
  EXPECT_EQ(s.box.transform().position().x, 2);
}

// The second tween takes its start when its delay ends, not when it is created. At 0.75 s it is
// half way from 1 to 3, so x is 2; starting from the original 0 would give 1.5.
TEST(Tween, DelayedTweenStartsFromWhereTheLastOneLeftIt) {
  Scene s;
  Tween::MoveX(s.box, 1, 0.5);
  Tween::MoveX(s.box, 3, 0.5).Delay(0.5).Ease(Ease::Linear);
  Advance(s.world, 0.75);
  EXPECT_NEAR(s.box.transform().position().x, 2, 1e-4);
}

// The target goes (or the owner does) while the tween runs: no more writes, no callbacks.
// Run under the sanitizer build, a call on the freed Listener would be reported.
TEST(Tween, DiesWithItsTargetOrOwnerWithoutCallingBack) {
  for (bool destroyOwner : {false, true}) {
    SCOPED_TRACE(destroyOwner ? "owner destroyed" : "target destroyed");
    engine::World world;
    auto& target = world.Create("Target");
    auto& holder = world.Create("Holder");
    // The listener is the tween's owner in both runs. It sits on whichever entity gets destroyed,
    // so a late callback would reach a dead component.
    auto& listener = (destroyOwner ? holder : target).Add<Listener>();
    auto h = Tween::MoveX(target, 2, 1).Owner(listener);
    h.OnStep(listener.Step()).OnComplete(listener.Done());
    Advance(world, 0.5);
    world.Destroy(destroyOwner ? holder : target);
    EXPECT_FALSE(h.IsActive());
    // Read straight after Destroy, before another frame runs. After the frames below, target is
    // only touched if it was the holder that was destroyed.
    float x = target.transform().position().x;
    Advance(world, 1);
    EXPECT_FALSE(h.IsActive());
    h.Kill(true);  // no-op on a dead tween
    if (destroyOwner) {
      EXPECT_EQ(target.transform().position().x, x);
    }
    EXPECT_EQ(world.Get<engine::Tweens>().activeCount(), 0u);
  }
}

TEST(Tween, CallbacksMayKillTheirTweenOrStartAnother) {
  Scene s;
  // Declared ahead of its tween because the callback captures it by reference and kills through
  // it.
  TweenHandle first;
  int second = 0;
  first = Tween::MoveX(s.box, 1, 1).OnStep([&] { first.Kill(); });
  Tween::MoveY(s.box, 1, 0.1).OnComplete([&] {
    // Started from inside another tween's completion; the counter shows that the new tween does
    // run.
    Tween::Value(0, 1, 0.1, [&](float) { ++second; });
  });
  Advance(s.world, 0.5);
  EXPECT_FALSE(first.IsActive());
  EXPECT_GT(second, 0);
}

TEST(Tween, KillAllStopsEveryTweenOfOneEntity) {
  Scene s;
  auto& other = s.world.Create("Other");
  auto a = Tween::MoveX(s.box, 1, 1);
  auto b = Tween::Fade(s.box, 0, 1).OnComplete(s.listener.Done());
  auto c = Tween::MoveX(other, 1, 1);
  // With true, the killed tweens jump to their end and call back: the fade reaches alpha 0 and
  // completes once. The tween on the other entity runs on.
  Tween::KillAll(s.box, true);
  EXPECT_FALSE(a.IsActive());
  EXPECT_FALSE(b.IsActive());
  EXPECT_TRUE(c.IsActive());
  EXPECT_EQ(s.tint.color.a, 0);
  EXPECT_EQ(s.listener.completions, 1);
}

// The fade runs over many frames but must log a single line, which names the entity.
TEST(Tween, FadeWithNothingTintedLogsOnceAndStillCompletes) {
  enginetest::LogCatcher log;
  engine::World world;
  auto& bare = world.Create("Bare");
  int done = 0;
  Tween::Fade(bare, 0, 0.5).OnComplete([&] { ++done; });
  Advance(world, 1);
  EXPECT_EQ(done, 1);
  ASSERT_EQ(log.lines.size(), 1u);
  EXPECT_NE(log.lines[0].find("'Bare'"), std::string::npos);
}

}  // namespace
